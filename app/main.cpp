#include "app/Unit5.h"

// The units have started while the program loaded (app/ProgramUnits.cpp) and shut down after
// it returns.
int main() {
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
