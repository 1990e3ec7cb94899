/*
 * Defines the simulation's shared variables and ties their set-up and release to one unit. Its
 * start-up derives the momentum, speed, grating sizes and pitches from the first presets and then
 * allocates the grids; its shut-down empties them again. The order inside the set-up matters:
 * lambda comes before p, and p before v.
 */
#include "app/core/Unit5State.h"

namespace {
constexpr double kPi = 3.141592653589793;
constexpr long double kPitchPerLambda = 0.02L;   // kept in extended precision
}  // namespace

const double hbar = 1.054571628e-34;
const double MassPreset[3] = {9.1095e-31, 1.674927e-27, 1.204e-24};
const double LambdaPreset[3] = {1e-08, 5e-08, 5e-12};
const double SigmaPreset[3] = {2e-09, 8e-10, 2.65e-08};

double mass = 0;
double lambda = 0;
double p = 0;
double v = 0;
double sigma0 = 0;
double sigma1 = 0;
double L = 0.5;
double nzt = 1.0;
int32_t N1 = 7;
int32_t N2 = 7;
double d = 0;
double d1 = 0;
double w = 0;
double w1 = 0;
double dx = 0;
double dz = 0;
int32_t nx = 300;
int32_t nz = 300;
int32_t nxb = 0;
double dxb = 0.5;
double step = 0.5;
double z0 = 0;
double z0m = 0;
double Lm = 0;
double izG2 = 0;
int32_t bx = 4;
int32_t bz = 4;
double Xscale = 1.0;
double Zscale = 1.0;
double Pscale = 1.0;
uint8_t AbortFlag = 0;
// The unit's start-up fills these; it may run before any dynamic initialisation.
[[gnu::init_priority(UnitStatePriority)]] String ProgramDir;
// Constant initialisation keeps a later dynamic initialiser from overwriting grids that the
// start-up has already filled.
constinit RealMatrix PSI;
constinit ColourPlanes Picture;
constinit RealMatrix StartMap;

void InitSimulationGlobals() {
    mass = MassPreset[0];
    lambda = LambdaPreset[0];
    p = hbar * 2 * kPi / lambda;
    v = p / mass;
    sigma0 = SigmaPreset[0];
    sigma1 = SigmaPreset[0];
    d = lambda;
    d1 = lambda;
    w = lambda;
    w1 = lambda;
    // The product is formed in long double and rounded once; a lambda of 1e-8 m gives a pitch of
    // 2e-10 m.
    dx = static_cast<double>(kPitchPerLambda * lambda);
    dz = static_cast<double>(kPitchPerLambda * lambda);
    nxb = nx / 2;
    PSI = RealMatrix(nx, nz);
    Picture = ColourPlanes(nx, nz);
    StartMap = RealMatrix(nx, nz);
    ProgramDir.clear();
}

namespace Unit5 {
constinit TUnit Unit("Unit5", &InitSimulationGlobals, [] {
    ProgramDir = String();
    StartMap = RealMatrix();
    Picture = ColourPlanes();
    PSI = RealMatrix();
});

void Initialize() { Unit.StartUp(); }
void Finalize() { Unit.ShutDown(); }
}  // namespace Unit5
