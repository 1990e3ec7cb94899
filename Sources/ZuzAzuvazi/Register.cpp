// The list of filter classes, the unit's start-up and shut-down, and the rotation hook of
// the drawing layer's gradients.
#include <algorithm>
#include <array>
#include <memory>

#include "Sources/ReZadozu.h"
#include "Sources/ZuzAzuvazi/Filters.h"

namespace {

// Filter classes are kept in a list that exists from the first registration until shut-down, and
// readers get an empty stand-by list outside that time. Start-up fills it with the standard set
// and installs RotateGradient as the hook, which turns just the visible window of a gradient.
std::unique_ptr<std::vector<TClass>> FilterClasses;

const std::array<TClass, 21>& StandardFilters() {
    static const std::array<TClass, 21> list{
        TInvertFilter::StaticClass(),      TGrayScaleFilter::StaticClass(),  TMosaicFilter::StaticClass(),
        TFlipFilter::StaticClass(),        TReverseFilter::StaticClass(),    TBrightnessFilter::StaticClass(),
        TContrastFilter::StaticClass(),    TColorFilter::StaticClass(),      THueLumSatFilter::StaticClass(),
        TBlurFilter::StaticClass(),        TSharpenFilter::StaticClass(),    TGammaCorrectionFilter::StaticClass(),
        TEmbossFilter::StaticClass(),      TSoftenFilter::StaticClass(),     TCropFilter::StaticClass(),
        TResizeFilter::StaticClass(),      TRotateFilter::StaticClass(),     TMirrorFilter::StaticClass(),
        TTileFilter::StaticClass(),        TBevelFilter::StaticClass(),      TZoomFilter::StaticClass()};
    return list;
}

TRect RotateGradient(TCustomTeeGradient* gradient, const TGradientPicture& picture, const TRect& view,
                     TBitmap* bitmap) {
    // A filter without a collection serves purely as a calculator here; its Apply is not called.
    TOwnedPtr<TRotateFilter> rotate(new TRotateFilter(nullptr));
    rotate->SetAngle(gradient->GetAngle());
    // Each step feeds the next: the turned size gives the window, the window gives the source
    // part, and only that part is painted, so no bitmap of the whole gradient is made.
    const TSize turned = rotate->TurnedSize(picture.Width, picture.Height);
    const TRect window = picture.Window(view, turned.cx, turned.cy);
    if (window.IsEmpty()) return {};
    const TRect from = rotate->SourceWindow(picture.Width, picture.Height, window);
    TBitmap source;
    // A window lying wholly outside the picture needs no source pixels; Turn then yields
    // background alone.
    if (!from.IsEmpty()) {
        source.SetSize(from.Width(), from.Height());
        picture.Paint(&source, from);
    }
    rotate->Turn(picture.Width, picture.Height, &source, from, window, bitmap);
    return picture.Place(window, turned.cx, turned.cy);
}

}  // namespace

void TeeRegisterFilters(std::span<const TClass> classes) {
    if (!FilterClasses) FilterClasses = std::make_unique<std::vector<TClass>>();
    for (TClass c : classes) {
        // Null entries and classes already listed are passed over, so repeated registration
        // neither duplicates an entry nor calls RegisterClass again.
        if (!c || std::find(FilterClasses->begin(), FilterClasses->end(), c) != FilterClasses->end()) continue;
        FilterClasses->push_back(c);
        RegisterClass(c);
    }
}

void TeeUnRegisterFilters(std::span<const TClass> classes) {
    if (!FilterClasses) return;
    for (TClass c : classes) std::erase(*FilterClasses, c);
}

const std::vector<TClass>& TeeFilterClasses() {
    static const std::vector<TClass> none;
    // The reference points into the live list, so it must not be used after shut-down has freed
    // it.
    return FilterClasses ? *FilterClasses : none;
}

constinit TUnit ZuzAzuvaziUnit(
    "ZuzAzuvazi",
    [] {
        TeeRegisterFilters(StandardFilters());
        TeeGradientRotate = &RotateGradient;
    },
    [] {
        // The hook goes first, so it is already gone while the classes are being taken down.
        TeeGradientRotate = nullptr;
        TeeUnRegisterFilters(StandardFilters());
        // Only the standard classes leave the stream registry; others registered later just vanish
        // with the list.
        for (TClass c : StandardFilters()) UnRegisterClass(c);
        FilterClasses.reset();
    });
