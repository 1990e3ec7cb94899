// The chart's own file format: its component stream in binary, text or XML form.
#include <vector>

#include "Sources/TeeExport.h"
#include "Sources/Teeconst.h"
#include "Sources/VezUdivo.h"
#include "Sources/ZeDovudu.h"
#include "platform/classes/Filer.h"
#include "platform/rtl/ScopeExit.h"

void SaveTeeToStream(TCustomTeePanel* panel, TStream* stream, bool includeData) {
    // Without a panel the writer would write a component that is not there.
    if (!panel) throw Exception(TeeMsg_ExportPanelNotSet);
    auto* axisPanel = dynamic_cast<TCustomAxisPanel*>(panel);
    std::vector<bool> kept;
    if (axisPanel)
        for (int i = 0; i < axisPanel->SeriesCount(); ++i) {
            TChartSeries* series = axisPanel->GetSeries(i);
            kept.push_back(series->AlwaysSaveData);
            series->AlwaysSaveData = includeData;
        }
    TScopeExit restore([&] {
        for (size_t i = 0; i < kept.size(); ++i) axisPanel->GetSeries(static_cast<int>(i))->AlwaysSaveData = kept[i];
    });
    stream->WriteComponent(panel);
}

void SaveTeeToFile(TCustomTeePanel* panel, const String& fileName, bool includeData) {
    if (!panel) throw Exception(TeeMsg_ExportPanelNotSet);
    TFileStream file(fileName, fmCreate);
    {
        const bool wasVisible = panel->GetVisible();
        // A file opened later shows the chart, however it was hidden while being saved.
        panel->SetVisible(true);
        TScopeExit restore([&] { panel->SetVisible(wasVisible); });
        SaveTeeToStream(panel, &file, includeData);
    }
    file.Commit();
}

void LoadTeeFromStream(TCustomTeePanel*& panel, TStream* stream) { stream->ReadComponent(panel); }

void LoadTeeFromFile(TCustomTeePanel*& panel, const String& fileName) {
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadTeeFromStream(panel, &file);
}

std::unique_ptr<TMemoryStream> TeeNativeStream(TCustomTeePanel* panel, TTeeNativeForm form, bool includeData) {
    auto binary = std::make_unique<TMemoryStream>();
    SaveTeeToStream(panel, binary.get(), includeData);
    if (form == tnfBinary) return binary;
    binary->SetPosition(0);
    auto text = std::make_unique<TMemoryStream>();
    ObjectBinaryToText(binary.get(), text.get());
    // The XML form is made from the text form, the only one the conversion reads.
    if (form == tnfXML) ConvertTextToXML(text.get(), true);
    text->SetPosition(0);
    return text;
}
