// The full-screen tool.
#include "Sources/TeeTools/FullScreenTool.h"

#include "Sources/Teeproco.h"
#include "platform/forms/Forms.h"

// Moves the tool's chart from its parent onto a form of its own and back again. GoFullScreen
// records the parent, alignment and bounds, and RemoveFullScreen restores them; FForm being set is
// what marks the chart as full screen. Activation, a change of chart and the end of loading lead
// to the first, while deactivation, the release key, closing the form and destruction lead to the
// second.
TFullScreenTool::TFullScreenTool(TComponent* owner) : TTeeCustomTool(owner) {}

void TFullScreenTool::BeforeDestruction() {
    RemoveFullScreen();
    TTeeCustomTool::BeforeDestruction();
}

void TFullScreenTool::DeclareProperties(TPropertyTable<TFullScreenTool>& t) {
    t.Publish("Active", false);
    t.Int("ReleaseKey", &TFullScreenTool::FReleaseKey, VK_ESCAPE);
    t.Publish("ShowInEditor");
}

String TFullScreenTool::Description() { return TeeMsg_FullScreen; }

String TFullScreenTool::LongDescription() { return TeeMsg_FullScreenDesc; }

void TFullScreenTool::SetActive(bool value) {
    TTeeCustomTool::SetActive(value);
    if (GetActive()) GoFullScreen();
    else RemoveFullScreen();
}

void TFullScreenTool::SetParentChart(TCustomAxisPanel* chart) {
    if (chart == ParentChart()) return;
    // The old chart has to go back before the inherited call, since RemoveFullScreen finds it
    // through ParentChart.
    RemoveFullScreen();
    TTeeCustomTool::SetParentChart(chart);
    if (GetActive()) GoFullScreen();
}

void TFullScreenTool::Loaded() {
    TTeeCustomTool::Loaded();
    // An Active value read while loading could not take effect, as GoFullScreen refuses during
    // csLoading; it is made good here.
    if (GetActive()) GoFullScreen();
}

void TFullScreenTool::Notification(TComponent* component, TOperation operation) {
    TTeeCustomTool::Notification(component, operation);
    if (operation != opRemove) return;
    // Both pointers refer to components that may be destroyed elsewhere, so they are dropped as
    // soon as that is announced.
    if (component == FOldParent) FOldParent = nullptr;
    if (component == FForm) FForm = nullptr;
}

void TFullScreenTool::GoFullScreen() {
    TCustomAxisPanel* chart = ParentChart();
    // Once full screen, the form would become the parent to go back to.
    if (FForm || !chart || InState(csDesigning) || InState(csLoading) || chart->InState(csLoading)) return;
    FOldParent = chart->GetParent();
    if (FOldParent) FOldParent->FreeNotification(this);
    // Alignment and bounds must be read before the chart is moved, because the calls below
    // overwrite them.
    FOldAlign = chart->GetAlign();
    FOldBounds = chart->BoundsRect();

    const TRect desktop = Screen->DesktopRect();
    FForm = new TForm(nullptr);
    FForm->FreeNotification(this);
    FForm->SetBorderStyle(bsNone);
    FForm->KeyPreview = true;
    FForm->SetBounds(desktop.Left, desktop.Top, desktop.Width(), desktop.Height());
    chart->SetAlign(alNone);
    chart->SetParent(FForm);
    chart->SetBounds(0, 0, desktop.Width(), desktop.Height());
    FForm->OnKeyUp = [this](TObject*, uint16_t& key, TShiftState) { FormKeyUp(key); };
    FForm->OnCloseQuery = [this](TObject*, bool& canClose) {
        FormCloseQuery();
        canClose = true;
    };
    // Closed by the window system, the form goes for good.
    FForm->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    FForm->Show();
}

void TFullScreenTool::RemoveFullScreen(bool freeForm) {
    TForm* form = FForm;
    if (!form) return;
    // Cleared first, so that a call coming back in during the steps below finds nothing left to
    // do.
    FForm = nullptr;
    form->RemoveFreeNotification(this);
    TCustomAxisPanel* chart = ParentChart();
    if (chart && chart->GetParent() == form && !chart->IsDestroying()) {
        // If the old parent is gone or going, the chart is left without a parent.
        TWinControl* parent = FOldParent && !FOldParent->IsDestroying() ? FOldParent : nullptr;
        chart->SetParent(parent);
        chart->SetBounds(FOldBounds.Left, FOldBounds.Top, FOldBounds.Width(), FOldBounds.Height());
        chart->SetAlign(FOldAlign);
    }
    if (FOldParent) FOldParent->RemoveFreeNotification(this);
    FOldParent = nullptr;
    if (!freeForm) return;
    // A handler of the form may be running (the release key): the form goes afterwards.
    form->Hide();
    form->Release();
}

void TFullScreenTool::FormKeyUp(uint16_t& key) {
    if (!GetActive() || key != FReleaseKey) return;
    // This goes through the full SetActive, which puts the chart back; the key is then zeroed to
    // mark it as used.
    SetActive(false);
    key = 0;
}

void TFullScreenTool::FormCloseQuery() {
    if (!FForm) return;
    // The inherited setter is called directly: the override would run RemoveFullScreen with its
    // default and release a form that is already closing.
    TTeeCustomTool::SetActive(false);
    RemoveFullScreen(false);
}
