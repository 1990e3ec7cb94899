// The unit's start-up registers the metafile format.
#include "Sources/TeeEmfOptions.h"

constinit TUnit TeeEmfOptionsUnit = TeeExportFormatUnit<TEMFExportFormat>("TeeEmfOptions");
