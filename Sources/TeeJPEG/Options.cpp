// The JPEG options form.
#include "Sources/TeeJPEG.h"

TTeeJPEGOptions::TTeeJPEGOptions(TComponent* owner) : TForm(owner) {
    SetClientWidth(161);
    SetClientHeight(117);
    SetAlign(alClient);  // fills the export dialog's page when embedded there

    RGPerf = new TRadioGroup(this);
    RGPerf->SetParent(this);
    RGPerf->SetBounds(8, 8, 145, 41);
    RGPerf->SetCaption("&Performance:");
    RGPerf->SetColumns(2);
    RGPerf->Items()->Add("Q&uality");
    RGPerf->Items()->Add("&Speed");
    RGPerf->SetItemIndex(0);

    CBGray = new TCheckBox(this);
    CBGray->SetParent(this);
    CBGray->SetBounds(8, 56, 145, 17);
    CBGray->SetCaption("&Gray scale");

    Label1 = new TLabel(this);
    Label1->SetParent(this);
    Label1->SetBounds(8, 86, 56, 13);
    Label1->SetCaption("% &Quality:");

    EQuality = new TEdit(this);
    EQuality->SetParent(this);
    EQuality->SetBounds(72, 82, 33, 21);
    Label1->SetFocusControl(EQuality);
    EQuality->SetText("95");

    UpDown1 = new TUpDown(this);
    UpDown1->SetParent(this);
    UpDown1->SetBounds(105, 82, 15, 21);
    UpDown1->SetMin(1);
    UpDown1->SetMax(100);
    UpDown1->SetAssociate(EQuality);
    UpDown1->SetPosition(95);
}
