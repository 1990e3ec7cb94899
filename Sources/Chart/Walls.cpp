// Wall settings, their extent along the plot and the blend or gradient of a side wall.
#include "Sources/Chart/Walls.h"

#include "platform/rtl/Rounding.h"

TCustomChartWall::TCustomChartWall(TCustomTeePanel* panel) : TTeeCustomShape(panel) {
    SetColor(clDefault);
    FDefaultColor = clDefault;
}

void TCustomChartWall::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TCustomChartWall*>(source)) {
        FAutoHide = other->FAutoHide;
        FDark3D = other->FDark3D;
        FEndPosition = other->FEndPosition;
        FSize = other->FSize;
        FStartPosition = other->FStartPosition;
        FDefaultColor = other->FDefaultColor;
    }
    TTeeCustomShape::Assign(source);
}

namespace {
template <class V> void SetAndRepaint(TTeeCustomShape* shape, V& field, V v) {
    if (field == v) return;
    field = v;
    shape->Repaint();
}
}  // namespace

void TCustomChartWall::SetAutoHide(bool v) { SetAndRepaint(this, FAutoHide, v); }
void TCustomChartWall::SetDark3D(bool v) { SetAndRepaint(this, FDark3D, v); }
void TCustomChartWall::SetEnd(int v) { SetAndRepaint(this, FEndPosition, v); }
void TCustomChartWall::SetStart(int v) { SetAndRepaint(this, FStartPosition, v); }
void TCustomChartWall::SetSize(int v) { SetAndRepaint(this, FSize, v); }

void TCustomChartWall::InitColor(TColor colour) {
    SetColor(colour);
    FDefaultColor = colour;
}

TCustomAxisPanel* TCustomChartWall::Chart() const { return dynamic_cast<TCustomAxisPanel*>(FParent); }

bool TCustomChartWall::ShouldDraw() const {
    const TCustomAxisPanel* chart = Chart();
    return chart && chart->GetView3DWalls() && GetVisible() && !FAutoHide;
}

bool TCustomChartWall::HasVisibleGradient() const {
    return HasGradient() && const_cast<TCustomChartWall*>(this)->GetGradient()->GetVisible();
}

bool TCustomChartWall::ApplyDark3D() const {
    TChartBrush* brush = GetBrush();
    const bool image = brush->HasImage() && brush->GetImage()->GetGraphic();
    return brush->GetStyle() != bsClear && !image && FDark3D;
}

void TCustomChartWall::CalcPositions(int& top, int& bottom) const {
    TCustomAxisPanel* chart = Chart();
    const TRect& r = chart->ChartRect;
    int64_t b = int64_t(r.Bottom) + chart->CalcWallSize(chart->BottomAxis());
    if (FEndPosition != 100) b -= RoundNearest(double(b - r.Top) * (100 - FEndPosition) * 0.01);
    int64_t t = r.Top;
    if (FStartPosition != 0) t += RoundNearest(double(int64_t(r.Bottom) - t) * FStartPosition * 0.01);
    top = ClampToInt(t);
    bottom = ClampToInt(b);
}

void TCustomChartWall::TryDrawWall(int x, TBlendScope& blend) {
    if (GetTransparent() || !(GetTransparency() > 0 || HasVisibleGradient())) return;
    TCustomAxisPanel* chart = Chart();
    TCanvas3D* canvas = chart->Canvas();
    int top = 0, bottom = 0;
    CalcPositions(top, bottom);
    const int depth = chart->Width3D;
    const TPoint corners[4] = {canvas->Calculate3DPosition(x, top, 0), canvas->Calculate3DPosition(x, top, depth),
                               canvas->Calculate3DPosition(x, bottom, depth),
                               canvas->Calculate3DPosition(x, bottom, 0)};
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
        if (!picture->GetGraphic() && picture->HasFilters() && picture->GetFilters()->Count() > 0 && open->Saved())
            picture->GetFilters()->ApplyTo(open->Saved());
    }
    blend.End();
}

void TChartWall::Publish(TPublisher<TChartWall>& p) {
    p.Bool("AutoHide", &TChartWall::GetAutoHide, &TChartWall::SetAutoHide, false);
    p.Object("Brush", &TChartWall::GetBrush);
    p.Color("Color", &TChartWall::GetColor, &TChartWall::SetColor, clDefault)
        .Stored<TChartWall>(&TChartWall::ColorStored);
    p.Bool("Dark3D", &TChartWall::GetDark3D, &TChartWall::SetDark3D, true);
    p.Int("EndPosition", &TChartWall::GetEndPosition, &TChartWall::SetEnd, 100);
    p.Object("Gradient", &TChartWall::GetGradient).Stored<TChartWall>(&TTeeCustomShape::HasGradient);
    p.Object("Pen", &TChartWall::GetPen);
    p.Int("Size", &TChartWall::GetSize, &TChartWall::SetSize, 0);
    p.Int("StartPosition", &TChartWall::GetStartPosition, &TChartWall::SetStart, 0);
    p.Int("Transparency", &TChartWall::GetTransparency, &TChartWall::SetTransparency, 0);
    p.Bool("Transparent", &TChartWall::GetTransparent, &TChartWall::SetTransparent, false)
        .Stored<TChartWall>(&TChartWall::TransparentStored);
    p.Bool("Visible", &TChartWall::GetVisible, &TChartWall::SetVisible, true);
}

TChartBackWall::TChartBackWall(TCustomTeePanel* panel) : TChartWall(panel) {
    InitColor(clSilver);
    SetTransparent(true);
    DefaultTransparent = true;
    // Hidden grey shadow, also as the stored defaults.
    GetShadow()->InitValues(clGray, GetShadow()->GetSize());
    GetShadow()->InitVisible(false);
}

void TChartBackWall::Publish(TPublisher<TChartBackWall>& p) {
    p.Color("Color", &TChartBackWall::GetColor, &TChartBackWall::SetColor, clSilver)
        .Stored<TChartBackWall>(&TChartBackWall::ColorStored);
    p.Object("Picture", &TChartBackWall::GetPicture).Stored<TChartBackWall>(&TTeeCustomShape::HasPicture);
    p.Object("Shadow", &TChartBackWall::GetShadow);
    p.Bool("Transparent", &TChartBackWall::GetTransparent, &TChartBackWall::SetTransparent, true)
        .Stored<TChartBackWall>(&TChartBackWall::TransparentStored);
}

// --- the four walls --------------------------------------------------------------------------

TChartWalls::TChartWalls(TCustomAxisPanel* chart)
    : FChart(chart),
      FBack(std::make_unique<TChartBackWall>(chart)),
      FBottom(std::make_unique<TChartBottomWall>(chart)),
      FLeft(std::make_unique<TChartLeftWall>(chart)),
      FRight(std::make_unique<TChartRightWall>(chart)) {
    FLeft->InitColor(TColor(0x80FFFF));
    FBottom->InitColor(clWhite);
    FRight->InitColor(clSilver);
    FRight->SetVisible(false);
}

TChartWalls::~TChartWalls() = default;

void TChartWalls::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TChartWalls*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    SetBack(other->Back());
    SetBottom(other->Bottom());
    SetLeft(other->Left());
    SetRight(other->Right());
}

void TChartWalls::SetSize(int v) {
    FLeft->SetSize(v);
    FRight->SetSize(v);
    FBack->SetSize(v);
    FBottom->SetSize(v);
}
