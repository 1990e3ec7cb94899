#pragma once
// The parameters one evaluation of the field and of the velocity kernels reads, as a value.
// Defaults are the first computation's values after start-up without a settings file.

#include <cstdint>

struct SimParams {
    double mass = 9.1095e-31;     // kg
    double lambda = 1e-08;        // m
    double sigma0 = 2e-09;        // m
    double sigma1 = 2e-09;        // m
    double L = 0.5;               // Talbot lengths
    double z0 = 0;                // Talbot lengths
    int32_t N1 = 7;
    int32_t N2 = 7;
    double d = 1e-08;             // m
    double d1 = 1e-08;            // m
    double w = 1e-08;             // m
    double w1 = 1e-08;            // m
    double dx = 2e-10;            // m
    double dz = 2.0 * 1e-08 * 1e-08 / 1e-08 * 1.0 / 300;   // m, as "Apply" sets it
    int32_t nx = 300;
    int32_t nz = 300;
    double Xscale = 1.0;
    double Zscale = 1.0;
    double izG2 = 150;            // column of G2; set by the evaluation (see ColumnOfG2)
};

// The unit's variables gathered into one value.
SimParams CurrentSimParams();
