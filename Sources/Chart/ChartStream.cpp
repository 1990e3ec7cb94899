// The chart's published properties and the stream properties it reads and writes itself.
#include "Sources/Chart/CustomChart.h"
#include "Sources/VezUdivo.h"

// Describes to the streaming system what a chart stores. Two properties have hand-written readers
// and writers, while the parts are declared in TCustomChart's table as unpublished and raised to
// published by name in TChart's table, so a part must be declared in the first before the second
// can publish it.
void TCustomChart::DefineProperties(TFiler* filer) {
    TCustomAxisPanel::DefineProperties(filer);
    // Old streams kept the back wall's colour here; it is read, never written.
    filer->DefineProperty(
        "BackColor",
        [this](TReader* r) { SetBackColor(ReadStreamColor(r)); },
        nullptr, false);
    bool write = FColorPaletteIndex >= 1;
    // With an ancestor only a difference counts: an index of 0 over an ancestor's 3 is written,
    // though 0 alone would not be, and 3 over 3 is left out.
    if (auto* ancestor = dynamic_cast<TCustomChart*>(filer->Ancestor()))
        write = ancestor->FColorPaletteIndex != FColorPaletteIndex;
    // Reading goes through the setter, so an index that differs from the current one also applies
    // its palette.
    filer->DefineProperty(
        "ColorPaletteIndex", [this](TReader* r) { SetColorPaletteIndex(r->ReadInteger()); },
        [this](TWriter* w) { w->WriteInteger(FColorPaletteIndex); }, write);
}

void TCustomChart::DeclareProperties(TPropertyTable<TCustomChart>& t) {
    using C = TCustomChart;
    t.Unpublished();
    t.Object("Foot", &C::FFoot);
    t.Object("Legend", &C::FLegend);
    t.Enum("ScrollMouseButton", &C::FScrollMouseButton, TeeMouseButtonInfo, mbRight).Setter(&C::SetScrollMouseButton);
    t.Object("SubFoot", &C::FSubFoot);
    t.Object("SubTitle", &C::FSubTitle);
    t.Object("Title", &C::FTitle);
    // Published wall by wall.
    t.Object("Walls", &C::FWalls);
}

void TChart::DeclareProperties(TPropertyTable<TChart>& t) {
    // The walls appear one by one through their getters, which lead into the same FWalls object
    // that the base table declares as a whole.
    t.Object("BackWall", &TChart::GetBackWall);
    t.Object("BottomWall", &TChart::GetBottomWall);
    t.Publish("Foot");
    t.Object("Frame", &TChart::GetFrame);
    t.Publish("Legend");
    t.Object("LeftWall", &TChart::GetLeftWall);
    t.Object("RightWall", &TChart::GetRightWall);
    t.Publish("ScrollMouseButton");
    t.Publish("SubFoot");
    t.Publish("SubTitle");
    t.Publish("Title");
    t.Event("OnAllowScroll");
    t.Event("OnClickAxis");
    t.Event("OnClickBackground");
    t.Event("OnClickLegend");
    t.Event("OnClickSeries");
    t.Event("OnClickTitle");
    t.Event("OnGetLegendPos");
    t.Event("OnGetLegendRect");
    t.Event("OnGetLegendText");
}
