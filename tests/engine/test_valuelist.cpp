#include <gtest/gtest.h>
#include "Sources/ZeDovudu.h"
TEST(ValueList, Builds) { TChartValueList v(nullptr, "X"); EXPECT_EQ(v.Count(), 0); }
