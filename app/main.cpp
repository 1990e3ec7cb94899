#include "app/Unit5.h"
#include "app/core/Unit5State.h"

namespace {
// The unit's state lives from before the window to after it.
struct TUnit5Lifetime {
    TUnit5Lifetime() { Unit5::Initialize(); }
    ~TUnit5Lifetime() { Unit5::Finalize(); }
};
}  // namespace

int main() {
    TUnit5Lifetime unit5;
    try {
        Application->Initialize();
        Application->CreateForm(Form5);
        Application->Run();
    } catch (const std::exception& e) {
        Application->ShowException(&e);
    }
    Application->Finalize();
    return 0;
}
