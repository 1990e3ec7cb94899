#pragma once
// Dense vectors owning one zero-filled array; the array pointer is null when the length is 0.
// The T and Diag types are the same storage under the names the algebra uses.

#include <complex>
#include <cstdint>
#include <new>
#include <utility>

#include "app/core/Matrix.h"

namespace matrix_detail {
void CheckCount(int n);  // EInvalidArgument for a negative length
}  // namespace matrix_detail

template <class T>
class DenseVector {
public:
    DenseVector() = default;
    explicit DenseVector(int n) {
        matrix_detail::CheckCount(n);
        if (n == 0) return;
        try {
            v_ = new T[n]();
        } catch (const std::bad_alloc&) {
            matrix_detail::RaiseOutOfMemory();
        }
        n_ = n;
    }
    DenseVector(const DenseVector& o) : DenseVector(o.n_) {
        for (int i = 0; i < n_; ++i) v_[i] = o.v_[i];
    }
    DenseVector(DenseVector&& o) noexcept { Swap(o); }
    DenseVector& operator=(const DenseVector& o) {
        if (this != &o) { DenseVector t(o); Swap(t); }
        return *this;
    }
    DenseVector& operator=(DenseVector&& o) noexcept {
        DenseVector t(std::move(o));
        Swap(t);
        return *this;
    }
    ~DenseVector() { delete[] v_; }

    int Size() const noexcept { return n_; }
    T* Data() noexcept { return v_; }             // null when empty
    const T* Data() const noexcept { return v_; }
    T& operator[](int i) noexcept { return v_[i]; }
    const T& operator[](int i) const noexcept { return v_[i]; }

    void Swap(DenseVector& o) noexcept {
        std::swap(n_, o.n_);
        std::swap(v_, o.v_);
    }
    void Zero() noexcept {
        for (int i = 0; i < n_; ++i) v_[i] = T();
    }

private:
    int n_ = 0;
    T* v_ = nullptr;
};

class IntVector : public DenseVector<int32_t> {
public:
    using DenseVector<int32_t>::DenseVector;
};
class IntVectorT : public IntVector {
public:
    using IntVector::IntVector;
};

class RealVector : public DenseVector<double> {
public:
    using DenseVector<double>::DenseVector;
};
class RealVectorT : public RealVector {
public:
    using RealVector::RealVector;
};
// The diagonal of a square matrix, kept as its n elements.
class RealDiag : public RealVector {
public:
    using RealVector::RealVector;
};

// Real and imaginary parts in two arrays of the same length.
class ComplexVector {
public:
    ComplexVector() = default;
    explicit ComplexVector(int n) : re_(n), im_(n) {}

    int Size() const noexcept { return re_.Size(); }
    RealVector& Re() noexcept { return re_; }
    const RealVector& Re() const noexcept { return re_; }
    RealVector& Im() noexcept { return im_; }
    const RealVector& Im() const noexcept { return im_; }
    std::complex<double> At(int i) const noexcept { return {re_[i], im_[i]}; }
    void Set(int i, std::complex<double> z) noexcept {
        re_[i] = z.real();
        im_[i] = z.imag();
    }

    void Swap(ComplexVector& o) noexcept {
        re_.Swap(o.re_);
        im_.Swap(o.im_);
    }
    void Zero() noexcept {
        re_.Zero();
        im_.Zero();
    }

private:
    RealVector re_;
    RealVector im_;
};
class ComplexVectorT : public ComplexVector {
public:
    using ComplexVector::ComplexVector;
};
class ComplexDiag : public ComplexVector {
public:
    using ComplexVector::ComplexVector;
};
class ComplexDiagT : public ComplexDiag {
public:
    using ComplexDiag::ComplexDiag;
};
