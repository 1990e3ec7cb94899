// The picture menu and the text table: saves through the save dialog, the clipboard, the
// desktop's opener, and the trajectory data file.
#include <filesystem>
#include <memory>

#include "app/Unit5.h"
#include "app/Unit5_Busy.h"
#include "app/Unit5_Report.h"
#include "app/core/DatFile.h"
#include "app/core/PictureMouse.h"
#include "app/core/PsiTable.h"
#include "app/core/Unit5State.h"
#include "app/output/PictureSaves.h"
#include "platform/forms/Clipbrd.h"
#include "platform/forms/Shell.h"
#include "platform/graphics/Bitmap.h"

namespace {
const char* const kPictureFile = "out.bmp";

bool HasPicture(const TImage* image) { return !image->Picture()->Empty(); }

// Needs a picture to be present, since GetGraphic is used unchecked; the callers test HasPicture
// first. The caller owns the returned bitmap.
std::unique_ptr<TBitmap> PictureBitmap(const TImage* image) {
    return image->Picture()->GetGraphic()->ToBitmap();
}
}  // namespace

// All saves share SaveDialog1, so the name left by the last save is cleared and the extension and
// filter are set anew each time. False means that no name was chosen.
bool TForm5::AskFileName(const String& defaultExt, const String& filter) {
    SaveDialog1->FileName.clear();
    SaveDialog1->InitialDir = ProgramDir;
    SaveDialog1->DefaultExt = defaultExt;
    SaveDialog1->Filter = filter;
    return SaveDialog1->Execute();
}

// The kind goes in as the menu item's choice and may come out different, because the name picked
// in the dialog has a say in it. It changes only when the dialog is accepted.
bool TForm5::AskPictureName(TPictureKind& kind) {
    static const struct {
        TPictureKind Kind;
        const char* Ext;
        const char* Filter;
    } kinds[] = {{TPictureKind::Jpeg, "jpg", "JPG files (*.jpg)|*.jpg"},
                 {TPictureKind::Png, "png", "PNG files (*.png)|*.png"},
                 {TPictureKind::Bmp, "bmp", "BMP files (*.bmp)|*.bmp"}};
    for (const auto& k : kinds)
        if (k.Kind == kind) {
            if (!AskFileName(k.Ext, k.Filter)) return false;
            kind = PictureKindOfName(SaveDialog1->FileName, kind);
            return true;
        }
    return false;
}

void TForm5::PopupMenu2Popup(TObject*) {
    const PictureMenuState state = CurrentPictureMenuState(kDatFileName);
    ClearDATfile1->SetEnabled(state.ClearDatEnabled);
    AddtoDATfile1->SetEnabled(state.AddDatEnabled);
    // Without a picture there is nothing to copy, save or open; the opener needs the picture
    // in the scratch file as well.
    const bool picture = HasPicture(Image1);
    for (TMenuItem* item : {N2DtoClipboard1, N2DtoJPG1, N2DtoPNG1, N2DtoBMP1}) item->SetEnabled(picture);
    // FScratchWritten tells whether the last build or retrace got its file written; a picture can
    // be on screen although that write failed.
    Openwith1->SetEnabled(picture && FScratchWritten);
}

void TForm5::N2DtoClipboard1Click(TObject*) {
    if (!HasPicture(Image1)) return;
    Clipboard()->Assign(PictureBitmap(Image1).get());
}

// Runs a save on this thread while the window keeps answering through ProcessMessages. The save
// returns success and fills the message on failure; the caption and bar position are read before
// the busy view changes them and put back on success and failure alike.
void TForm5::SaveWithProgress(const std::function<bool(String*, const WorkProgress&)>& save) {
    // The busy view tells of the save and then shows what it showed before.
    const String caption = Label16->GetCaption();
    const int position = ProgressBar1->GetPosition();
    String message;
    bool saved = false;
    {
        // The inner block ends the busy scope before the old caption and position return and
        // before a failure is reported.
        const TBusyScope busy(*this);
        const auto show = [this](int pct) {
            ProgressBar1->SetPosition(pct);
            Label16->SetCaption(Format("Saving...  %d%%", pct));
        };
        show(0);
        WorkProgress progress;
        progress.OnProgress = [&show](int pct) {
            show(pct);
            Application->ProcessMessages();
        };
        progress.OnYield = [] { Application->ProcessMessages(); };
        // Closing the window during a save sets AbortFlag through FormCloseQuery, handled inside
        // ProcessMessages; the save learns of it here.
        progress.Aborted = [] { return AbortFlag != 0; };
        saved = save(&message, progress);
    }
    Label16->SetCaption(caption);
    ProgressBar1->SetPosition(position);
    // A save cut short by closing the window also returns false, but the user asked for that, so
    // no message follows.
    if (!saved && AbortFlag == 0) ReportFileFailure(message);
}

void TForm5::SavePictureAs(TPictureKind kind) {
    if (!HasPicture(Image1) || !AskPictureName(kind)) return;
    // The name and the picture are both taken before the save starts. Messages run during the
    // save, so the writer works on its own bitmap and not on whatever Image1 holds by then.
    const String fileName = SaveDialog1->FileName;
    const std::unique_ptr<TBitmap> picture = PictureBitmap(Image1);
    // Chosen only after AskPictureName, which may have changed the kind: a save begun from the JPG
    // item can end in the PNG writer.
    const auto save = kind == TPictureKind::Jpeg ? SavePictureJpeg
                      : kind == TPictureKind::Png ? SavePicturePng
                                                  : SavePictureBmp;
    SaveWithProgress([&](String* message, const WorkProgress& progress) {
        return save(*picture, fileName, message, progress);
    });
}

void TForm5::N2DtoJPG1Click(TObject*) { SavePictureAs(TPictureKind::Jpeg); }
void TForm5::N2DtoPNG1Click(TObject*) { SavePictureAs(TPictureKind::Png); }
void TForm5::N2DtoBMP1Click(TObject*) { SavePictureAs(TPictureKind::Bmp); }

void TForm5::Openwith1Click(TObject*) {
    std::error_code ec;
    // The bare name is resolved against the current directory, and the opener gets the full path.
    const String path = std::filesystem::absolute(kPictureFile, ec).string();
    // The flag covers a failed or absent write, the exists test a file removed since then.
    if (!FScratchWritten || ec || !std::filesystem::exists(path, ec)) {
        ReportFileFailure(Format("Cannot open file \"%s\". The picture has not been written yet", kPictureFile));
        return;
    }
    String error;
    if (!ShellOpen(path, &error)) ReportFileFailure(Format("Cannot open file \"%s\". %s", path, error));
}

// Serves both norm1 and normPSItoFile1. It saves the grid PSI itself, not the picture, so it asks
// for no picture first.
void TForm5::norm1Click(TObject*) {
    if (!AskFileName("txt", "Text files (*.txt)|*.txt")) return;
    const String fileName = SaveDialog1->FileName;
    SaveWithProgress([&](String* message, const WorkProgress& progress) {
        return WritePsiTable(fileName, PSI, message, progress);
    });
}

void TForm5::AddtoDATfile1Click(TObject*) {
    String message;
    // The picture is not rebuilt here; the added start is read from the file at the next build
    // that uses it.
    if (!AddHoverStartToDatFile(kDatFileName, &message)) ReportFileFailure(message);
}

void TForm5::ClearDATfile1Click(TObject*) {
    String message;
    if (!ClearDatFile(kDatFileName, &message)) ReportFileFailure(message);
    // Rebuilds the picture so that it no longer shows the cleared starts. This runs after a failed
    // clear too, and Button1Click ignores it while no field is finished.
    Button1->Click();
}
