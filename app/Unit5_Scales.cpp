// The three display scales: each an edit with arrows; a change schedules one computation.
#include "app/ScaleText.h"
#include "app/Unit5.h"
#include "app/core/Unit5State.h"

void TForm5::ScaleEditExit(TObject* sender, TEdit* edit, double& scale) {
    // A text that is not a positive ratio leaves the scale as it was and shows it again.
    const bool accepted = ParseScaleText(edit->GetText(), scale);
    edit->SetText(ScaleToText(scale));
    if (accepted && sender) Timer1->SetEnabled(true);
}

void TForm5::ScaleArrow(TEdit* edit, double& scale, TUpDownDirection direction) {
    if (direction == updUp) scale = ScaleUp(scale);
    else if (direction == updDown) scale = ScaleDown(scale);
    else return;
    edit->SetText(ScaleToText(scale));
    Timer1->SetEnabled(true);
}

void TForm5::Edit4Exit(TObject* sender) { ScaleEditExit(sender, Edit4, Xscale); }
void TForm5::Edit5Exit(TObject* sender) { ScaleEditExit(sender, Edit5, Zscale); }
void TForm5::Edit8Exit(TObject* sender) { ScaleEditExit(sender, Edit8, Pscale); }

void TForm5::UpDown2ChangingEx(TObject*, bool&, int, TUpDownDirection direction) { ScaleArrow(Edit4, Xscale, direction); }
void TForm5::UpDown3ChangingEx(TObject*, bool&, int, TUpDownDirection direction) { ScaleArrow(Edit5, Zscale, direction); }
void TForm5::UpDown4ChangingEx(TObject*, bool&, int, TUpDownDirection direction) { ScaleArrow(Edit8, Pscale, direction); }

void TForm5::CheckBox1Click(TObject*) { Timer1->SetEnabled(true); }
void TForm5::CheckBox3Click(TObject*) { Timer1->SetEnabled(true); }
