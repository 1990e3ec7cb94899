// Per-pixel colour filters: invert, grey scale, brightness, contrast, colour offsets,
// hue/luminance/saturation and gamma; the amount filter base and the grey-scale shortcut.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Sources/Teeconst.h"
#include "Sources/ZuzAzuvazi/Filters.h"
#include "Sources/ZuzAzuvazi/Hls.h"
#include "platform/rtl/Rounding.h"

namespace {

// Calls f with a reference to each pixel, to be changed in place. Right and Bottom are included,
// so r must already be clipped to the bitmap.
template <class F> void EachPixel(const TRGBArray& lines, const TRect& r, F f) {
    for (int y = r.Top; y <= r.Bottom; ++y) {
        TRGB* row = lines[y];
        for (int x = r.Left; x <= r.Right; ++x) f(row[x]);
    }
}

// Takes 64 bits so that a channel plus any int offset is limited only after an exact sum.
uint8_t Clamp255(int64_t v) { return static_cast<uint8_t>(std::clamp<int64_t>(v, 0, 255)); }

}  // namespace

// --- TAmountFilter ---------------------------------------------------------------------

int TAmountFilter::ScrollMin() const { return FOnlyPositive ? 0 : (FPercent ? -100 : -255); }
// Percentages run to 100 and plain amounts to 255, the full span of a channel. These limits shape
// the editor's bar; the filters do not check the amount against them.
int TAmountFilter::ScrollMax() const { return FPercent ? 100 : 255; }

void TAmountFilter::DeclareProperties(TPropertyTable<TAmountFilter>& t) {
    using A = TAmountFilter;
    // Percent changes the range the amount's bar offers.
    t.Int("Amount", &A::FAmount, 5).EditScroll(0, 0).EditRange<A>(&A::ScrollMin, &A::ScrollMax);
    t.Bool("Percent", &A::FPercent, true).EditCheckBox(TeeMsg_Percent);
}

// --- per-pixel filters -------------------------------------------------------------------

void TInvertFilter::Apply(TBitmap* bitmap, const TRect& rect) {
    TTeeFilter::Apply(bitmap, rect);
    TRect r = rect;
    if (FLines.empty() || !ClipToBitmap(r, bitmap)) return;
    // Each channel is mirrored within 0..255, so applying the filter twice restores the picture.
    EachPixel(FLines, r, [](TRGB& p) {
        p.Blue = 255 - p.Blue;
        p.Green = 255 - p.Green;
        p.Red = 255 - p.Red;
    });
}

String TInvertFilter::Description() const { return TeeMsg_Invert; }

void TGrayScaleFilter::Apply(TBitmap* bitmap, const TRect& rect) {
    TTeeFilter::Apply(bitmap, rect);
    TRect r = rect;
    if (FLines.empty() || !ClipToBitmap(r, bitmap)) return;
    auto set = [](TRGB& p, int g) { p.Blue = p.Green = p.Red = static_cast<uint8_t>(g); };
    switch (FMethod) {
    case gmSimple:
        // Whole-number mean, rounded down: 10, 20 and 31 give 20.
        EachPixel(FLines, r, [&](TRGB& p) { set(p, (p.Blue + p.Green + p.Red) / 3); });
        break;
    case gmEye:
        // The weights add up to 1, so white stays 255 and greys keep their level. Pure green
        // becomes 150.
        EachPixel(FLines, r, [&](TRGB& p) { set(p, RoundNearest(0.3 * p.Red + 0.59 * p.Green + 0.11 * p.Blue)); });
        break;
    case gmEye2:
        // Whole-number weights that add up to 32, so the shift by 5 divides by their total. Pure
        // green becomes 127 here, as the fraction is dropped.
        EachPixel(FLines, r, [&](TRGB& p) { set(p, (11 * p.Red + 16 * p.Green + 5 * p.Blue) >> 5); });
        break;
    }
}

String TGrayScaleFilter::Description() const { return TeeMsg_GrayScale; }

void TGrayScaleFilter::DeclareProperties(TPropertyTable<TGrayScaleFilter>& t) {
    t.Enum("Method", &TGrayScaleFilter::FMethod, TGrayMethodInfo, gmSimple).EditCombo();
}

void TBrightnessFilter::Apply(TBitmap* bitmap, const TRect& rect) {
    TTeeFilter::Apply(bitmap, rect);
    TRect r = rect;
    if (FLines.empty() || !ClipToBitmap(r, bitmap) || FAmount == 0) return;
    // A percentage is taken of the full channel span, not of the pixel's own value: 20 percent
    // adds 51 to every channel.
    const int64_t d = FPercent ? RoundNearest(255.0 * static_cast<float>(FAmount * 0.01)) : FAmount;
    EachPixel(FLines, r, [d](TRGB& p) {
        p.Blue = Clamp255(p.Blue + d);
        p.Green = Clamp255(p.Green + d);
        p.Red = Clamp255(p.Red + d);
    });
}

String TBrightnessFilter::Description() const { return TeeMsg_Brightness; }

void TContrastFilter::Apply(TBitmap* bitmap, const TRect& rect) {
    TTeeFilter::Apply(bitmap, rect);
    TRect r = rect;
    if (FLines.empty() || !ClipToBitmap(r, bitmap)) return;
    // Division truncates toward zero, as the platform's div does.
    uint8_t table[256];
    // The result depends only on the channel's value, so 256 entries are worked out once and each
    // pixel is just looked up. Values move away from 128 for a positive amount and towards it for
    // a negative one, while 128 itself stays.
    if (FPercent) {
        const float f = static_cast<float>(FAmount * 0.01);
        // The percentage is taken of the channel value, so bright values move further than dark
        // ones. At 50 percent, 200 becomes 200 + 100 * 72 / 256 = 228, and 100 becomes 100 - 5 =
        // 95.
        for (int c = 0; c < 256; ++c) table[c] = Clamp255(c + RoundNearest64(c * static_cast<double>(f)) * (c - 128) / 256);
    } else {
        // Here the factor is the same for every value: an amount of 50 takes 200 to 214. The
        // product is made in 64 bits so that a large amount cannot overflow.
        for (int c = 0; c < 256; ++c) table[c] = Clamp255(c + int64_t(FAmount) * (c - 128) / 256);
    }
    EachPixel(FLines, r, [&](TRGB& p) {
        p.Blue = table[p.Blue];
        p.Green = table[p.Green];
        p.Red = table[p.Red];
    });
}

String TContrastFilter::Description() const { return TeeMsg_Contrast; }

void TColorFilter::Apply(TBitmap* bitmap, const TRect& rect) {
    TTeeFilter::Apply(bitmap, rect);
    TRect r = rect;
    if (FLines.empty() || !ClipToBitmap(r, bitmap) || (FRed == 0 && FGreen == 0 && FBlue == 0)) return;
    const int64_t dr = FRed, dg = FGreen, db = FBlue;
    EachPixel(FLines, r, [&](TRGB& p) {
        if (dr) p.Red = Clamp255(p.Red + dr);
        if (dg) p.Green = Clamp255(p.Green + dg);
        if (db) p.Blue = Clamp255(p.Blue + db);
    });
}

String TColorFilter::Description() const { return TeeMsg_Color; }

void TColorFilter::DeclareProperties(TPropertyTable<TColorFilter>& t) {
    t.Int("Red", &TColorFilter::FRed, 0).EditScroll(-255, 255);
    t.Int("Green", &TColorFilter::FGreen, 0).EditScroll(-255, 255);
    t.Int("Blue", &TColorFilter::FBlue, 0).EditScroll(-255, 255);
}

void THueLumSatFilter::Apply(TBitmap* bitmap, const TRect& rect) {
    TTeeFilter::Apply(bitmap, rect);
    TRect r = rect;
    // With nothing to shift, the pixels are also spared the trip to HLS and back, which passes
    // through whole numbers.
    if (FLines.empty() || !ClipToBitmap(r, bitmap) || (FHue == 0 && FLuminance == 0 && FSaturation == 0)) return;
    // Only a shifted component is limited to 0..255; one with a zero shift passes on as RGBToHLS
    // gave it. Hue is limited too and does not wrap round: 250 shifted by 20 gives 255.
    auto shift = [](uint16_t v, int64_t d) { return d ? static_cast<uint16_t>(Clamp255(v + d)) : v; };
    EachPixel(FLines, r, [&](TRGB& p) {
        uint16_t h = 0, l = 0, s = 0;
        RGBToHLS(p, h, l, s);
        HLSToRGB(shift(h, FHue), shift(l, FLuminance), shift(s, FSaturation), p);
    });
}

String THueLumSatFilter::Description() const { return TeeMsg_HueLumSat; }

void THueLumSatFilter::DeclareProperties(TPropertyTable<THueLumSatFilter>& t) {
    t.Int("Hue", &THueLumSatFilter::FHue, 0).EditScroll(-255, 255);
    t.Int("Luminance", &THueLumSatFilter::FLuminance, 0).EditScroll(-255, 255);
    t.Int("Saturation", &THueLumSatFilter::FSaturation, 0).EditScroll(-255, 255);
}

TGammaCorrectionFilter::TGammaCorrectionFilter(TCollection* collection) : TAmountFilter(collection) {
    FOnlyPositive = true;
}

void TGammaCorrectionFilter::Apply(TBitmap* bitmap, const TRect& rect) {
    TTeeFilter::Apply(bitmap, rect);
    TRect r = rect;
    if (FLines.empty() || !ClipToBitmap(r, bitmap)) return;
    // The amount is gamma in hundredths with its sign ignored. The lower bound keeps an amount of
    // 0 from dividing by zero below. Converting before abs also covers the lowest int, which has
    // no positive counterpart.
    const double g = std::max(std::abs(static_cast<double>(FAmount)) * 0.01, 0.001);
    uint8_t table[256];
    // Set directly because the logarithm of 0 is not finite.
    table[0] = 0;
    // Raises i / 255 to the power 1 / g. An amount of 50 squares it, so 128 becomes 64; an amount
    // of 200 takes the root, so 64 becomes 128. At 100 nothing changes, and 255 stays 255 at any
    // amount.
    for (int i = 1; i < 256; ++i) table[i] = Clamp255(RoundNearest(255.0 * std::exp(std::log(i / 255.0) / g)));
    EachPixel(FLines, r, [&](TRGB& p) {
        p.Blue = table[p.Blue];
        p.Green = table[p.Green];
        p.Red = table[p.Red];
    });
}

String TGammaCorrectionFilter::Description() const { return TeeMsg_GammaCorrection; }

void TGammaCorrectionFilter::DeclareProperties(TPropertyTable<TGammaCorrectionFilter>& t) {
    // Starts at gamma 0.7, which darkens the middle tones.
    t.Publish("Amount", 70);
}

void TeeGrayScale(TBitmap* bitmap, bool inverted, int method) {
    TOwnedPtr<TGrayScaleFilter> grey(new TGrayScaleFilter(nullptr));
    // Any method other than 0 selects gmEye; gmEye2 cannot be reached from here.
    grey->SetMethod(method == 0 ? gmSimple : gmEye);
    grey->Apply(bitmap);
    // Runs second, on the grey picture, so the result is a grey negative.
    if (inverted) TTeeFilter::ApplyTo(TInvertFilter::StaticClass(), bitmap);
}
