#pragma once
// Undoing what a scope set, on every way out of it: the one guard, TScopeExit, and the guards
// built on it (a saved value, an update bracket; the canvas and panel guards of the chart
// library live beside their classes).
//
// A guard releases once: at End(), or else when it is destroyed. A destructor never throws: a
// release that fails there is dropped, so that a scope left by an exception reports its first
// fault and not one of the clean-up. Where the caller must hear of a failing release on the
// normal path, that path calls End(), which lets the failure through: ending an update bracket
// refreshes dependents and calls change handlers. The other releases restore plain state (a
// flag, a counter, a saved value, the canvas clip, front plane and entity marks, the mix of a
// blend), which fails, if at all, for want of memory.

#include <type_traits>
#include <utility>

template <class F> class TScopeExit {
public:
    explicit TScopeExit(F onExit) : FOnExit(std::move(onExit)), FHeld(true) {}
    ~TScopeExit() {
        if (!FHeld) return;
        FHeld = false;
        try {
            FOnExit();
        } catch (...) {
            // Dropped: see the head of this file.
        }
    }
    TScopeExit(const TScopeExit&) = delete;
    TScopeExit& operator=(const TScopeExit&) = delete;

    // Releases now instead of at the end of the scope; a failure passes to the caller.
    void End() {
        if (!FHeld) return;
        FHeld = false;
        FOnExit();
    }
    // Keeps what the scope set: nothing is released.
    void Dismiss() noexcept { FHeld = false; }
    bool Held() const noexcept { return FHeld; }

protected:
    // The named guards hold only once their opening step has succeeded.
    TScopeExit() = default;
    void Hold(F onExit) {
        FOnExit = std::move(onExit);
        FHeld = true;
    }
    const F& OnExit() const noexcept { return FOnExit; }

private:
    F FOnExit{};
    bool FHeld = false;
};
template <class F> TScopeExit(F) -> TScopeExit<F>;

// The release of a guard that closes a bracket opened on an object: calls Close on Target.
template <class T, auto Close> struct TCloseOn {
    T* Target = nullptr;
    void operator()() const { (Target->*Close)(); }
};

template <class T> struct TRestoreValue {
    T* Variable = nullptr;
    T Saved{};
    void operator()() { *Variable = std::move(Saved); }
};

// A variable put back to the value it had when the scope began.
template <class T> class TSavedValue : public TScopeExit<TRestoreValue<T>> {
public:
    explicit TSavedValue(T& variable) : TScopeExit<TRestoreValue<T>>(TRestoreValue<T>{&variable, variable}) {}
    // The same, with value in force until then.
    TSavedValue(T& variable, std::type_identity_t<T> value) : TSavedValue(variable) { variable = std::move(value); }
    const T& Saved() const noexcept { return this->OnExit().Saved; }
};

// BeginUpdate now, EndUpdate when the scope ends (series, string lists, collections, functions).
// The normal path ends it with End(): see the head of this file.
template <class T> class TUpdateScope : public TScopeExit<TCloseOn<T, &T::EndUpdate>> {
public:
    explicit TUpdateScope(T* target) {
        target->BeginUpdate();
        this->Hold({target});
    }
};
template <class T> TUpdateScope(T*) -> TUpdateScope<T>;
