// The legend title's multi-line layout: height, width, box and text.
#include <algorithm>
#include <cstdlib>

#include "Sources/Chart/Legend.h"
#include "Sources/Rezozed.h"

int TLegendTitle::FrameWidth() {
    return GetPen()->GetVisible() ? GetPen()->GetWidth() : 0;
}

int TLegendTitle::CalcHeight() {
    TCanvas3D* c = FParent->Canvas();
    c->AssignFont(GetFont());
    int h = FText->Count() * c->GetFontHeight();
    if (!GetTransparent()) h += 2 + 2 * FrameWidth();
    TextBlockHeight = h;
    return h;
}

int TLegendTitle::TotalWidth() {
    TCanvas3D* c = FParent->Canvas();
    c->AssignFont(GetFont());
    int widest = 0;
    for (int i = 0; i < FText->Count(); ++i) widest = std::max(widest, c->TextWidth(FText->Get(i)));
    int w = widest + c->TextWidth("W");
    if (!GetTransparent()) {
        w += 2 * FrameWidth();
        if (GetShadow()->GetVisible()) w += GetShadow()->GetHorizSize();
    }
    return w;
}

void TLegendTitle::CalcShapeBounds(const TRect& r) {
    ShapeBounds = TRect{r.Left + 2, r.Top + 2, r.Right - 2, r.Top + 2 + TextBlockHeight};
    if (GetTransparent() || !GetShadow()->GetVisible()) return;
    const int hs = GetShadow()->GetHorizSize();
    if (hs < 1) ShapeBounds.Left += std::abs(hs);
    else ShapeBounds.Right -= hs;
    const int vs = GetShadow()->GetVertSize();
    if (vs < 0) ShapeBounds.Top += std::abs(vs);
}

void TLegendTitle::DrawText() {
    TCanvas3D* c = FParent->Canvas();
    c->AssignFont(GetFont());
    c->SetTextAlign(TA_LEFT);
    c->SetBackMode(cbmTransparent);
    const int h = c->GetFontHeight();
    const int w = c->TextWidth("W");
    const TRect& b = ShapeBounds;
    if (GetTextFormat() == ttfHtml) {
        c->TextOut(b.Left + w / 2, b.Top + 1, FText->GetText(), true);
        return;
    }
    for (int i = 0; i < FText->Count(); ++i) {
        const String& line = FText->Get(i);
        int x = b.Left + w / 2;
        if (FTextAlignment == taRightJustify) x = b.Right - c->TextWidth(line) - w / 2;
        else if (FTextAlignment == taCenter) x = (b.Left + b.Right) / 2 - c->TextWidth(line) / 2;
        c->TextOut(x, b.Top + 1 + h * i, line);
    }
}
