#include "Sources/ReZadozu/Pens.h"

#include <utility>

#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Rounding.h"

bool TeeCheckPenWidth = false;
bool IsWindowsNT = true;

TChartPen::TChartPen(TNotifyEvent onChange) { OnChange = std::move(onChange); }

void TChartPen::SetEndStyle(TPenEndStyle v) {
    if (FEndStyle == v) return;
    FEndStyle = v;
    Changed();
}

void TChartPen::SetSmallDots(bool v) {
    if (FSmallDots == v) return;
    FSmallDots = v;
    Changed();
}

void TChartPen::SetSmallSpace(int v) {
    if (FSmallSpace == v) return;
    FSmallSpace = v;
    Changed();
}

void TChartPen::SetVisible(bool v) {
    if (FVisible == v) return;
    FVisible = v;
    Changed();
}

void TChartPen::Assign(TPersistent* source) {
    if (auto* s = dynamic_cast<TChartPen*>(source)) {
        FVisible = s->FVisible;
        FSmallDots = s->FSmallDots;
        FSmallSpace = s->FSmallSpace;
        FEndStyle = s->FEndStyle;
    }
    TPen::Assign(source);
}

void TChartPen::Publish(TPublisher<TChartPen>& p) {
    p.Enum("EndStyle", &TChartPen::GetEndStyle, &TChartPen::SetEndStyle, TPenEndStyleInfo, esRound)
        .Stored<TChartPen>([](TChartPen* pen) { return pen->FEndStyle != pen->DefaultEndStyle; });
    p.Bool("SmallDots", &TChartPen::GetSmallDots, &TChartPen::SetSmallDots, false);
    p.Int("SmallSpace", &TChartPen::GetSmallSpace, &TChartPen::SetSmallSpace, 0);
    // Stored against the pen's own default: an owner may hide its pen by default, and then a
    // visible pen is what must be written.
    p.Bool("Visible", &TChartPen::GetVisible, &TChartPen::SetVisible, true)
        .NoDefault()
        .Stored<TChartPen>([](TChartPen* pen) { return pen->FVisible != pen->DefaultVisible; });
}

TChartHiddenPen::TChartHiddenPen(TNotifyEvent onChange) : TChartPen(std::move(onChange)) {
    DefaultVisible = false;
    SetVisible(false);
}

void TChartHiddenPen::Publish(TPublisher<TChartHiddenPen>& p) {
    p.Bool("Visible", &TChartHiddenPen::GetVisible, &TChartHiddenPen::SetVisible, false)
        .NoDefault()
        .Stored<TChartHiddenPen>([](TChartHiddenPen* pen) { return pen->GetVisible() != pen->DefaultVisible; });
}

TDottedGrayPen::TDottedGrayPen(TNotifyEvent onChange) : TChartPen(std::move(onChange)) {
    SetColor(clGray);
    SetStyle(psDot);
}

TDarkGrayPen::TDarkGrayPen(TNotifyEvent onChange) : TChartPen(std::move(onChange)) { SetColor(clGray); }

TChartBrush::TChartBrush(TNotifyEvent onChange) {
    OnChange = std::move(onChange);
    SetColor(clDefault);
}

TChartBrush::~TChartBrush() = default;

void TChartBrush::SetBackColor(TColor v) {
    if (FBackColor == v) return;
    FBackColor = v;
    Changed();
}

void TChartBrush::ImageChanged() { Changed(); }

TPicture* TChartBrush::GetImage() {
    if (!FImage) {
        FImage = std::make_unique<TPicture>();
        FImage->OnChange = [this](TObject*) { ImageChanged(); };
    }
    return FImage.get();
}

void TChartBrush::SetImage(TPicture* picture) {
    if (picture) GetImage()->Assign(picture);
    else FImage.reset();
    Changed();
}

void TChartBrush::Clear() {
    SetStyle(bsClear);
    SetImage(nullptr);
}

void TChartBrush::Assign(TPersistent* source) {
    if (auto* s = dynamic_cast<TChartBrush*>(source)) {
        SetImage(s->FImage.get());
        FBackColor = s->FBackColor;
    }
    TBrush::Assign(source);
}

void TChartBrush::Publish(TPublisher<TChartBrush>& p) {
    p.Color("BackColor", &TChartBrush::GetBackColor, &TChartBrush::SetBackColor, clNone);
    p.Color("Color", &TChartBrush::GetColor, &TChartBrush::SetColor, clDefault);
    p.Object("Image", &TChartBrush::GetImage);
}

std::unique_ptr<TPen> TeeCreatePenSmallDots(TColor colour, int space) {
    auto pen = std::make_unique<TPen>();
    pen->SetColor(ColorToRGB(colour));
    pen->SetWidth(1);
    if (space >= 1) {
        // A dash of length 0 with round caps is one pixel.
        pen->SetEndCap(pecRound);
        pen->SetUserStyle({0, ClampToInt(int64_t(space) + 1)});  // the space is read from streams
        pen->SetStyle(psUserStyle);
    } else {
        pen->SetStyle(psAlternate);
    }
    return pen;
}

namespace {
void ApplyCheckPenWidth(TPen* pen) {
    if (TeeCheckPenWidth && pen->GetStyle() != psSolid && pen->GetWidth() == 1) pen->SetWidth(0);
}
}  // namespace

void TeeSetTeePen(TPen* platformPen, TChartPen* chartPen, TColor colour, TCanvas* dc) {
    (void)dc;  // the platform canvas takes the raster mode from the pen itself
    if (chartPen->GetSmallDots()) {
        auto dots = TeeCreatePenSmallDots(colour, chartPen->GetSmallSpace());
        dots->SetMode(chartPen->GetMode());
        platformPen->Assign(dots.get());
        return;
    }
    platformPen->Assign(chartPen);
    if (platformPen->GetColor() != colour) platformPen->SetColor(colour);
    if (chartPen->GetWidth() < 2) {
        ApplyCheckPenWidth(platformPen);
        return;
    }
    switch (chartPen->GetEndStyle()) {
        case esRound: platformPen->SetEndCap(pecRound); platformPen->SetJoin(pjRound); break;
        case esSquare: platformPen->SetEndCap(pecSquare); platformPen->SetJoin(pjBevel); break;
        case esFlat: platformPen->SetEndCap(pecFlat); platformPen->SetJoin(pjMiter); break;
    }
}
