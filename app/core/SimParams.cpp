/*
 * Takes a snapshot of the unit's variables, so an evaluation holding the result is unaffected when
 * those variables are changed afterwards. izG2 is copied as it stands.
 */
#include "app/core/SimParams.h"

#include "app/core/Unit5State.h"

SimParams CurrentSimParams() {
    SimParams sp;
    sp.mass = mass;
    sp.lambda = lambda;
    sp.sigma0 = sigma0;
    sp.sigma1 = sigma1;
    sp.L = L;
    sp.z0 = z0;
    sp.N1 = N1;
    sp.N2 = N2;
    sp.d = d;
    sp.d1 = d1;
    sp.w = w;
    sp.w1 = w1;
    sp.dx = dx;
    sp.dz = dz;
    sp.nx = nx;
    sp.nz = nz;
    sp.Xscale = Xscale;
    sp.Zscale = Zscale;
    sp.izG2 = izG2;
    return sp;
}
