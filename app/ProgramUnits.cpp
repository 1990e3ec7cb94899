// The program's start-up table: the chart library, then the simulation's unit. Linked as an
// object of its own, like the chart library's table.
#include "Sources/Units.h"
#include "app/core/Unit5State.h"

namespace {

TUnit* const Units[] = {&ChartUnits, &Unit5::Unit};
constinit TUnit ProgramUnits("wavetrellis", Units);
[[gnu::init_priority(UnitAtLoadPriority)]] TUnitAtLoad AtLoad(ProgramUnits);

}  // namespace
