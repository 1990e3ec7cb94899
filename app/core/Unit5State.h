#pragma once
// The simulation's state: physical constants, presets, parameters and the five result grids.
// They are unit-level variables that the window's handlers read and write directly; they live
// from Unit5::Initialize to Unit5::Finalize.

#include <cstdint>

#include "app/core/ColourPlanes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Units.h"

extern const double hbar;                  // J s
extern const double MassPreset[3];         // kg, the mass combo box items in order
extern const double LambdaPreset[3];       // m
extern const double SigmaPreset[3];        // m

extern double mass;      // kg
extern double lambda;    // m
extern double p;         // kg m/s
extern double v;         // m/s, longitudinal speed
extern double sigma0;    // m
extern double sigma1;    // m
extern double L;         // Talbot lengths
extern double nzt;       // Talbot lengths shown along z
extern int32_t N1;       // slits of G1
extern int32_t N2;       // slits of G2
extern double d;         // m, period of G1
extern double d1;        // m, period of G2
extern double w;         // m, slit width of G1
extern double w1;        // m, slit width of G2
extern double dx;        // m, row pitch (set once at start-up)
extern double dz;        // m, column pitch
extern int32_t nx;       // rows (transverse)
extern int32_t nz;       // columns (longitudinal)
extern int32_t nxb;      // rows: trajectory start grid extent
extern double dxb;       // rows: trajectory start spacing
extern double step;      // grid units: 2-D trajectory step
extern double z0;        // Talbot lengths
extern double z0m;       // m
extern double Lm;        // m
extern double izG2;      // column of G2, a whole number
extern int32_t bx;       // surface block rows
extern int32_t bz;       // surface block columns
extern double Xscale;
extern double Zscale;
extern double Pscale;
extern uint8_t AbortFlag;   // set by the close query, never cleared
extern String ProgramDir;

extern RealMatrix PSI;       // |psi|^2 per cell
extern ColourPlanes Picture;  // the 2-D picture: its planes R, G and B
extern RealMatrix StartMap;  // start row of the trajectory through each cell

// The body of the unit's start-up.
void InitSimulationGlobals();

namespace Unit5 {
// The unit: the first start-up runs InitSimulationGlobals, the shut-down that balances it frees
// the strings, then StartMap, the picture, PSI. The program's start-up table starts it last.
extern TUnit Unit;
void Initialize();
void Finalize();
}  // namespace Unit5
