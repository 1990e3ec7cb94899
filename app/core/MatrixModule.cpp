#include "app/core/MatrixModule.h"

// Length and size 0 allocate nothing, so these are ready before any other start-up code runs.
constinit const RealVector kEmptyRealVector;
constinit const ComplexVector kEmptyComplexVector;
constinit const RealMatrix kEmptyRealMatrix;
constinit const ComplexMatrix kEmptyComplexMatrix;
