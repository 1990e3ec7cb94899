#pragma once
// The concrete picture filters, their registration, and the grey-scale shortcut.

#include <span>

#include "Sources/ReZadozu.h"
#include "platform/rtl/Units.h"

enum TGrayMethod : uint8_t { gmSimple, gmEye, gmEye2 };
inline const TEnumInfo TGrayMethodInfo{"TGrayMethod", {"gmSimple", "gmEye", "gmEye2"}};

enum TMirrorDirection : uint8_t { mdDown, mdUp, mdRight, mdLeft };
inline const TEnumInfo TMirrorDirectionInfo{"TMirrorDirection", {"mdDown", "mdUp", "mdRight", "mdLeft"}};

// Declares the members every concrete filter overrides.
#define WT_FILTER_BODY                                                      \
public:                                                                     \
    using TTeeFilter::Apply;                                                \
    void Apply(TBitmap* bitmap, const TRect& r) override;                   \
    String Description() const override;

class TInvertFilter : public TTeeFilter {
    WT_CLASS(TInvertFilter, TTeeFilter)
    WT_FILTER_BODY
    using TTeeFilter::TTeeFilter;
};

class TGrayScaleFilter : public TTeeFilter {
    WT_CLASS(TGrayScaleFilter, TTeeFilter)
    WT_FILTER_BODY
    using TTeeFilter::TTeeFilter;
    TGrayMethod GetMethod() const { return FMethod; }
    void SetMethod(TGrayMethod v) { FMethod = v; }
    static void DeclareProperties(TPropertyTable<TGrayScaleFilter>& t);
private:
    TGrayMethod FMethod;
    TPropertyDefaults<TGrayScaleFilter> FDefaults{this};
};

// A filter with one signed amount, in percent or absolute units.
class TAmountFilter : public TTeeFilter {
    WT_CLASS(TAmountFilter, TTeeFilter)
public:
    using TTeeFilter::TTeeFilter;
    int GetAmount() const { return FAmount; }
    void SetAmount(int v) { FAmount = v; }
    bool GetPercent() const { return FPercent; }
    void SetPercent(bool v) { FPercent = v; }
    bool GetOnlyPositive() const { return FOnlyPositive; }
    // The range the editor offers for the amount: it follows Percent.
    int ScrollMin() const;
    int ScrollMax() const;
    static void DeclareProperties(TPropertyTable<TAmountFilter>& t);
protected:
    int FAmount;
    bool FPercent;
    bool FOnlyPositive = false;

private:
    TPropertyDefaults<TAmountFilter> FDefaults{this};
};

class TMosaicFilter : public TAmountFilter {
    WT_CLASS(TMosaicFilter, TAmountFilter)
    WT_FILTER_BODY
    explicit TMosaicFilter(TCollection* collection);
    static void DeclareProperties(TPropertyTable<TMosaicFilter>& t);

private:
    TPropertyDefaults<TMosaicFilter> FDefaults{this};
};

class TFlipFilter : public TTeeFilter {
    WT_CLASS(TFlipFilter, TTeeFilter)
    WT_FILTER_BODY
    using TTeeFilter::TTeeFilter;
};

class TReverseFilter : public TTeeFilter {
    WT_CLASS(TReverseFilter, TTeeFilter)
    WT_FILTER_BODY
    using TTeeFilter::TTeeFilter;
};

class TBrightnessFilter : public TAmountFilter {
    WT_CLASS(TBrightnessFilter, TAmountFilter)
    WT_FILTER_BODY
    using TAmountFilter::TAmountFilter;
};

class TContrastFilter : public TAmountFilter {
    WT_CLASS(TContrastFilter, TAmountFilter)
    WT_FILTER_BODY
    using TAmountFilter::TAmountFilter;
};

class TColorFilter : public TTeeFilter {
    WT_CLASS(TColorFilter, TTeeFilter)
    WT_FILTER_BODY
    using TTeeFilter::TTeeFilter;
    int GetRed() const { return FRed; }
    void SetRed(int v) { FRed = v; }
    int GetGreen() const { return FGreen; }
    void SetGreen(int v) { FGreen = v; }
    int GetBlue() const { return FBlue; }
    void SetBlue(int v) { FBlue = v; }
    static void DeclareProperties(TPropertyTable<TColorFilter>& t);
private:
    int FRed;
    int FGreen;
    int FBlue;
    TPropertyDefaults<TColorFilter> FDefaults{this};
};

class THueLumSatFilter : public TTeeFilter {
    WT_CLASS(THueLumSatFilter, TTeeFilter)
    WT_FILTER_BODY
    using TTeeFilter::TTeeFilter;
    int GetHue() const { return FHue; }
    void SetHue(int v) { FHue = v; }
    int GetLuminance() const { return FLuminance; }
    void SetLuminance(int v) { FLuminance = v; }
    int GetSaturation() const { return FSaturation; }
    void SetSaturation(int v) { FSaturation = v; }
    static void DeclareProperties(TPropertyTable<THueLumSatFilter>& t);
private:
    int FHue;
    int FLuminance;
    int FSaturation;
    TPropertyDefaults<THueLumSatFilter> FDefaults{this};
};

class TSharpenFilter : public TConvolveFilter {
    WT_CLASS(TSharpenFilter, TConvolveFilter)
    WT_FILTER_BODY
    using TConvolveFilter::TConvolveFilter;
};

class TGammaCorrectionFilter : public TAmountFilter {
    WT_CLASS(TGammaCorrectionFilter, TAmountFilter)
    WT_FILTER_BODY
    explicit TGammaCorrectionFilter(TCollection* collection);
    static void DeclareProperties(TPropertyTable<TGammaCorrectionFilter>& t);

private:
    TPropertyDefaults<TGammaCorrectionFilter> FDefaults{this};
};

class TEmbossFilter : public TConvolveFilter {
    WT_CLASS(TEmbossFilter, TConvolveFilter)
    WT_FILTER_BODY
    using TConvolveFilter::TConvolveFilter;
};

class TSoftenFilter : public TConvolveFilter {
    WT_CLASS(TSoftenFilter, TConvolveFilter)
    WT_FILTER_BODY
    using TConvolveFilter::TConvolveFilter;
};

// Stretches the whole bitmap to Width x Height (region ignored).
class TResizeFilter : public TTeeFilter {
    WT_CLASS(TResizeFilter, TTeeFilter)
    WT_FILTER_BODY
    using TTeeFilter::TTeeFilter;
    int GetWidth() const { return FWidth; }
    void SetWidth(int v) { FWidth = v; }
    int GetHeight() const { return FHeight; }
    void SetHeight(int v) { FHeight = v; }
    static void DeclareProperties(TPropertyTable<TResizeFilter>& t);
protected:
    int FWidth;
    int FHeight;

private:
    TPropertyDefaults<TResizeFilter> FDefaults{this};
};

// The Width x Height part at (Left, Top) stretched over the whole bitmap, which keeps its size.
class TCropFilter : public TResizeFilter {
    WT_CLASS(TCropFilter, TResizeFilter)
    WT_FILTER_BODY
    using TResizeFilter::TResizeFilter;
    int GetLeft() const { return FLeft; }
    void SetLeft(int v) { FLeft = v; }
    bool GetSmooth() const { return FSmooth; }
    void SetSmooth(bool v) { FSmooth = v; }
    int GetTop() const { return FTop; }
    void SetTop(int v) { FTop = v; }
    static void DeclareProperties(TPropertyTable<TCropFilter>& t);
private:
    int FLeft;
    bool FSmooth;
    int FTop;
    TPropertyDefaults<TCropFilter> FDefaults{this};
};

// Turns the whole bitmap about its centre (region ignored); 90, 180 and 270 exactly.
class TRotateFilter : public TTeeFilter {
    WT_CLASS(TRotateFilter, TTeeFilter)
    WT_FILTER_BODY
    using TTeeFilter::TTeeFilter;
    double GetAngle() const { return FAngle; }
    void SetAngle(double v) { if (v != FAngle) FAngle = v; }
    bool GetAutoSize() const { return FAutoSize; }
    void SetAutoSize(bool v) { FAutoSize = v; }
    TColor GetBackColor() const { return FBackColor; }
    void SetBackColor(TColor v) { FBackColor = v; }
    static void DeclareProperties(TPropertyTable<TRotateFilter>& t);

    // A picture too large to hold whole is turned a window at a time, each pixel as Apply
    // turns it. The size a w x h picture turns into:
    TSize TurnedSize(int w, int h) const;
    // The pixels of the w x h picture that window (of the turned one) shows; empty when none.
    TRect SourceWindow(int w, int h, const TRect& window) const;
    // target becomes window of the turned picture; source holds the picture's pixels of from,
    // which holds SourceWindow(w, h, window).
    void Turn(int w, int h, TBitmap* source, const TRect& from, const TRect& window, TBitmap* target) const;
private:
    double FAngle;
    bool FAutoSize;
    TColor FBackColor;
    TPropertyDefaults<TRotateFilter> FDefaults{this};
};

// Doubles the bitmap with a flipped or reversed copy beside it (region ignored).
class TMirrorFilter : public TTeeFilter {
    WT_CLASS(TMirrorFilter, TTeeFilter)
    WT_FILTER_BODY
    explicit TMirrorFilter(TCollection* collection);
    TMirrorDirection GetDirection() const { return FDirection; }
    void SetDirection(TMirrorDirection v) { FDirection = v; }
    static void DeclareProperties(TPropertyTable<TMirrorFilter>& t);
private:
    TMirrorDirection FDirection;
    TPropertyDefaults<TMirrorFilter> FDefaults{this};
};

class TTileFilter : public TTeeFilter {
    WT_CLASS(TTileFilter, TTeeFilter)
    WT_FILTER_BODY
    using TTeeFilter::TTeeFilter;
    int GetNumCols() const { return FNumCols; }
    void SetNumCols(int v) { FNumCols = v; }
    int GetNumRows() const { return FNumRows; }
    void SetNumRows(int v) { FNumRows = v; }
    static void DeclareProperties(TPropertyTable<TTileFilter>& t);
private:
    int FNumCols;
    int FNumRows;
    TPropertyDefaults<TTileFilter> FDefaults{this};
};

class TBevelFilter : public TTeeFilter {
    WT_CLASS(TBevelFilter, TTeeFilter)
    WT_FILTER_BODY
    using TTeeFilter::TTeeFilter;
    int GetBright() const { return FBright; }
    void SetBright(int v) { FBright = v; }
    int GetSize() const { return FSize; }
    void SetSize(int v) { FSize = v; }
    static void DeclareProperties(TPropertyTable<TBevelFilter>& t);
private:
    int FBright;
    int FSize;
    TPropertyDefaults<TBevelFilter> FDefaults{this};
};

class TZoomFilter : public TTeeFilter {
    WT_CLASS(TZoomFilter, TTeeFilter)
    WT_FILTER_BODY
    explicit TZoomFilter(TCollection* collection);
    double GetPercent() const { return FPercent; }
    void SetPercent(double v) { FPercent = v; }
    bool GetSmooth() const { return FSmooth; }
    void SetSmooth(bool v) { FSmooth = v; }
    static void DeclareProperties(TPropertyTable<TZoomFilter>& t);
private:
    double FPercent;
    bool FSmooth;
    TPropertyDefaults<TZoomFilter> FDefaults{this};
};

#undef WT_FILTER_BODY

// --- registration and unit lifetime -----------------------------------------------------

// Adds the classes not yet listed, and registers them for stream readers.
void TeeRegisterFilters(std::span<const TClass> classes);
// Takes the classes off the list (the stream registration stays).
void TeeUnRegisterFilters(std::span<const TClass> classes);
// The registered filter classes in registration order (empty before start-up).
const std::vector<TClass>& TeeFilterClasses();

// Its start-up registers the 21 filters and sets TeeGradientRotate; its shut-down clears the
// hook, takes the filters out of the stream registry and frees the list.
extern TUnit ZuzAzuvaziUnit;

// Grey scale of the whole bitmap (gmSimple for method 0, gmEye otherwise), then inverted.
void TeeGrayScale(TBitmap* bitmap, bool inverted, int method);
