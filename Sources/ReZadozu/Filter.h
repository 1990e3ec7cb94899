#pragma once
// Picture filters: in-place operations on bitmaps through a table of scan-line
// pointers. A filter is a collection item with an on/off switch and an optional region; a
// filter list runs its items in order, and a picture carries such a list and streams it as
// the extra property "FilterItems" (each item with its class name). The concrete filters and
// their registration are unit ZuzAzuvazi's.

#include <array>
#include <cstdint>
#include <vector>

#include "Sources/ReZadozu/GradientFill.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Filer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphic.h"

// TRGB, one pixel as the bitmap stores it, is the drawing layer's.
static_assert(sizeof(TRGB) == kPixelBytes, "a pixel is one TRGB");

// One pointer per bitmap row, index 0 = top row.
using TRGBArray = std::vector<TRGB*>;

// Fills lines for bitmap (made 24-bit) from two scan-line requests. No rows: an empty table.
void TeeCalcLines(TRGBArray& lines, TBitmap* bitmap);

class TScrollBar;

// Raised by a convolution whose kernel weights sum to zero, before any pixel changes.
class EFilterKernelError : public EInvalidOperation { public: using EInvalidOperation::EInvalidOperation; };

// The part of a bitmap a filter works on. A width or height of 0 means "up to the edge".
class TFilterRegion : public TPersistent {
    WT_CLASS(TFilterRegion, TPersistent)
public:
    TFilterRegion() = default;

    int GetHeight() const { return FHeight; }
    void SetHeight(int v) { FHeight = v; }
    int GetLeft() const { return FLeft; }
    void SetLeft(int v) { FLeft = v; }
    int GetTop() const { return FTop; }
    void SetTop(int v) { FTop = v; }
    int GetWidth() const { return FWidth; }
    void SetWidth(int v) { FWidth = v; }
    TRect GetRectangle() const;
    void SetRectangle(const TRect& r);

    static void DeclareProperties(TPropertyTable<TFilterRegion>& t);

private:
    int FHeight;
    int FLeft;
    int FTop;
    int FWidth;
    TPropertyDefaults<TFilterRegion> FDefaults{this};
};

// How a filter describes its editing controls; each one is bound to a published property
// of the filter by name. Implemented by the filters dialog, which owns the controls.
class IFormCreator {
public:
    virtual ~IFormCreator() = default;
    virtual void AddCheckBox(const String& propName, const String& caption, TNotifyEvent onChange) = 0;
    virtual void AddColor(const String& propName, const String& caption) = 0;
    virtual void AddCombo(const String& propName) = 0;
    virtual void AddInteger(const String& propName, const String& caption, int min, int max) = 0;
    // The bar is the dialog's; a filter may keep it to change its range later, through
    // SetScrollRange (filters do not handle controls themselves).
    virtual TScrollBar* AddScroll(const String& propName, int min, int max) = 0;
    virtual void SetScrollRange(TScrollBar* bar, int min, int max) = 0;
};

class TTeeFilter : public TCollectionItem {
    WT_CLASS(TTeeFilter, TCollectionItem)
public:
    // Joins collection when given; free-standing otherwise.
    explicit TTeeFilter(TCollection* collection);
    ~TTeeFilter() override;

    // The whole bitmap, or the region clipped to the bitmap; an empty rectangle does nothing.
    void Apply(TBitmap* bitmap);
    // r has inclusive right and bottom. The base only builds the scan-line table.
    virtual void Apply(TBitmap* bitmap, const TRect& r);
    // Stores changed and adds the controls the class's table describes.
    virtual void CreateEditor(IFormCreator* creator, TNotifyEvent changed);
    // Display name (a catalogue text in every concrete filter).
    virtual String Description() const;

    // A free-standing filter of filterClass over the whole bitmap.
    static void ApplyTo(TClass filterClass, TBitmap* bitmap);

    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool v) { FEnabled = v; }
    // Created on first read; nullptr frees it, anything else is copied.
    TFilterRegion* GetRegion();
    void SetRegion(TFilterRegion* value);
    bool HasRegion() const { return FRegion != nullptr; }
    // Editors show the region only when true.
    bool GetAllowRegion() const { return FAllowRegion; }

    // Meaningful only during Apply.
    const TRGBArray& Lines() const { return FLines; }
    // The working rectangle Apply(bitmap) hands on, before clipping.
    TRect WorkRect(const TBitmap* bitmap) const;

    static void DeclareProperties(TPropertyTable<TTeeFilter>& t);

protected:
    void CalcLines(TBitmap* bitmap) { TeeCalcLines(FLines, bitmap); }
    // Limits r to the bitmap; false when nothing is left.
    static bool ClipToBitmap(TRect& r, const TBitmap* bitmap);

    bool FAllowRegion = true;
    bool FLinesReady = false;
    TNotifyEvent FChanged;
    TRGBArray FLines;

private:
    bool FEnabled;
    std::unique_ptr<TFilterRegion> FRegion;
    TPropertyDefaults<TTeeFilter> FDefaults{this};
};

// The catalogue name of a filter class (made through a free-standing instance).
String TeeFilterDescription(TClass filterClass);
// A filter class registered for stream readers, by name, for the "FilterItems" reader:
// EClassNotFound when the name is unknown, EReadError when it names something else than a filter.
TClass TeeFindFilterClass(const String& name);

class TFilterItems : public TOwnedCollection {
    WT_CLASS(TFilterItems, TOwnedCollection)
public:
    explicit TFilterItems(TPersistent* owner) : TOwnedCollection(owner, TTeeFilter::StaticClass()) {}
    TTeeFilter* Get(int index) const { return static_cast<TTeeFilter*>(Items(index)); }
    void Put(int index, TTeeFilter* value) { Get(index)->Assign(value); }
    TTeeFilter* Add(TClass filterClass) { return static_cast<TTeeFilter*>(TCollection::Add(filterClass)); }
    // Every enabled filter in order. (Assign, inherited, makes items of the source's classes.)
    void ApplyTo(TBitmap* bitmap);
};

// A picture that shows its graphic through a filter list.
class TTeePicture : public TPicture {
    WT_CLASS(TTeePicture, TPicture)
public:
    TTeePicture();
    ~TTeePicture() override;

    // Created on first read; nullptr frees the list, anything else is copied.
    TFilterItems* GetFilters();
    void SetFilters(TFilterItems* value);
    bool HasFilters() const { return FFilters != nullptr; }
    bool FiltersStored() const;

    // The graphic itself without filters; otherwise a bitmap owned by the picture, redone
    // on every call. nullptr without a graphic.
    TGraphic* Filtered();
    void Repaint();

    void DefineProperties(TFiler* filer) override;
    // The "FilterItems" format: a collection whose items start with their "ItemClass".
    static void ReadFilters(TReader* reader, TFilterItems* items);
    static void WriteFilters(TWriter* writer, TFilterItems* items);

    static void DeclareProperties(TPropertyTable<TTeePicture>& t);

private:
    TOwnedPtr<TFilterItems> FFilters;
    std::unique_ptr<TBitmap> FFiltered;
};

// 3 x 3 convolution; the weight is always 1 / (sum of the kernel).
class TConvolveFilter : public TTeeFilter {
    WT_CLASS(TConvolveFilter, TTeeFilter)
public:
    using TTeeFilter::TTeeFilter;
    using TTeeFilter::Apply;
    // Above-left, above, above-right, left, centre, right, below-left, below, below-right.
    using TKernel = std::array<float, 9>;
    // The outermost ring of the clipped rectangle keeps its pixels.
    void Apply(TBitmap* bitmap, const TRect& r) override;
    const TKernel& GetKernel() const { return FKernel; }
    void SetKernel(const TKernel& k) { FKernel = k; }
    float GetWeight() const { return FWeight; }

protected:
    float FWeight = 1.0f / 9.0f;
    TKernel FKernel{};
};

class TBlurFilter : public TConvolveFilter {
    WT_CLASS(TBlurFilter, TConvolveFilter)
public:
    using TConvolveFilter::TConvolveFilter;
    using TTeeFilter::Apply;
    // Steps passes of the 3 x 3 box with Amount in the centre, each on the previous result.
    void Apply(TBitmap* bitmap, const TRect& r) override;
    String Description() const override;

    int GetAmount() const { return FAmount; }
    void SetAmount(int v) { FAmount = v; }
    int GetSteps() const { return FSteps; }
    void SetSteps(int v) { FSteps = v; }

    static void DeclareProperties(TPropertyTable<TBlurFilter>& t);

private:
    int FAmount;
    int FSteps;
    TPropertyDefaults<TBlurFilter> FDefaults{this};
};
