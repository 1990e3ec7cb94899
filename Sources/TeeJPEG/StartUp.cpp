// The unit's start-up registers the JPEG format.
#include "Sources/TeeJPEG.h"

constinit TUnit TeeJPEGUnit = TeeExportFormatUnit<TJPEGExportFormat>("TeeJPEG");
