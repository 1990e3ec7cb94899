// Unit start-up: the pen dialog can be found by its class name.
#include "Sources/TeePenDlg.h"

namespace {

constinit int StartUpCount = 0;

struct UnitLifetime {
    UnitLifetime() { TeePenDlgStartUp(); }
    ~UnitLifetime() { TeePenDlgShutDown(); }
} Lifetime;

}  // namespace

void TeePenDlgStartUp() {
    if (StartUpCount++ != 0) return;
    RegisterClasses({TPenDialog::StaticClass(), TButtonPen::StaticClass(), TButtonColor::StaticClass(),
                     TComboFlat::StaticClass()});
}

void TeePenDlgShutDown() {
    if (StartUpCount == 0 || --StartUpCount != 0) return;
    UnRegisterClasses({TPenDialog::StaticClass(), TButtonPen::StaticClass(), TButtonColor::StaticClass(),
                       TComboFlat::StaticClass()});
}
