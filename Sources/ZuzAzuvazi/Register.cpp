// The list of filter classes, the unit's start-up and shut-down, and the rotation hook of
// the drawing layer's gradients.
#include <algorithm>
#include <array>
#include <memory>

#include "Sources/ReZadozu.h"
#include "Sources/ZuzAzuvazi/Filters.h"

namespace {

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

void RotateGradient(TCustomTeeGradient* gradient, TBitmap* bitmap) {
    TOwnedPtr<TRotateFilter> rotate(new TRotateFilter(nullptr));
    rotate->SetAngle(gradient->GetAngle());
    rotate->Apply(bitmap);
}

}  // namespace

void TeeRegisterFilters(std::span<const TClass> classes) {
    if (!FilterClasses) FilterClasses = std::make_unique<std::vector<TClass>>();
    for (TClass c : classes) {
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
    return FilterClasses ? *FilterClasses : none;
}

constinit TUnit ZuzAzuvaziUnit(
    "ZuzAzuvazi",
    [] {
        TeeRegisterFilters(StandardFilters());
        TeeGradientRotate = &RotateGradient;
    },
    [] {
        TeeGradientRotate = nullptr;
        TeeUnRegisterFilters(StandardFilters());
        for (TClass c : StandardFilters()) UnRegisterClass(c);
        FilterClasses.reset();
    });
