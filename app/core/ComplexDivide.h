#pragma once

// (a + ib) / (c + id) into re and im. False, with re and im untouched, when c and d are both 0.
// Operands are brought near 1 by powers of two before Smith's division, so no intermediate
// overflows or underflows: only a quotient beyond the double range becomes infinite.
[[nodiscard]] bool ComplexDivide(double a, double b, double c, double d, double& re, double& im) noexcept;
