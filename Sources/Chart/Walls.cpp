// Wall settings, their extent along the plot and the blend or gradient of a side wall.
#include "Sources/Chart/Walls.h"

#include "platform/rtl/Rounding.h"

TCustomChartWall::TCustomChartWall(TCustomTeePanel* panel) : TTeeCustomShape(panel) {}

void TCustomChartWall::DeclareProperties(TPropertyTable<TCustomChartWall>& t) {
    using W = TCustomChartWall;
    // These properties start unpublished; TChartWall publishes them by name, so a name changed
    // here must change there too.
    t.Unpublished();
    t.Bool("AutoHide", &W::FAutoHide, false);
    t.Bool("Dark3D", &W::FDark3D, true);
    t.Int("EndPosition", &W::FEndPosition, 100).Setter(&W::SetEnd);
    t.Int("Size", &W::FSize, 0);
    t.Int("StartPosition", &W::FStartPosition, 0).Setter(&W::SetStart);
    t.Copied("DefaultColor", &W::FDefaultColor);
    t.Copied("DefaultVisible", &W::FDefaultVisible);
}

void TCustomChartWall::InitColor(TColor colour) {
    // Colour and default change together, so a wall's starting colour counts as its default when
    // properties are stored.
    SetColor(colour);
    FDefaultColor = colour;
}

void TCustomChartWall::InitVisible(bool visible) {
    SetVisible(visible);
    FDefaultVisible = visible;
}

// Null without a parent, or when the parent panel has no axes. ShouldDraw tests for that;
// CalcPositions and TryDrawWall need a real chart.
TCustomAxisPanel* TCustomChartWall::Chart() const { return dynamic_cast<TCustomAxisPanel*>(FParent); }

bool TCustomChartWall::ShouldDraw() const {
    const TCustomAxisPanel* chart = Chart();
    return chart && chart->GetView3DWalls() && GetVisible() && !FAutoHide;
}

bool TCustomChartWall::HasVisibleGradient() const {
    // HasGradient comes first so that GetGradient is not called on a wall without one. The cast is
    // needed because that getter is not const.
    return HasGradient() && const_cast<TCustomChartWall*>(this)->GetGradient()->GetVisible();
}

bool TCustomChartWall::ApplyDark3D() const {
    TChartBrush* brush = GetBrush();
    // Shading applies to a plain filled wall only: a clear brush, or one with a loaded image,
    // turns it off even when FDark3D is set.
    const bool image = brush->HasImage() && brush->GetImage()->GetGraphic();
    return brush->GetStyle() != bsClear && !image && FDark3D;
}

void TCustomChartWall::CalcPositions(int& top, int& bottom) const {
    TCustomAxisPanel* chart = Chart();
    const TRect& r = chart->ChartRect;
    // The wall reaches down past the plot by the bottom wall's size, and the end position is a
    // share of that longer height. With plot 0 to 200, bottom wall 10 and end 90, b is 210 - 21 =
    // 189.
    int64_t b = int64_t(r.Bottom) + chart->CalcWallSize(chart->BottomAxis());
    if (FEndPosition != 100) b -= RoundNearest(double(b - r.Top) * (100.0 - FEndPosition) * 0.01);
    int64_t t = r.Top;
    // The start is a share of the plot height without the bottom wall: start 10 on 0 to 200 gives
    // 20.
    if (FStartPosition != 0) t += RoundNearest(double(int64_t(r.Bottom) - t) * FStartPosition * 0.01);
    top = ClampToInt(t);
    bottom = ClampToInt(b);
}

void TCustomChartWall::TryDrawWall(int x, TBlendScope& blend) {
    // An opaque wall without a gradient needs no preparation, and a transparent one gets none. The
    // blend then stays unopened and DoEndBlending returns at once.
    if (GetTransparent() || !(GetTransparency() > 0 || HasVisibleGradient())) return;
    TCustomAxisPanel* chart = Chart();
    TCanvas3D* canvas = chart->Canvas();
    int top = 0, bottom = 0;
    CalcPositions(top, bottom);
    const int depth = chart->Width3D;
    // The corners run round the wall in order: top front, top back, bottom back, bottom front.
    // Another order would cross the polygon's sides.
    const TPoint corners[4] = {canvas->Calculate3DPosition(x, top, 0), canvas->Calculate3DPosition(x, top, depth),
                               canvas->Calculate3DPosition(x, bottom, depth),
                               canvas->Calculate3DPosition(x, bottom, 0)};
    // Opened before the gradient is painted, so that the gradient is blended too.
    if (GetTransparency() > 0) blend.Begin(canvas, RectFromPolygon(corners, 3, 4), GetTransparency());
    if (HasVisibleGradient()) {
        GetGradient()->Draw(canvas, corners);
        canvas->Brush()->SetStyle(bsClear);
    }
}

void TCustomChartWall::DoEndBlending(TBlendScope& blend) {
    TTeeBlend* open = blend.Blend();
    if (!open) return;
    if (HasPicture()) {
        TBackImage* picture = GetPicture();
        // Filters on a picture without a graphic work on the blend's saved image, so they must run
        // before End finishes the blend.
        if (!picture->GetGraphic() && picture->HasFilters() && picture->GetFilters()->Count() > 0 && open->Saved())
            picture->GetFilters()->ApplyTo(open->Saved());
    }
    blend.End();
}

void TChartWall::DeclareProperties(TPropertyTable<TChartWall>& t) {
    using W = TChartWall;
    // Picture and Shadow are left out here; of the walls in this unit, only the back wall
    // publishes them.
    t.Publish("AutoHide");
    t.Publish("Brush");
    // The default is read from each wall's own field, so walls of different starting colours share
    // one declaration.
    t.Publish("Color", clDefault).DefaultIn(&W::FDefaultColor);
    t.Publish("Dark3D");
    t.Publish("EndPosition");
    t.Publish("Gradient");
    t.Publish("Pen");
    t.Publish("Size");
    t.Publish("StartPosition");
    t.Publish("Transparency");
    t.Publish("Transparent");
    t.Publish("Visible").DefaultIn(&W::FDefaultVisible);
}

TChartBackWall::TChartBackWall(TCustomTeePanel* panel) : TChartWall(panel) {
    // Hidden grey shadow, also as the stored defaults.
    GetShadow()->InitValues(clGray, GetShadow()->GetSize());
    GetShadow()->InitVisible(false);
}

void TChartBackWall::DeclareProperties(TPropertyTable<TChartBackWall>& t) {
    // The back wall differs from the shared declaration: its default colour is fixed at silver and
    // it is transparent by default.
    t.Publish("Color", clSilver);
    t.Publish("Picture");
    t.Publish("Shadow");
    t.Publish("Transparent", true);
}

// --- the four walls --------------------------------------------------------------------------

TChartWalls::TChartWalls(TCustomAxisPanel* chart)
    : FChart(chart),
      FBack(std::make_unique<TChartBackWall>(chart)),
      FBottom(std::make_unique<TChartBottomWall>(chart)),
      FLeft(std::make_unique<TChartLeftWall>(chart)),
      FRight(std::make_unique<TChartRightWall>(chart)) {
    // The Init calls set each wall's default as well as its value, so a new chart's wall colours
    // and hidden right wall are not taken for user changes.
    FLeft->InitColor(TColor(0x80FFFF));
    FBottom->InitColor(clWhite);
    FRight->InitColor(clSilver);
    FRight->InitVisible(false);
}

TChartWalls::~TChartWalls() = default;

void TChartWalls::DeclareProperties(TPropertyTable<TChartWalls>& t) {
    using W = TChartWalls;
    t.Unpublished();
    t.Object("Back", &W::FBack);
    t.Object("Bottom", &W::FBottom);
    t.Object("Left", &W::FLeft);
    t.Object("Right", &W::FRight);
}

void TChartWalls::SetSize(int v) {
    // One size for all four walls; each can still be given its own afterwards.
    FLeft->SetSize(v);
    FRight->SetSize(v);
    FBack->SetSize(v);
    FBottom->SetSize(v);
}
