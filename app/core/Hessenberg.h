#pragma once
// Eigenvalues and eigenvectors of a general real square matrix: reduction to upper Hessenberg
// form, then the double-shift QR iteration on it, then back-substitution for the vectors.
// Entries below the sub-diagonal are 0 after either reduction and ignored by the iteration.

#include "app/core/Matrix.h"
#include "app/core/Vectors.h"

// Gaussian elimination with row pivoting on the largest absolute value. pivots[m] is the row
// swapped with row m at step m (m itself when none). With transform, it receives Z such that
// A·Z = Z·H for the original A and the result H.
void ElimHessenberg(RealMatrix& a, IntVector& pivots, RealMatrix* transform = nullptr);

// Householder reflections. A column whose squared entries below the sub-diagonal sum to at most
// 6.4e-14 times the square of the matrix's largest entry is taken as reduced already and those
// entries are set to 0. transform as above (orthogonal here).
void OrthoHessenberg(RealMatrix& a, RealMatrix* transform = nullptr);

// Shifted QR iteration on the upper Hessenberg h (h is overwritten). eigenvalues receives
// h's eigenvalues, a complex pair in consecutive places with the positive imaginary part first.
// A sub-diagonal element counts as 0 when it is at most 5e-16 times the sum of its two diagonal
// neighbours; an exceptional shift follows every 10 iterations spent on one eigenvalue.
// Returns -1 when every eigenvalue converged. Otherwise it gives up after 30 iterations on one
// and returns its index: the eigenvalues above that index are valid, the others are 0 and
// vectors is left as the iteration left it.
// vectors, when given, must hold the reduction's transform (the identity when h was
// Hessenberg from the start); on success HessenbergEigenvectors turns it into the eigenvectors.
int HessenbergQR(RealMatrix& h, ComplexVector& eigenvalues, RealMatrix* vectors = nullptr);

// Back-substitution on the quasi-triangular t left by HessenbergQR (overwritten), with the
// accumulated transformations in vectors. Afterwards column j holds the eigenvector of a real
// eigenvalue j; for a pair j, j+1, columns j and j+1 hold the real and imaginary parts of the
// eigenvector of eigenvalue j (that of j+1 is its conjugate). Vectors are not normalised.
void HessenbergEigenvectors(RealMatrix& t, const ComplexVector& eigenvalues, RealMatrix& vectors);
