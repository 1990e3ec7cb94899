#pragma once
// The matrix module's own empty objects, ready before main and freed at exit. Nothing in the
// program reads them; they are here for code that wants a shared empty operand.

#include "app/core/ComplexMatrix.h"
#include "app/core/Matrix.h"
#include "app/core/Vectors.h"

extern const RealVector kEmptyRealVector;
extern const ComplexVector kEmptyComplexVector;
extern const RealMatrix kEmptyRealMatrix;
extern const ComplexMatrix kEmptyComplexMatrix;
