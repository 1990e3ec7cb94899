// The chart's hover text and its menu: copy to the clipboard and the three picture saves.
#include <exception>

#include "Sources/Chart.h"
#include "Sources/TeeBmpOptions.h"
#include "Sources/TeeJPEG.h"
#include "Sources/TeePNG.h"
#include "Sources/TeeSurfaceTool.h"
#include "app/Unit5.h"
#include "app/Unit5_Report.h"
#include "app/core/SurfaceHover.h"
#include "app/output/PictureSaves.h"
#include "platform/rtl/FileUtils.h"

void TForm5::NearestToolSelectCell(TObject*) {
    if (NearestTool->SelectedIndex() == -1) {
        Label1->SetCaption("");
        return;
    }
    double row = -1, col = -1;
    NearestTool->GetRowCol(row, col);
    // The selection may name a point no longer in the series (GetRowCol then gives -1, -1).
    if (row == -1 && col == -1) {
        Label1->SetCaption("");
        return;
    }
    Label1->SetCaption(SurfaceHoverText(row, col));
}

void TForm5::Copy1Click(TObject*) {
    try {
        Chart1->CopyToClipboardMetafile(true);
    } catch (const std::exception& e) {
        ReportFileFailure(Format("Cannot copy the chart to the clipboard. %s", e.what()));
    }
}

void TForm5::SaveChartAs(TPictureKind kind) {
    if (!AskPictureName(kind)) return;
    const String fileName = SaveDialog1->FileName;
    try {
        switch (kind) {
        case TPictureKind::Jpeg:
            TeeSaveToJPEGFile(Chart1, fileName, 0, jpBestQuality, 75, Chart1->GetWidth(), Chart1->GetHeight());
            break;
        case TPictureKind::Png: TeeSaveToPNG(Chart1, fileName, Chart1->GetWidth(), Chart1->GetHeight()); break;
        case TPictureKind::Bmp: TeeSaveToBitmap(Chart1, fileName, Chart1->ChartBounds); break;
        }
    } catch (const EFCreateError& e) {
        // The save's own wording names the file already.
        ReportFileFailure(e.Message);
    } catch (const std::exception& e) {
        ReportFileFailure(CannotCreateFileText(fileName, e.what()));
    }
}

void TForm5::SavetoFileJpg1Click(TObject*) { SaveChartAs(TPictureKind::Jpeg); }
void TForm5::SavetoFilePng1Click(TObject*) { SaveChartAs(TPictureKind::Png); }
void TForm5::SavetoFileBmp1Click(TObject*) { SaveChartAs(TPictureKind::Bmp); }
