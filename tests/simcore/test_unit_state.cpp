/*
 * Walks the Unit5 globals through counted start-up and shut-down: the first Initialize sets the
 * scalars and the zeroed 300 x 300 matrices, and only the Finalize that balances it empties them.
 */
#include <gtest/gtest.h>

#include "app/core/Unit5State.h"

TEST(Unit5State, StartUpValuesAndCountedLifetime) {
    Unit5::Initialize();
    EXPECT_NEAR(p, 6.626068958e-26, 1e-34);
    EXPECT_NEAR(v, 72738.009, 1e-3);
    EXPECT_DOUBLE_EQ(dx, 2e-10);
    EXPECT_DOUBLE_EQ(dz, 2e-10);
    EXPECT_EQ(nxb, 150);
    EXPECT_EQ(mass, MassPreset[0]);
    EXPECT_EQ(sigma1, SigmaPreset[0]);
    EXPECT_EQ(d1, 1e-8);
    EXPECT_EQ(w1, 1e-8);
    EXPECT_EQ(bx, 4);
    EXPECT_EQ(L, 0.5);
    for (const RealMatrix* m : {&PSI, &StartMap}) {
        ASSERT_EQ(m->Rows(), 300);
        ASSERT_EQ(m->Cols(), 300);
        EXPECT_EQ(m->Max(), 0.0);
    }
    EXPECT_EQ(Picture.B.Rows(), 300);
    EXPECT_EQ(Picture.B.Cols(), 300);

    // A second start-up does not run the body again; shut-down waits for the last one.
    lambda = 5e-8;
    PSI[3][4] = 1;
    Unit5::Initialize();
    EXPECT_EQ(lambda, 5e-8);
    EXPECT_EQ(PSI[3][4], 1);
    Unit5::Finalize();
    EXPECT_EQ(PSI.Rows(), 300);
    Unit5::Finalize();
    EXPECT_EQ(PSI.Rows(), 0);
    EXPECT_EQ(Picture.R.Rows(), 0);
    EXPECT_EQ(StartMap.Rows(), 0);
    Unit5::Finalize();   // unbalanced: nothing happens
    // The extra Finalize must not leave a debt in the count. This call has to be a first start-up
    // again, which shows in lambda going back from 5e-8 to 1e-8.
    Unit5::Initialize();
    EXPECT_EQ(lambda, 1e-8);
    EXPECT_EQ(PSI.Rows(), 300);
    Unit5::Finalize();
}
