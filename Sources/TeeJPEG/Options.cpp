// The JPEG options form.
#include "Sources/TeeJPEG.h"
#include "platform/forms/PlaceControl.h"

TTeeJPEGOptions::TTeeJPEGOptions(TComponent* owner) : TForm(owner) {
    SetClientWidth(161);
    SetClientHeight(117);
    SetAlign(alClient);  // fills the export dialog's page when embedded there

    RGPerf = PlaceControl<TRadioGroup>(this, this, 8, 8, 145, 41, "&Performance:");
    RGPerf->SetColumns(2);
    // The order of the items matters: Jpeg() reads index 1 as best speed and anything else as best
    // quality.
    RGPerf->Items()->Add("Q&uality");
    RGPerf->Items()->Add("&Speed");
    RGPerf->SetItemIndex(0);

    CBGray = PlaceControl<TCheckBox>(this, this, 8, 56, 145, 17, "&Gray scale");

    Label1 = PlaceControl<TLabel>(this, this, 8, 86, 56, 13, "% &Quality:");

    EQuality = PlaceControl<TEdit>(this, this, 72, 82, 33, 21);
    Label1->SetFocusControl(EQuality);
    EQuality->SetText("95");

    UpDown1 = PlaceControl<TUpDown>(this, this, 105, 82, 15, 21);
    // The range and the associated edit are in place before the position is set. The edit already
    // reads "95", so text and arrows start out equal, and quality stays within 1 to 100 through
    // the arrows.
    UpDown1->SetMin(1);
    UpDown1->SetMax(100);
    UpDown1->SetAssociate(EQuality);
    UpDown1->SetPosition(95);
}
