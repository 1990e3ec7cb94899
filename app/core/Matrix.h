#pragma once
// Dense matrices kept as one allocated array per row, reached through a row-pointer array so
// that a row can be handed to the array kernels as one contiguous block.

#include <cstdint>
#include <cstdio>
#include <utility>

#include "platform/rtl/SysUtils.h"

namespace matrix_detail {
// Throws EInvalidArgument for negative sizes, EOutOfResources when memory runs out.
void CheckSizes(int rows, int cols);
[[noreturn]] void RaiseOutOfMemory();
}  // namespace matrix_detail

template <class T>
class RowMatrix {
public:
    RowMatrix() = default;
    RowMatrix(int rows, int cols) {
        matrix_detail::CheckSizes(rows, cols);
        if (rows == 0) { cols_ = cols; return; }
        T** m = nullptr;
        int made = 0;
        try {
            m = new T*[rows];
            for (; made < rows; ++made) m[made] = new T[cols > 0 ? cols : 1]();
        } catch (const std::bad_alloc&) {
            for (int r = 0; r < made; ++r) delete[] m[r];
            delete[] m;
            matrix_detail::RaiseOutOfMemory();
        }
        rows_ = rows;
        cols_ = cols;
        m_ = m;
    }
    RowMatrix(const RowMatrix& o) : RowMatrix(o.rows_, o.cols_) { CopyOverlap(o); }
    RowMatrix(RowMatrix&& o) noexcept { Swap(o); }
    RowMatrix& operator=(const RowMatrix& o) {
        if (this != &o) { RowMatrix t(o); Swap(t); }
        return *this;
    }
    RowMatrix& operator=(RowMatrix&& o) noexcept {
        RowMatrix t(std::move(o));
        Swap(t);
        return *this;
    }
    ~RowMatrix() { Release(); }

    int Rows() const noexcept { return rows_; }
    int Cols() const noexcept { return cols_; }
    T* operator[](int r) noexcept { return m_[r]; }
    const T* operator[](int r) const noexcept { return m_[r]; }
    T* const* RowPointers() const noexcept { return m_; }   // null when there are no rows

    void Swap(RowMatrix& o) noexcept {
        std::swap(rows_, o.rows_);
        std::swap(cols_, o.cols_);
        std::swap(m_, o.m_);
    }
    // Keeps the cells both sizes share; new cells are 0. Same size: nothing happens.
    // The new storage is built first, so a failed allocation leaves the matrix as it was.
    void Resize(int rows, int cols) {
        if (rows == rows_ && cols == cols_) return;
        RowMatrix t(rows, cols);
        t.CopyOverlap(*this);
        Swap(t);
    }
    void Zero() noexcept {
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c) m_[r][c] = T();
    }

private:
    void CopyOverlap(const RowMatrix& o) noexcept {
        int rows = rows_ < o.rows_ ? rows_ : o.rows_;
        int cols = cols_ < o.cols_ ? cols_ : o.cols_;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) m_[r][c] = o.m_[r][c];
    }
    void Release() noexcept {
        for (int r = 0; r < rows_; ++r) delete[] m_[r];
        delete[] m_;
        m_ = nullptr;
        rows_ = 0;
        cols_ = 0;
    }

    int rows_ = 0;
    int cols_ = 0;
    T** m_ = nullptr;
};

class RealMatrix : public RowMatrix<double> {
public:
    using RowMatrix<double>::RowMatrix;

    RealMatrix& Scale(double factor) noexcept;      // row by row through VecScale
    // Largest element, starting from [0][0] and replaced only by a strictly larger one.
    // Needs at least one row and one column (EInvalidOperation otherwise).
    double Max() const;
    // Each element with format (default "% .4f") and a tab, "\n" after each row, one more
    // "\n" at the end. title, when given, is written first without a line feed.
    // False when the stream is absent or a write fails.
    bool Print(std::FILE* file, const char* title = nullptr, const char* format = nullptr) const;
    void SetIdentity();                             // needs Cols() >= Rows()
};

class RealMatrixT : public RealMatrix {
public:
    using RealMatrix::RealMatrix;
};

class UcharMatrix : public RowMatrix<uint8_t> {
public:
    using RowMatrix<uint8_t>::RowMatrix;
};
