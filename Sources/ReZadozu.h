#pragma once
// Chart drawing layer: geometry and clipping, pens and brushes, chart fonts, the 3-D view and
// the canvas chain with its projection.

#include "Sources/ReZadozu_Canvas.h"
#include "Sources/ReZadozu_Fonts.h"
#include "Sources/ReZadozu_Geometry.h"
#include "Sources/ReZadozu_Pens.h"
#include "Sources/ReZadozu_View3D.h"
// Utilities, blending, gradient fills and gradients.
#include "Sources/ReZadozu_Blend.h"
#include "Sources/ReZadozu_Gradient.h"
#include "Sources/ReZadozu_GradientFill.h"
#include "Sources/ReZadozu_Utils.h"
