#pragma once
// The empty objects the matrix module makes at start-up and frees at shut-down. Nothing reads
// them; they exist because the module always had them.

#include "app/core/ComplexMatrix.h"
#include "app/core/Matrix.h"
#include "app/core/Vectors.h"

extern const RealVector kEmptyRealVector;
extern const ComplexVector kEmptyComplexVector;
extern const RealMatrix kEmptyRealMatrix;
extern const ComplexMatrix kEmptyComplexMatrix;
