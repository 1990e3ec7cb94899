// TTeeFont: sub-objects made on first read, copied or freed by Assign, streamed only when
// they differ from a new font's.
#include <utility>

#include "Sources/ReZadozu/Canvas.h"
#include "Sources/ReZadozu/Gradient.h"
#include "Sources/ReZadozu/Filter.h"

TTeeFont::TTeeFont(TNotifyEvent onChange) {
    SetColor(FDefaultColor);
    if (GetCharset() != DEFAULT_CHARSET) SetCharset(DEFAULT_CHARSET);
    SetName(GetDefaultFontName);
    if (GetSize() != GetDefaultFontSize) SetSize(GetDefaultFontSize);
    OnChange = std::move(onChange);
}

TTeeFont::~TTeeFont() = default;

void TTeeFont::Publish(TPublisher<TTeeFont>& p) {
    RegisterColorIdents();
    p.Int("Charset", &TTeeFont::GetCharset, &TTeeFont::SetCharset, DEFAULT_CHARSET);
    p.Color("Color", &TTeeFont::GetColor, &TTeeFont::SetColor, clBlack)
        .Stored<TTeeFont>([](TTeeFont* f) { return f->GetColor() != f->FDefaultColor; });
    p.Int("Height", &TTeeFont::GetHeight, &TTeeFont::SetHeight)
        .NoDefault()
        .Stored<TTeeFont>([](TTeeFont* f) { return f->GetSize() != GetDefaultFontSize; });
    p.Str("Name", &TTeeFont::GetName, &TTeeFont::SetName)
        .NoDefault()
        .Stored<TTeeFont>([](TTeeFont* f) { return f->GetName() != GetDefaultFontName; });
    p.Set("Style", &TTeeFont::GetStyle, &TTeeFont::SetStyle, TFontStyleInfo, 0)
        .NoDefault()
        .Stored<TTeeFont>([](TTeeFont* f) { return f->GetStyle() != f->FDefaultStyle; });
    // Made on first read: a sub-object never read has nothing to store.
    p.Object("Gradient", &TTeeFont::GetGradient).Stored<TTeeFont>([](TTeeFont* f) { return f->HasGradient(); });
    p.Int("InterCharSize", &TTeeFont::GetInterCharSize, &TTeeFont::SetInterCharSize, 0);
    p.Object("OutLine", &TTeeFont::GetOutLine).Stored<TTeeFont>([](TTeeFont* f) { return f->HasOutLine(); });
    p.Object("Picture", &TTeeFont::GetPicture).Stored<TTeeFont>([](TTeeFont* f) { return f->HasPicture(); });
    p.Object("Shadow", &TTeeFont::GetShadow).Stored<TTeeFont>([](TTeeFont* f) { return f->HasShadow(); });
}

void TTeeFont::Assign(TPersistent* source) {
    if (auto* s = dynamic_cast<TTeeFont*>(source); s && s != this) {
        SetGradient(s->FGradient.get());
        FInterCharSize = s->FInterCharSize;
        SetOutLine(s->FOutLine.get());
        SetShadow(s->FShadow.get());
        SetPicture(s->FPicture.get());
    }
    TFont::Assign(source);
}

void TTeeFont::SetInterCharSize(int v) {
    if (FInterCharSize == v) return;
    FInterCharSize = v;
    Changed();
}

TTeeFontGradient* TTeeFont::GetGradient() {
    if (!FGradient) FGradient = std::make_unique<TTeeFontGradient>(ChangeHandler());
    return FGradient.get();
}

void TTeeFont::SetGradient(TTeeFontGradient* value) {
    if (!value) FGradient.reset();
    else if (value != FGradient.get()) GetGradient()->Assign(value);
}

TChartHiddenPen* TTeeFont::GetOutLine() {
    if (!FOutLine) {
        // Hooked up after construction, which hides the pen: a first read is no change.
        FOutLine = std::make_unique<TChartHiddenPen>();
        FOutLine->OnChange = ChangeHandler();
    }
    return FOutLine.get();
}

void TTeeFont::SetOutLine(TChartPen* value) {
    if (!value) FOutLine.reset();
    else if (value != FOutLine.get()) GetOutLine()->Assign(value);
}

TTeePicture* TTeeFont::GetPicture() {
    if (!FPicture) {
        FPicture = std::make_unique<TTeePicture>();
        FPicture->OnChange = ChangeHandler();
    }
    return FPicture.get();
}

void TTeeFont::SetPicture(TTeePicture* value) {
    if (!value) FPicture.reset();
    else if (value != FPicture.get()) GetPicture()->Assign(value);
}

TTeeShadow* TTeeFont::GetShadow() {
    if (!FShadow) FShadow = std::make_unique<TTeeShadow>(ChangeHandler());
    return FShadow.get();
}

void TTeeFont::SetShadow(TTeeShadow* value) {
    if (!value) FShadow.reset();
    else if (value != FShadow.get()) GetShadow()->Assign(value);
}
