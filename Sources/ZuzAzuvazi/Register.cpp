// The list of filter classes, the unit's start-up and shut-down, and the rotation hook of
// the drawing layer's gradients.
#include <algorithm>
#include <array>
#include <memory>

#include "Sources/ReZadozu/Gradient.h"
#include "Sources/ZuzAzuvazi/Filters.h"

namespace {

constinit int StartUpCount = 0;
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

struct UnitLifetime {
    UnitLifetime() { ZuzAzuvaziStartUp(); }
    ~UnitLifetime() { ZuzAzuvaziShutDown(); }
} Lifetime;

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

TClass TeeFindFilterClass(const String& name) {
    TClass c = FindClass(name);
    if (!c->InheritsFrom(TTeeFilter::StaticClass()))
        throw EReadError(Format("%s is not a picture filter", name));
    return c;
}

void ZuzAzuvaziStartUp() {
    if (StartUpCount++ != 0) return;
    TeeRegisterFilters(StandardFilters());
    TeeGradientRotate = &RotateGradient;
}

void ZuzAzuvaziShutDown() {
    if (StartUpCount == 0 || --StartUpCount != 0) return;
    TeeGradientRotate = nullptr;
    TeeUnRegisterFilters(StandardFilters());
    for (TClass c : StandardFilters()) UnRegisterClass(c);
    FilterClasses.reset();
}
