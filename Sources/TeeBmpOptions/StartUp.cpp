// The unit's start-up registers the bitmap format.
#include "Sources/TeeBmpOptions.h"

constinit TUnit TeeBmpOptionsUnit = TeeExportFormatUnit<TBMPExportFormat>("TeeBmpOptions");
