#pragma once
// The heap a paint may hold beyond what was live when it started: every allocation of the
// program is counted (PaintBudget.cpp replaces operator new), and while a budget is armed one
// that would pass it is refused with std::bad_alloc, so work that follows a value instead of the
// picture shows as a named failure rather than as a machine out of memory.

#include <cstddef>

class TPaintBudget {
public:
    explicit TPaintBudget(size_t bytes);
    ~TPaintBudget();
    TPaintBudget(const TPaintBudget&) = delete;
    TPaintBudget& operator=(const TPaintBudget&) = delete;

    // The most held at once beyond the start, and whether an allocation was refused.
    size_t Peak() const;
    bool Exceeded() const;
};
