#pragma once
// Units with a start-up and a shut-down, as the program's run-time runs them. A unit may be
// started by several users (the table that starts the program, a test); only the first start-up
// runs its body, and only the shut-down that balances it runs the shut-down body. A table is a
// unit too: it starts its units first to last and shuts them down last to first, so a unit's
// start-up finds every unit before it started.

#include <span>

class TUnit {
public:
    using TBody = void (*)();

    constexpr TUnit(const char* name, TBody startUp, TBody shutDown) noexcept
        : FName(name), FStartUp(startUp), FShutDown(shutDown) {}
    // A table of units in the order they need each other; the list must outlive the table.
    constexpr TUnit(const char* name, std::span<TUnit* const> units) noexcept : FName(name), FUnits(units) {}
    TUnit(const TUnit&) = delete;
    TUnit& operator=(const TUnit&) = delete;

    // A start-up that throws leaves the unit (and, for a table, every unit of it it had
    // started) as it found it.
    void StartUp();
    // Without a start-up left to balance, nothing happens.
    void ShutDown();
    bool Started() const { return FCount > 0; }
    const char* Name() const { return FName; }
    // The units of a table in start-up order; empty for a plain unit.
    std::span<TUnit* const> Units() const { return FUnits; }

private:
    const char* FName;
    TBody FStartUp = nullptr;
    TBody FShutDown = nullptr;
    std::span<TUnit* const> FUnits;
    int FCount = 0;
};

// Starts a unit while the program loads and shuts it down when the program ends, before any
// object with static storage is destroyed: its shut-down finds the state of every unit alive.
// Made on the main thread during static initialisation, with a priority that puts it before all
// objects without one, so that the order is the same however the program is linked. What a
// start-up touches is therefore constant-initialised, or made first with UnitStatePriority (a
// string, which not every compiler can initialise as a constant).
class TUnitAtLoad {
public:
    explicit TUnitAtLoad(TUnit& unit);
    TUnitAtLoad(const TUnitAtLoad&) = delete;
    TUnitAtLoad& operator=(const TUnitAtLoad&) = delete;
};

// The init_priorities of units' state and of every TUnitAtLoad.
constexpr int UnitStatePriority = 200;
constexpr int UnitAtLoadPriority = 300;

// While held, the end of the process leaves the units started. A layer that must end the
// process without teardown while it is up (the window toolkit) holds it.
void HoldUnitShutDown(bool held);
