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

void TForm5::SaveChartAs(const String& defaultExt, const String& filter,
                         const std::function<void(const String& fileName)>& save) {
    if (!AskFileName(defaultExt, filter)) return;
    const String fileName = SaveDialog1->FileName;
    try {
        save(fileName);
    } catch (const std::exception& e) {
        ReportFileFailure(Format("Cannot write file \"%s\". %s", fileName, e.what()));
    }
}

void TForm5::SavetoFileJpg1Click(TObject*) {
    SaveChartAs("jpg", "JPG files (*.jpg)|*.jpg", [this](const String& name) {
        TeeSaveToJPEGFile(Chart1, name, 0, jpBestQuality, 75, Chart1->GetWidth(),
                          Chart1->GetHeight());
    });
}

void TForm5::SavetoFilePng1Click(TObject*) {
    SaveChartAs("png", "PNG files (*.png)|*.png",
                [this](const String& name) { TeeSaveToPNG(Chart1, name, Chart1->GetWidth(), Chart1->GetHeight()); });
}

void TForm5::SavetoFileBmp1Click(TObject*) {
    SaveChartAs("bmp", "BMP files (*.bmp)|*.bmp",
                [this](const String& name) { TeeSaveToBitmap(Chart1, name, Chart1->ChartBounds); });
}
