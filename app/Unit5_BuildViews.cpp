// The window's frame: status line, the three views and the two popup menus.
#include "Sources/Chart.h"
#include "app/Unit5.h"
#include "app/Unit5_Layout.h"

void TForm5::BuildStatusLine() {
    Panel2 = new TPanel(this);
    Panel2->SetParent(this);
    Panel2->SetHeight(29);
    Panel2->SetAlign(alBottom);
    Label1 = new TLabel(this);
    Label1->SetParent(Panel2);
    Label1->SetAutoSize(false);
    Label1->SetAlign(alClient);
    Label1->SetAlignment(taCenter);
    Label1->SetLayout(tlCenter);
}

void TForm5::BuildViews() {
    BuildChart();

    ScrollBox1 = new TScrollBox(this);
    ScrollBox1->SetParent(this);
    ScrollBox1->SetAlign(alClient);
    ScrollBox1->SetColor(clWhite);
    ScrollBox1->Hide();   // the picture page shows it
    Image1 = Place<TImage>(this, ScrollBox1, 0, 0, 300, 300);
    Image1->SetAutoSize(true);
    Image1->SetCursor(crCross);

    // The busy view, over the views' area (the parameter panel takes the right 272 pixels).
    Label16 = Place<TLabel>(this, this, 0, 380, 760, 37);
    Label16->SetAutoSize(false);
    Label16->SetAlignment(taCenter);
    Label16->SetParentFont(false);
    Label16->GetFont()->SetName("Arial");
    Label16->GetFont()->SetHeight(-32);
    Label16->SetCaption("Loading...");
    Label16->SetAnchors({akLeft, akTop, akRight});
    ProgressBar1 = Place<TProgressBar>(this, this, 130, 430, 500, 17);
    ProgressBar1->SetMin(0);
    ProgressBar1->SetMax(100);
    ProgressBar1->SetAnchors({akLeft, akTop, akRight});
}

namespace {
// Items belong to their menu, which frees them with itself: an item owned by the form would be
// freed by it before the menu and leave the menu a dangling entry.
TMenuItem* AddItem(TComponent*, TPopupMenu* menu, const String& caption) {
    auto* item = new TMenuItem(nullptr);
    item->SetCaption(caption);
    menu->Items()->Add(item);
    return item;
}
}  // namespace

void TForm5::BuildMenus() {
    PopupMenu1 = new TPopupMenu(this);
    Viewlegend1 = AddItem(this, PopupMenu1, "View Legend");
    Viewlegend1->SetChecked(true);
    Viewlegend1->AutoCheck = true;
    Viewlegend1->OnClick = [this](TObject* s) { Viewlegend1Click(s); };
    AddItem(this, PopupMenu1, "-");
    Copy1 = AddItem(this, PopupMenu1, "Copy to Clipboard");
    Copy1->OnClick = [this](TObject* s) { Copy1Click(s); };
    SavetoFileJpg1 = AddItem(this, PopupMenu1, "Save to File (*.jpg)");
    SavetoFileJpg1->OnClick = [this](TObject* s) { SavetoFileJpg1Click(s); };
    SavetoFilePng1 = AddItem(this, PopupMenu1, "Save to File (*.png)");
    SavetoFilePng1->OnClick = [this](TObject* s) { SavetoFilePng1Click(s); };
    SavetoFileBmp1 = AddItem(this, PopupMenu1, "Save to File (*.bmp)");
    SavetoFileBmp1->OnClick = [this](TObject* s) { SavetoFileBmp1Click(s); };
    AddItem(this, PopupMenu1, "-");
    norm1 = AddItem(this, PopupMenu1, "norm(PSI) to File");
    Chart1->SetPopupMenu(PopupMenu1);

    PopupMenu2 = new TPopupMenu(this);
    N2DtoClipboard1 = AddItem(this, PopupMenu2, "Copy to Clipboard");
    N2DtoJPG1 = AddItem(this, PopupMenu2, "Save to File (*.jpg)");
    N2DtoPNG1 = AddItem(this, PopupMenu2, "Save to File (*.png)");
    N2DtoBMP1 = AddItem(this, PopupMenu2, "Save to File (*.bmp)");
    Openwith1 = AddItem(this, PopupMenu2, "Open with...");
    AddItem(this, PopupMenu2, "-");
    normPSItoFile1 = AddItem(this, PopupMenu2, "norm(PSI) to File");
    AddItem(this, PopupMenu2, "-");
    ClearDATfile1 = AddItem(this, PopupMenu2, "Clear DAT-file");
    AddtoDATfile1 = AddItem(this, PopupMenu2, "Add to DAT-file");
    ScrollBox1->SetPopupMenu(PopupMenu2);
}
