// Start-up of the window (settings, grids, the obsolete-key question), the start timer and
// the close query.
#include <algorithm>

#include "Sources/Chart.h"
#include "Sources/TeeSurfaceTool.h"
#include "app/Unit5.h"
#include "app/core/PictureState.h"
#include "app/core/SettingsFile.h"
#include "app/core/Unit5State.h"
#include "platform/forms/Focus.h"

namespace {
String ProgramFolder() {
    if (!TForm5::ProgramDirOverride.empty()) return TForm5::ProgramDirOverride;
    const String exe = Application->ExeName();
    const size_t cut = exe.find_last_of('/');
    return cut == String::npos ? String() : exe.substr(0, cut + 1);
}

TSettingsAnswer AskAbortRetryIgnore(const String& text, const String& caption) {
    switch (Application->MessageBox(text, caption, MB_ABORTRETRYIGNORE | MB_ICONWARNING)) {
    case IDABORT: return TSettingsAnswer::Abort;
    case IDRETRY: return TSettingsAnswer::Retry;
    default: return TSettingsAnswer::Ignore;
    }
}

// The up-down positions are 16-bit on the platform.
int SlitPosition(int n) { return std::clamp(n, 1, 32767); }
}  // namespace

void TForm5::FormCreate(TObject*) {
    ProgramDir = ProgramFolder();
    Chart1->AxesList()->SetFastCalc(true);
    NearestTool = new TSurfaceNearestTool(this);
    NearestTool->SetSeries(Series1);
    NearestTool->OnSelectCell = [this](TObject* s) { NearestToolSelectCell(s); };
    Chart1->Tools()->Add(NearestTool);
    for (double m : MassPreset) ComboBox1->Items().Add(FloatToStr(m));
    Image1->SetWidth(nz);
    Image1->SetHeight(nx);
    PageControl1->SetActivePageIndex(0);
    // Silver and grey would not stand out on the grey picture.
    ColorBox1->Items().Delete(8);
    ColorBox1->Items().Delete(7);
    ColorBox1->SetSelected(clBlue);
    ReadSettingsIntoWindow();
    Chart1->Hide();
    SetWindowState(wsMaximized);
    CheckObsoleteSettings(SettingsFilePath(ProgramDir), AskAbortRetryIgnore, ExitProcess);
    // The first computation a second from now, however long the questions above were read:
    // run inside a question's wait, it would draw a chart the lines above hide again.
    Timer1->SetEnabled(true);
}

void TForm5::ReadSettingsIntoWindow() {
    const SettingsValues s = ReadSettings(SettingsFilePath(ProgramDir));
    if (!s.Refusal.empty()) Application->MessageBox(s.Refusal, "Warning:", MB_OK | MB_ICONWARNING);
    ApplySettingsToUnit(s);
    ComboBox1->SetText(FloatToStr(mass));
    Edit2->SetText(FloatToStr(lambda));
    Edit14->SetText(FloatToStr(L));
    // The position first: the associated edit then shows the count itself, not a clamped one.
    UpDown1->SetPosition(SlitPosition(N1));
    Edit1->SetText(IntToStr(N1));
    Edit3->SetText(FloatToStr(d));
    Edit7->SetText(FloatToStr(w));
    Edit6->SetText(FloatToStr(sigma0));
    UpDown6->SetPosition(SlitPosition(N2));
    Edit10->SetText(IntToStr(N2));
    Edit11->SetText(FloatToStr(d1));
    Edit12->SetText(FloatToStr(w1));
    Edit13->SetText(FloatToStr(sigma1));
    Edit4->SetText(s.XscaleText);
    Edit5->SetText(s.ZscaleText);
    Edit8->SetText(s.PscaleText);
    Edit4Exit(nullptr);
    Edit5Exit(nullptr);
    Edit8Exit(nullptr);
    // The grids follow the settings at once, so nothing reads a grid of another size.
    PSI.Resize(nx, nz);
    Picture.Resize(nx, nz);
    PrepareStartMap(nx, nz);   // no trajectory starts yet
}

void TForm5::FormShow(TObject*) {}

void TForm5::FormActivate(TObject*) {
    if (CanFocus()) SetFocus();
}

void TForm5::FormCloseQuery(TObject*, bool& canClose) {
    AbortFlag = 1;
    canClose = true;
}

void TForm5::Timer1Timer(TObject*) {
    // While a computation or a picture build holds the panel the click would be dropped: the
    // timer stays armed and tries again a second later.
    if (!Button4->EnabledInTree()) return;
    Timer1->SetEnabled(false);
    if (ApplyFieldBeingTyped()) {
        FApplyAfterTyping = true;
        return;
    }
    PostMessage(Button4, BM_CLICK);
}

std::vector<TWinControl*> TForm5::ApplyFields() const {
    return {ComboBox1, Edit2, Edit14, Edit1, Edit3, Edit7, Edit6, Edit10, Edit11, Edit12, Edit13};
}

void TForm5::WireApplyFields() {
    for (TWinControl* field : ApplyFields()) {
        // A change made while the field has the focus is the user's typing; the window's own
        // changes (settings, presets) come while the focus is elsewhere.
        auto typed = [this, field](TObject*) {
            if (HoldsFocus(field) && std::find(FTypedFields.begin(), FTypedFields.end(), field) == FTypedFields.end())
                FTypedFields.push_back(field);
        };
        if (auto* edit = dynamic_cast<TEdit*>(field)) edit->OnChange = typed;
        else if (auto* combo = dynamic_cast<TComboBox*>(field)) combo->OnChange = typed;
        field->OnExit = [this, field](TObject*) { ApplyFieldExit(field); };
    }
}

bool TForm5::ApplyFieldBeingTyped() const {
    for (TWinControl* field : FTypedFields)
        if (HoldsFocus(field)) return true;
    return false;
}

void TForm5::ApplyFieldExit(TWinControl* field) {
    std::erase(FTypedFields, field);
    if (!FApplyAfterTyping) return;
    // Looked at once the focus has arrived where it goes: a field typed into waits on.
    Application->Post([this, alive = AliveToken()] {
        if (alive.expired() || !FApplyAfterTyping || ApplyFieldBeingTyped()) return;
        FApplyAfterTyping = false;
        if (Button4->EnabledInTree()) Button4->Click();
        else Timer1->SetEnabled(true);
    });
}
