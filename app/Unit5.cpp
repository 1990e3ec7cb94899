#include "app/Unit5.h"

#include <cstdlib>

#include "app/core/SettingsFile.h"

TForm5* Form5 = nullptr;

String TForm5::ProgramDirOverride;
// The process ends at once, as the question promises; nothing of the window is left to save.
std::function<void(int)> TForm5::ExitProcess = [](int code) { std::_Exit(code); };

TForm5::TForm5(TComponent* owner) : TForm(owner) {
    SetBounds(0, 0, 1032, 948);
    SetPosition(poScreenCenter);
    SetColor(clWhite);
    GetFont()->SetName("MS Sans Serif");
    GetFont()->SetHeight(-11);

    BuildStatusLine();
    BuildParameterPanel();
    BuildAxisGroup();
    BuildPages();
    BuildViews();
    BuildMenus();
    WirePicture();
    // Narrower, the plot is narrower than the legend and the surface no longer fits the chart;
    // lower, the panel's last controls fall below the window's edge.
    SetMinSize(640, PanelContentBottom() + Panel2->GetHeight());

    Timer1 = new TTimer(this);
    Timer1->SetInterval(1000);
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    // Armed by the create handler once its questions are answered: running while one waits, it
    // would compute the panel's first texts before the settings are in them.
    Timer1->SetEnabled(false);
    SaveDialog1 = new TSaveDialog(this);

    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnActivate = [this](TObject* s) { FormActivate(s); };
    OnCloseQuery = [this](TObject* s, bool& canClose) { FormCloseQuery(s, canClose); };
}

TForm5::~TForm5() {
    // A computation that ended is the next start's, even when the window closes at once.
    if (FSettingsWrite) FSettingsWrite->Commit();
    if (Form5 == this) Form5 = nullptr;
}

void TForm5::AfterConstruction() {
    TForm::AfterConstruction();
    SetCaption("Wavetrellis v. 2.28");
}
