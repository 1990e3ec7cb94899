/*
 * Brackets long work on the form: the constructor saves the cursor before changing it, the
 * destructor undoes its steps in reverse.
 */
#include "app/Unit5_Busy.h"

#include "app/Unit5.h"

TBusyScope::TBusyScope(TForm5& form) : FForm(form), FSavedCursor(Screen->GetCursor()) {
    FForm.Panel1->SetEnabled(false);
    Screen->SetCursor(crHourGlass);
    FForm.ShowView(0);
}

TBusyScope::~TBusyScope() {
    if (!FViewShown) FForm.ShowView(FForm.PageView());
    Screen->SetCursor(FSavedCursor);
    FForm.Panel1->SetEnabled(true);
}
