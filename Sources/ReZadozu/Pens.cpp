/*
 * Gives chart elements pens and brushes that report changes to their owner, and turns a chart pen
 * into the platform pen that draws. The property tables tie streamed settings to default fields
 * held in the objects, and KeepAsDefaults copies the present settings into those fields, so an
 * owner calls it after presetting its pen or brush. At drawing time TeeSetTeePen reads the chart
 * pen and overwrites the platform pen, either with small dots or with a copy that gets the
 * caller's colour and, when wide, caps and joins.
 */
#include "Sources/ReZadozu/Pens.h"

#include <utility>

#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Rounding.h"

bool TeeCheckPenWidth = false;
bool IsWindowsNT = true;

TChartPen::TChartPen(TNotifyEvent onChange) { OnChange = std::move(onChange); }

// Every setting is stored against the pen's own default: an owner may make its pen grey,
// dotted or hidden, and then a black, solid or visible pen is what must be written.
void TChartPen::DeclareProperties(TPropertyTable<TChartPen>& t) {
    using P = TChartPen;
    t.Publish("Color").DefaultIn(&P::DefaultColor);
    t.Publish("Mode").DefaultIn(&P::DefaultMode);
    t.Publish("Style").DefaultIn(&P::DefaultStyle);
    t.Publish("Width").DefaultIn(&P::DefaultWidth);
    t.Enum("EndStyle", &P::FEndStyle, TPenEndStyleInfo, esRound).DefaultIn(&P::DefaultEndStyle);
    t.Bool("SmallDots", &P::FSmallDots, false);
    t.Int("SmallSpace", &P::FSmallSpace, 0);
    t.Bool("Visible", &P::FVisible, true).DefaultIn(&P::DefaultVisible);
}

void TChartPen::KeepAsDefaults() {
    DefaultColor = GetColor();
    DefaultMode = GetMode();
    DefaultStyle = GetStyle();
    DefaultWidth = GetWidth();
    DefaultEndStyle = FEndStyle;
    DefaultVisible = FVisible;
}

void TDottedGrayPen::DeclareProperties(TPropertyTable<TDottedGrayPen>& t) {
    t.Publish("Color", clGray);
    t.Publish("Style", psDot);
}

TChartBrush::TChartBrush(TNotifyEvent onChange) { OnChange = std::move(onChange); }

TChartBrush::~TChartBrush() = default;

void TChartBrush::DeclareProperties(TPropertyTable<TChartBrush>& t) {
    using B = TChartBrush;
    t.Color("BackColor", &B::FBackColor, clNone);
    t.Publish("Color", clDefault).DefaultIn(&B::DefaultColor);
    t.ObjectOnDemand("Image", &B::FImage, &B::GetImage);
    t.Publish("Style").DefaultIn(&B::DefaultStyle);
}

void TChartBrush::KeepAsDefaults() {
    DefaultColor = GetColor();
    DefaultStyle = GetStyle();
}

void TChartBrush::ImageChanged() { Changed(); }

TPicture* TChartBrush::GetImage() {
    if (!FImage) {
        FImage = std::make_unique<TPicture>();
        // The picture reports its own edits here, so changing the image in place also counts as a
        // change of the brush.
        FImage->OnChange = [this](TObject*) { ImageChanged(); };
    }
    return FImage.get();
}

void TChartBrush::SetImage(TPicture* picture) {
    // GetImage serves as the maker, so an image created on this road gets its change handler too.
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
        // With space 3 the pattern is a dash of 0 and a gap of 4, so dots stand 4 pixels apart.
        // The saturating add keeps the largest int from wrapping to a negative gap.
        pen->SetUserStyle({0, AddSat(space, 1)});  // the space is read from streams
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
        // The dots pen is built from scratch, so the raster mode has to be copied before Assign.
        // The chart pen's own style, width and end style play no part on this road.
        dots->SetMode(chartPen->GetMode());
        platformPen->Assign(dots.get());
        return;
    }
    platformPen->Assign(chartPen);
    // Assign brought the chart pen's own colour along; the requested one replaces it on the
    // platform pen only.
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
