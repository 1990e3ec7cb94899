#pragma once
// The heap a piece of work takes, counted by the program's own operator new (HeapBudget.cpp,
// linked into the test programs that use it): the most held at once above what was held when
// the budget began, and a limit past which new refuses (throws std::bad_alloc), so a paint that
// would take gigabytes fails its test at once, named, instead of taking the machine's memory.
// One budget at a time.

#include <cstddef>

class THeapBudget {
public:
    explicit THeapBudget(size_t limitBytes);
    ~THeapBudget();
    THeapBudget(const THeapBudget&) = delete;
    THeapBudget& operator=(const THeapBudget&) = delete;
    // The most bytes held at once since the budget began, beyond those held then.
    size_t Peak() const;
    // Whether an allocation was refused, also one whose std::bad_alloc the work caught itself.
    bool Exceeded() const;
};
