/*
 * Sends every font change made here through Changed(), including those of the shadow, which is
 * created on first request and owned by the font.
 */
#include "Sources/ReZadozu_Fonts.h"

#include <utility>

TTeeFont::TTeeFont(TNotifyEvent onChange) { OnChange = std::move(onChange); }

TTeeFont::~TTeeFont() = default;

void TTeeFont::SetInterCharSize(int v) {
    if (FInterCharSize == v) return;
    FInterCharSize = v;
    Changed();
}

TTeeShadow* TTeeFont::GetShadow() {
    if (!FShadow) FShadow = std::make_unique<TTeeShadow>([this](TObject*) { Changed(); });
    return FShadow.get();
}
