// The unit's start-up: the pen dialog and the editor controls can be found by class name.
#include "Sources/TeePenDlg.h"

constinit TUnit TeePenDlgUnit(
    "TeePenDlg",
    [] {
        RegisterClasses({TPenDialog::StaticClass(), TButtonPen::StaticClass(), TButtonColor::StaticClass(),
                         TComboFlat::StaticClass()});
    },
    [] {
        UnRegisterClasses({TPenDialog::StaticClass(), TButtonPen::StaticClass(), TButtonColor::StaticClass(),
                           TComboFlat::StaticClass()});
    });
