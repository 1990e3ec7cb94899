/*
 * Checks the storage rules of the real, complex and integer vectors and matrices. New storage is
 * zero-filled, empty objects hand out null pointers, and negative vector sizes throw. Copies are
 * changed after copying to show that the source keeps its values. The ready-made empty constants
 * are checked for zero sizes.
 */
#include <gtest/gtest.h>

#include "app/core/ComplexMatrix.h"
#include "app/core/MatrixModule.h"
#include "app/core/Vectors.h"

TEST(AlgebraTypes, VectorsAreZeroFilledAndNullWhenEmpty) {
    IntVectorT iv(3);
    RealDiag rd(4);
    ComplexDiagT cd(2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(iv[i], 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rd[i], 0.0);
    EXPECT_EQ(cd.At(1), std::complex<double>(0, 0));
    EXPECT_EQ(RealVectorT(0).Data(), nullptr);
    // The parts of a complex object follow the same rule as a real one: no elements, null pointer.
    EXPECT_EQ(ComplexVector(0).Im().Data(), nullptr);
    EXPECT_THROW(RealVector(-1), EInvalidArgument);
    EXPECT_THROW(ComplexVectorT(-2), EInvalidArgument);
}

TEST(AlgebraTypes, CopiesOwnTheirStorage) {
    ComplexVector a(2);
    a.Set(1, {3, -4});
    ComplexVector b = a;
    // Writing to the copy would show up in a if the two shared their storage.
    b.Set(1, {5, 6});
    EXPECT_EQ(a.At(1), std::complex<double>(3, -4));
    ComplexMatrixT m(2, 2);
    m.Set(0, 1, {1, 2});
    ComplexMatrix n = m;
    n.Set(0, 1, {7, 8});
    EXPECT_EQ(m.At(0, 1), std::complex<double>(1, 2));
}

TEST(AlgebraTypes, ComplexMatrixIsZeroFilledAndSetIdentityClearsTheImaginaryPart) {
    ComplexMatrix m(2, 3);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(m.At(r, c), std::complex<double>(0, 0));
            // Fills both parts with nonzero values, so that SetIdentity has something to clear off
            // the diagonal and in the imaginary part.
            m.Set(r, c, {9, 9});
        }
    m.SetIdentity();
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(m.At(r, c), std::complex<double>(r == c ? 1 : 0, 0)) << r << c;
    // More rows than columns is refused, while the 2 x 3 matrix above is accepted and gets a zero
    // last column.
    ComplexMatrix tall(3, 2);
    EXPECT_THROW(tall.SetIdentity(), EInvalidOperation);
    EXPECT_EQ(ComplexMatrix(0, 4).Im().RowPointers(), nullptr);
    RealMatrixT rt(2, 2);
    rt.SetIdentity();
    EXPECT_EQ(rt[1][1], 1.0);
    EXPECT_EQ(rt[0][1], 0.0);
}

TEST(AlgebraTypes, StartUpObjectsAreEmpty) {
    EXPECT_EQ(kEmptyRealVector.Size(), 0);
    EXPECT_EQ(kEmptyComplexVector.Size(), 0);
    EXPECT_EQ(kEmptyRealMatrix.Rows(), 0);
    EXPECT_EQ(kEmptyRealMatrix.RowPointers(), nullptr);
    EXPECT_EQ(kEmptyComplexMatrix.Cols(), 0);
}
