#pragma once
// A complex matrix as two real matrices of the same shape: the real and the imaginary parts.

#include <complex>

#include "app/core/Matrix.h"

class ComplexMatrix {
public:
    ComplexMatrix() = default;
    ComplexMatrix(int rows, int cols) : re_(rows, cols), im_(rows, cols) {}

    int Rows() const noexcept { return re_.Rows(); }
    int Cols() const noexcept { return re_.Cols(); }
    RealMatrix& Re() noexcept { return re_; }
    const RealMatrix& Re() const noexcept { return re_; }
    RealMatrix& Im() noexcept { return im_; }
    const RealMatrix& Im() const noexcept { return im_; }
    std::complex<double> At(int r, int c) const noexcept { return {re_[r][c], im_[r][c]}; }
    void Set(int r, int c, std::complex<double> z) noexcept {
        re_[r][c] = z.real();
        im_[r][c] = z.imag();
    }

    void Swap(ComplexMatrix& o) noexcept {
        re_.Swap(o.re_);
        im_.Swap(o.im_);
    }
    void Zero() noexcept {
        re_.Zero();
        im_.Zero();
    }
    void SetIdentity();  // real part the identity, imaginary part 0; needs Cols() >= Rows()

private:
    RealMatrix re_;
    RealMatrix im_;
};

class ComplexMatrixT : public ComplexMatrix {
public:
    using ComplexMatrix::ComplexMatrix;
};
