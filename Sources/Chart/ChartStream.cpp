// The chart's published properties and the stream properties it reads and writes itself.
#include "Sources/Chart/CustomChart.h"
#include "Sources/VezUdivo/StreamColor.h"

void TCustomChart::DefineProperties(TFiler* filer) {
    TCustomAxisPanel::DefineProperties(filer);
    // Old streams kept the back wall's colour here; it is read, never written.
    filer->DefineProperty(
        "BackColor",
        [this](TReader* r) { SetBackColor(ReadStreamColor(r)); },
        nullptr, false);
    bool write = FColorPaletteIndex >= 1;
    if (auto* ancestor = dynamic_cast<TCustomChart*>(filer->Ancestor()))
        write = ancestor->FColorPaletteIndex != FColorPaletteIndex;
    filer->DefineProperty(
        "ColorPaletteIndex", [this](TReader* r) { SetColorPaletteIndex(r->ReadInteger()); },
        [this](TWriter* w) { w->WriteInteger(FColorPaletteIndex); }, write);
}

void TChart::Publish(TPublisher<TChart>& p) {
    p.Object("BackWall", &TChart::GetBackWall);
    p.Object("BottomWall", &TChart::GetBottomWall);
    p.Object("Foot", &TChart::GetFoot);
    p.Object("Frame", &TChart::GetFrame);
    p.Object("Legend", &TChart::GetLegend);
    p.Object("LeftWall", &TChart::GetLeftWall);
    p.Object("RightWall", &TChart::GetRightWall);
    p.Enum("ScrollMouseButton", &TChart::GetScrollMouseButton, &TChart::SetScrollMouseButton, TeeMouseButtonInfo,
           mbRight);
    p.Object("SubFoot", &TChart::GetSubFoot);
    p.Object("SubTitle", &TChart::GetSubTitle);
    p.Object("Title", &TChart::GetTitle);
    p.Event("OnAllowScroll");
    p.Event("OnClickAxis");
    p.Event("OnClickBackground");
    p.Event("OnClickLegend");
    p.Event("OnClickSeries");
    p.Event("OnClickTitle");
    p.Event("OnGetLegendPos");
    p.Event("OnGetLegendRect");
    p.Event("OnGetLegendText");
}
