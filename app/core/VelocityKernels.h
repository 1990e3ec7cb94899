#pragma once
// Bohm velocity kernels: the transverse velocity (hbar/mass) Im(psi'/psi) with its sign
// reversed (callers subtract it), in front of G2 with the field of G1 alone and behind G2.
// x is a row position, z a column position, both in grid units and possibly fractional; no
// z0 offset is added. Where the wave function vanishes numerically the result is NaN, and a
// caller stops the trajectory there.

#include "app/core/SimParams.h"

double VelocityG1(const SimParams& sp, double x, double z);
double VelocityG2(const SimParams& sp, double x, double z);   // needs sp.izG2 >= 1, else NaN
// Inside an aperture of G2, edges included.
bool InSlitG2(const SimParams& sp, double x);

// The same on the unit's variables.
double VelocityG1(double x, double z);
double VelocityG2(double x, double z);
bool InSlitG2(double x);
