/*
 * A complex identity is a real identity with zero imaginary part.
 */
#include "app/core/ComplexMatrix.h"

void ComplexMatrix::SetIdentity() {
    re_.SetIdentity();
    im_.Zero();
}
