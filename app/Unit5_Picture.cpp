// The 2-D page: building the grey picture with its trajectories, the triggers that rebuild
// it, and the mouse over it (hover text, retrace in the chosen colour).
#include "app/FieldText.h"
#include "app/Unit5.h"
#include "app/Unit5_Busy.h"
#include "app/Unit5_Report.h"
#include "app/core/Build2DImage.h"
#include "app/core/PictureMouse.h"
#include "app/core/Unit5State.h"
#include "app/output/PictureSaves.h"
#include "platform/rtl/ScopeExit.h"

namespace {
const char* const kPictureFile = "out.bmp";
}  // namespace

void TForm5::WirePicture() {
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
    Edit9->OnChange = [this](TObject* s) { Edit9Change(s); };
    CheckBox2->OnClick = [this](TObject* s) { CheckBox2Click(s); };
    CheckBox4->OnClick = [this](TObject* s) { CheckBox2Click(s); };
    Image1->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { Image1MouseMove(s, sh, x, y); };
    Image1->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        Image1MouseDown(s, b, sh, x, y);
    };
    PopupMenu2->OnPopup = [this](TObject* s) { PopupMenu2Popup(s); };
    N2DtoClipboard1->OnClick = [this](TObject* s) { N2DtoClipboard1Click(s); };
    N2DtoJPG1->OnClick = [this](TObject* s) { N2DtoJPG1Click(s); };
    N2DtoPNG1->OnClick = [this](TObject* s) { N2DtoPNG1Click(s); };
    N2DtoBMP1->OnClick = [this](TObject* s) { N2DtoBMP1Click(s); };
    Openwith1->OnClick = [this](TObject* s) { Openwith1Click(s); };
    norm1->OnClick = [this](TObject* s) { norm1Click(s); };
    normPSItoFile1->OnClick = [this](TObject* s) { norm1Click(s); };
    AddtoDATfile1->OnClick = [this](TObject* s) { AddtoDATfile1Click(s); };
    ClearDATfile1->OnClick = [this](TObject* s) { ClearDATfile1Click(s); };
}

void TForm5::Build2DImage(const String& fileName) {
    Picture2DResult result;
    {
        const TBusyScope busy(*this);
        Picture2DOptions options;
        options.Contrast = FieldInt("Contrast", Edit9->GetText());
        options.ShowTrajectories = CheckBox2->GetChecked();
        options.UseDatFile = CheckBox4->GetChecked();
        Picture2DProgress progress;
        progress.Position = ProgressBar1->GetPosition();
        progress.OnProgress = [this](int pct, const String& loading, const String& time) {
            ProgressBar1->SetPosition(pct);
            Label16->SetCaption(loading);
            if (!time.empty()) Label1->SetCaption(time);
            Application->ProcessMessages();
        };
        // A percent can take minutes with tiny steps or many starts: the window answers in
        // between as well.
        progress.OnYield = [] { Application->ProcessMessages(); };
        result = ::Build2DImage(fileName, options, progress);
    }
    ShowPicture(result.Written, result.Message);
    // Said once for the grid, as a failed write is: every rebuild reads the file again.
    if (result.DatStartsLeftOut && !FDatStartsReported) {
        FDatStartsReported = true;
        Application->MessageBox(Format("The data file \"%s\" holds more starts than a picture traces: the first %s "
                                       "are drawn.",
                                       String(kDatFileName), IntToStr(static_cast<long long>(kMaxDatStarts))),
                                "Warning:", MB_OK | MB_ICONWARNING);
    }
}

void TForm5::ShowPicture(bool scratchWritten, const String& failure) {
    Image1->Picture()->SetGraphic(PlanesToBitmap(Picture));
    FScratchWritten = scratchWritten;
    PageControl1Change(nullptr);
    // Every rebuild and retrace writes the file again: one message says it for the grid.
    if (!scratchWritten && !FScratchFailureReported) {
        FScratchFailureReported = true;
        ReportFileFailure(failure);
    }
}

void TForm5::Button1Click(TObject*) {
    // The picture is made from a finished grid only, and not for a window that is closing.
    if (!FFieldReady || AbortFlag != 0) return;
    Button1->SetEnabled(false);
    const TScopeExit enableAgain([this] { Button1->SetEnabled(true); });
    Build2DImage(kPictureFile);
}

void TForm5::Edit9Change(TObject*) { PostMessage(Button1, BM_CLICK); }

void TForm5::CheckBox2Click(TObject*) { Button1->Click(); }

// The mouse handlers answer only over a picture that is shown.
void TForm5::Image1MouseMove(TObject*, TShiftState, int x, int y) {
    if (Image1->Picture()->Empty()) return;
    const PictureHover hover = PictureHoverAt(x, y);
    if (hover.Inside) Label1->SetCaption(hover.Text);
}

void TForm5::Image1MouseDown(TObject*, TMouseButton button, TShiftState, int x, int y) {
    if (button != mbLeft || Image1->Picture()->Empty()) return;
    const PictureRetrace retrace = RetraceAt(x, y, ColorToRGB(ColorBox1->GetSelected()), kPictureFile);
    if (retrace.Traced) ShowPicture(retrace.Written, retrace.Message);
}
