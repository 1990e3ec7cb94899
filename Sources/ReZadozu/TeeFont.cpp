// TTeeFont: sub-objects made on first read, copied or freed by Assign, streamed only when
// they differ from a new font's.
#include <utility>

#include "Sources/ReZadozu/Canvas.h"
#include "Sources/ReZadozu/Gradient.h"
#include "Sources/ReZadozu/Filter.h"
#include "platform/rtl/Rounding.h"

TTeeFont::TTeeFont(TNotifyEvent onChange) {
    SetName(GetDefaultFontName);
    if (GetSize() != GetDefaultFontSize) SetSize(GetDefaultFontSize);
    OnChange = std::move(onChange);
}

TTeeFont::~TTeeFont() = default;

void TTeeFont::DeclareProperties(TPropertyTable<TTeeFont>& t) {
    t.Publish("Color", clBlack).DefaultIn(&TTeeFont::FDefaultColor);
    // Against the default size's height: heights between two whole sizes must come back.
    t.Publish("Height").Stored<TTeeFont>([](TTeeFont* f) {
        return f->GetHeight() != -MulDiv(GetDefaultFontSize, f->GetPixelsPerInch(), 72);
    });
    t.Publish("Name").Stored<TTeeFont>([](TTeeFont* f) { return f->GetName() != GetDefaultFontName; });
    t.Publish("Style").DefaultIn(&TTeeFont::FDefaultStyle);
    t.ObjectOnDemand("Gradient", &TTeeFont::FGradient, &TTeeFont::GetGradient);
    t.Int("InterCharSize", &TTeeFont::FInterCharSize, 0);
    t.ObjectOnDemand("OutLine", &TTeeFont::FOutLine, &TTeeFont::GetOutLine);
    t.ObjectOnDemand("Picture", &TTeeFont::FPicture, &TTeeFont::GetPicture);
    t.ObjectOnDemand("Shadow", &TTeeFont::FShadow, &TTeeFont::GetShadow);
}

TTeeFontGradient* TTeeFont::GetGradient() {
    if (!FGradient) FGradient = std::make_unique<TTeeFontGradient>(ChangeHandler());
    return FGradient.get();
}

void TTeeFont::SetGradient(TTeeFontGradient* value) { SetOnDemand(FGradient, value, [this] { return GetGradient(); }); }

TChartHiddenPen* TTeeFont::GetOutLine() {
    if (!FOutLine) {
        // Hooked up after construction, which hides the pen: a first read is no change.
        FOutLine = std::make_unique<TChartHiddenPen>();
        FOutLine->OnChange = ChangeHandler();
    }
    return FOutLine.get();
}

void TTeeFont::SetOutLine(TChartPen* value) { SetOnDemand(FOutLine, value, [this] { return GetOutLine(); }); }

TTeePicture* TTeeFont::GetPicture() {
    if (!FPicture) {
        FPicture = std::make_unique<TTeePicture>();
        FPicture->OnChange = ChangeHandler();
    }
    return FPicture.get();
}

void TTeeFont::SetPicture(TTeePicture* value) { SetOnDemand(FPicture, value, [this] { return GetPicture(); }); }

TTeeShadow* TTeeFont::GetShadow() {
    if (!FShadow) FShadow = std::make_unique<TTeeShadow>(ChangeHandler());
    return FShadow.get();
}

void TTeeFont::SetShadow(TTeeShadow* value) { SetOnDemand(FShadow, value, [this] { return GetShadow(); }); }
