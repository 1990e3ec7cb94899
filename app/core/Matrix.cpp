/*
 * Backs the row-by-row matrix template with its error exits and gives the real matrix its scaling,
 * maximum, text output and identity fill. The template's constructor calls CheckSizes before it
 * allocates, so a negative size never reaches new.
 */
#include "app/core/Matrix.h"

#include "app/core/NumericKernels.h"

namespace matrix_detail {
void CheckSizes(int rows, int cols) {
    if (rows < 0 || cols < 0)
        throw EInvalidArgument(Format("Invalid matrix size %d x %d", rows, cols));
}
void RaiseOutOfMemory() { throw EOutOfResources("Out of memory"); }
}  // namespace matrix_detail

RealMatrix& RealMatrix::Scale(double factor) noexcept {
    for (int r = 0; r < Rows(); ++r) VecScale((*this)[r], Cols(), factor);
    return *this;
}

// A NaN at [0][0] stays the result because no comparison with it is true; a NaN elsewhere is
// passed over.
double RealMatrix::Max() const {
    if (Rows() < 1 || Cols() < 1) throw EInvalidOperation("Max of an empty matrix");
    double m = (*this)[0][0];
    for (int r = 0; r < Rows(); ++r) {
        const double* row = (*this)[r];
        for (int c = 0; c < Cols(); ++c)
            if (row[c] > m) m = row[c];
    }
    return m;
}

bool RealMatrix::Print(std::FILE* file, const char* title, const char* format) const {
    if (!file) return false;
    bool ok = true;
    if (title) ok = std::fprintf(file, "%s", title) >= 0 && ok;
    const char* fmt = format ? format : "% .4f";
    for (int r = 0; r < Rows(); ++r) {
        const double* row = (*this)[r];
        for (int c = 0; c < Cols(); ++c) {
            if (std::fprintf(file, fmt, row[c]) < 0) ok = false;
            if (std::fputc('\t', file) == EOF) ok = false;
        }
        if (std::fputc('\n', file) == EOF) ok = false;
    }
    if (std::fputc('\n', file) == EOF) ok = false;
    // Also false for an error the stream already carried.
    return ok && !std::ferror(file);
}

void RealMatrix::SetIdentity() {
    // The diagonal runs over the rows: 2 x 3 becomes 1 0 0 / 0 1 0, while 3 x 2 would write past
    // the end of its last row.
    if (Cols() < Rows()) throw EInvalidOperation("SetIdentity needs at least as many columns as rows");
    Zero();
    for (int i = 0; i < Rows(); ++i) (*this)[i][i] = 1.0;
}
