// The unit's start-up registers the PNG format. libpng is linked in, so the format is
// always available.
#include "Sources/TeePNG.h"

constinit TUnit TeePNGUnit = TeeExportFormatUnit<TPNGExportFormat>("TeePNG");
