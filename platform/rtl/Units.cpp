#include "platform/rtl/Units.h"

#include <vector>

namespace {

bool ShutDownHeld = false;

// Objects of the main thread's thread storage go before any object of static storage when
// the program ends (and not at all when it ends from another thread, which is no normal end).
class TShutDownAtEnd {
public:
    void Add(TUnit* unit) { FUnits.push_back(unit); }
    ~TShutDownAtEnd() {
        if (ShutDownHeld) return;
        for (auto it = FUnits.rbegin(); it != FUnits.rend(); ++it) (*it)->ShutDown();
    }

private:
    std::vector<TUnit*> FUnits;
};

TShutDownAtEnd& AtEnd() {
    thread_local TShutDownAtEnd units;
    return units;
}

// Shuts down the units of a table from the one before index back to the first.
void ShutDownBefore(std::span<TUnit* const> units, size_t index) {
    while (index > 0) units[--index]->ShutDown();
}

}  // namespace

void TUnit::StartUp() {
    if (FCount > 0) {
        ++FCount;
        return;
    }
    if (FStartUp) FStartUp();
    for (size_t i = 0; i < FUnits.size(); ++i) {
        try {
            FUnits[i]->StartUp();
        } catch (...) {
            ShutDownBefore(FUnits, i);
            throw;
        }
    }
    FCount = 1;
}

void TUnit::ShutDown() {
    if (FCount == 0 || --FCount > 0) return;
    ShutDownBefore(FUnits, FUnits.size());
    if (FShutDown) FShutDown();
}

TUnitAtLoad::TUnitAtLoad(TUnit& unit) {
    unit.StartUp();
    AtEnd().Add(&unit);
}

void HoldUnitShutDown(bool held) { ShutDownHeld = held; }
