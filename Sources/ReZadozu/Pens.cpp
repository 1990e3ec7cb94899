#include "Sources/ReZadozu/Pens.h"

#include <utility>

#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Rounding.h"

bool TeeCheckPenWidth = false;
bool IsWindowsNT = true;

TChartPen::TChartPen(TNotifyEvent onChange) { OnChange = std::move(onChange); }

void TChartPen::DeclareProperties(TPropertyTable<TChartPen>& t) {
    t.Enum("EndStyle", &TChartPen::FEndStyle, TPenEndStyleInfo, esRound).DefaultIn(&TChartPen::DefaultEndStyle);
    t.Bool("SmallDots", &TChartPen::FSmallDots, false);
    t.Int("SmallSpace", &TChartPen::FSmallSpace, 0);
    t.Bool("Visible", &TChartPen::FVisible, true).DefaultIn(&TChartPen::DefaultVisible);
}

TDottedGrayPen::TDottedGrayPen(TNotifyEvent onChange) : TChartPen(std::move(onChange)) {
    SetColor(clGray);
    SetStyle(psDot);
}

TDarkGrayPen::TDarkGrayPen(TNotifyEvent onChange) : TChartPen(std::move(onChange)) { SetColor(clGray); }

TChartBrush::TChartBrush(TNotifyEvent onChange) { OnChange = std::move(onChange); }

TChartBrush::~TChartBrush() = default;

void TChartBrush::DeclareProperties(TPropertyTable<TChartBrush>& t) {
    t.Color("BackColor", &TChartBrush::FBackColor, clNone);
    t.Publish("Color", clDefault);
    t.ObjectOnDemand("Image", &TChartBrush::FImage, &TChartBrush::GetImage);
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
    SetOnDemand(FImage, picture, [this] { return GetImage(); });
    Changed();
}

void TChartBrush::Clear() {
    SetStyle(bsClear);
    SetImage(nullptr);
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
