// Which view the window shows: busy, chart or picture.
#include "Sources/Chart.h"
#include "app/Unit5.h"

void TForm5::ShowView(int view) {
    Label16->SetVisible(view == 0);
    ProgressBar1->SetVisible(view == 0);
    Chart1->SetVisible(view == 1);
    ScrollBox1->SetVisible(view == 2);
}

int TForm5::PageView() const { return PageControl1->GetActivePageIndex() == 1 ? 2 : 1; }

void TForm5::PageControl1Change(TObject*) {
    const int view = PageView();
    ShowView(view);
    // The picture is made from a finished grid only; before the first computation has ended
    // the page stays empty and is built when that computation shows it.
    if (view == 2 && FFieldReady && Button1->GetEnabled() && Image1->Picture()->Empty()) Button1->Click();
}

void TForm5::Viewlegend1Click(TObject*) {
    // The item checks itself (AutoCheck) before this runs.
    Chart1->GetLegend()->SetVisible(Viewlegend1->GetChecked());
}
