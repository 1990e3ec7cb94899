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

void TChartPen::KeepAsDefaults() {
    FDefaults = {GetColor(), GetMode(), GetStyle(), GetWidth(), FEndStyle, FVisible};
}

// Each setting is stored against the pen's own default: an owner may make its pen grey, dotted
// or hidden, and then a black, solid or visible pen is what must be written.
void TChartPen::Publish(TPublisher<TChartPen>& p) {
    using P = TChartPen;
    p.Color("Color", &P::GetColor, &P::SetColor, clBlack).NoDefault().Stored<P>([](P* pen) {
        return pen->GetColor() != pen->FDefaults.Color;
    });
    p.Enum("Mode", &P::GetMode, &P::SetMode, TPenModeInfo, pmCopy).NoDefault().Stored<P>([](P* pen) {
        return pen->GetMode() != pen->FDefaults.Mode;
    });
    p.Enum("Style", &P::GetStyle, &P::SetStyle, TPenStyleInfo, psSolid).NoDefault().Stored<P>([](P* pen) {
        return pen->GetStyle() != pen->FDefaults.Style;
    });
    p.Int("Width", &P::GetWidth, &P::SetWidth, 1).NoDefault().Stored<P>([](P* pen) {
        return pen->GetWidth() != pen->FDefaults.Width;
    });
    p.Enum("EndStyle", &P::GetEndStyle, &P::SetEndStyle, TPenEndStyleInfo, esRound).NoDefault().Stored<P>([](P* pen) {
        return pen->FEndStyle != pen->FDefaults.EndStyle;
    });
    p.Bool("SmallDots", &P::GetSmallDots, &P::SetSmallDots, false);
    p.Int("SmallSpace", &P::GetSmallSpace, &P::SetSmallSpace, 0);
    p.Bool("Visible", &P::GetVisible, &P::SetVisible, true).NoDefault().Stored<P>([](P* pen) {
        return pen->FVisible != pen->FDefaults.Visible;
    });
}

TChartHiddenPen::TChartHiddenPen(TNotifyEvent onChange) : TChartPen(std::move(onChange)) {
    SetVisible(false);
    KeepAsDefaults();
}

TDottedGrayPen::TDottedGrayPen(TNotifyEvent onChange) : TChartPen(std::move(onChange)) {
    SetColor(clGray);
    SetStyle(psDot);
    KeepAsDefaults();
}

TDarkGrayPen::TDarkGrayPen(TNotifyEvent onChange) : TChartPen(std::move(onChange)) {
    SetColor(clGray);
    KeepAsDefaults();
}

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

void TChartBrush::KeepAsDefaults() {
    FDefaultColor = GetColor();
    FDefaultStyle = GetStyle();
}

void TChartBrush::Publish(TPublisher<TChartBrush>& p) {
    using B = TChartBrush;
    p.Color("BackColor", &B::GetBackColor, &B::SetBackColor, clNone);
    p.Color("Color", &B::GetColor, &B::SetColor, clDefault).NoDefault().Stored<B>([](B* b) {
        return b->GetColor() != b->FDefaultColor;
    });
    p.Object("Image", &B::GetImage);
    p.Enum("Style", &B::GetStyle, &B::SetStyle, TBrushStyleInfo, bsSolid).NoDefault().Stored<B>([](B* b) {
        return b->GetStyle() != b->FDefaultStyle;
    });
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
