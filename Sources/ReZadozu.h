#pragma once
// Chart drawing layer: geometry and clipping, pens and brushes, chart fonts, the 3-D view and
// the canvas chain with its projection, and the framework of picture filters.

#include "Sources/ReZadozu/Canvas.h"
#include "Sources/ReZadozu/Fonts.h"
#include "Sources/ReZadozu/Geometry.h"
#include "Sources/ReZadozu/Pens.h"
#include "Sources/ReZadozu/View3D.h"
// Utilities, blending, gradient fills and gradients.
#include "Sources/ReZadozu/Blend.h"
#include "Sources/ReZadozu/CanvasScopes.h"
#include "Sources/ReZadozu/Gradient.h"
#include "Sources/ReZadozu/GradientFill.h"
#include "Sources/ReZadozu/Utils.h"
#include "Sources/ReZadozu/CanvasHooks.h"
// Picture filters: the base, the filter list, the filtered picture, convolution and blur.
#include "Sources/ReZadozu/Filter.h"
// Controls of the editor dialogs.
#include "Sources/ReZadozu/EditorControls.h"
