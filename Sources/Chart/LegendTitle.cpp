// The legend title's multi-line layout: height, width, box and text.
#include <algorithm>

#include "Sources/Chart/Legend.h"
#include "Sources/Rezozed.h"
#include "platform/rtl/Rounding.h"

// The title is measured, boxed and drawn in steps that share TextBlockHeight and ShapeBounds.
// CalcHeight must run before CalcShapeBounds, and that before DrawText. The measuring and text
// methods leave the title's font selected on the canvas, so callers that go on with the legend's
// items have to restore theirs.
int TLegendTitle::FrameWidth() {
    return GetPen()->GetVisible() ? GetPen()->GetWidth() : 0;
}

int TLegendTitle::CalcHeight() {
    if (!FParent) return TextBlockHeight = 0;
    TCanvas3D* c = FParent->Canvas();
    c->AssignFont(GetFont());
    int h = MulSat(FText->Count(), c->GetFontHeight());
    // Two lines of 14 with a frame of 1 give 28 + 4 = 32, while a transparent title stays at 28.
    if (!GetTransparent()) h = AddSat(h, 2 + 2 * int64_t(FrameWidth()));
    TextBlockHeight = h;
    return h;
}

int TLegendTitle::TotalWidth() {
    if (!FParent) return 0;
    TCanvas3D* c = FParent->Canvas();
    c->AssignFont(GetFont());
    int widest = 0;
    for (int i = 0; i < FText->Count(); ++i) widest = std::max(widest, c->TextWidth(FText->Get(i)));
    // The width of one W is the side padding, and DrawText leaves half of it on the side where the
    // text is aligned.
    int w = AddSat(widest, c->TextWidth("W"));
    if (!GetTransparent()) {
        w = AddSat(w, 2 * int64_t(FrameWidth()));
        if (GetShadow()->GetVisible()) w = AddSat(w, GetShadow()->GetHorizSize());
    }
    return w;
}

void TLegendTitle::CalcShapeBounds(const TRect& r) {
    ShapeBounds = TRect{AddSat(r.Left, 2), AddSat(r.Top, 2), SubSat(r.Right, 2), AddSat(r.Top, int64_t(TextBlockHeight) + 2)};
    if (GetTransparent() || !GetShadow()->GetVisible()) return;
    const int hs = GetShadow()->GetHorizSize();
    // A shadow to the left moves the left edge in, one to the right the right edge, so that box
    // and shadow stay inside the legend.
    if (hs < 1) ShapeBounds.Left = AddSat(ShapeBounds.Left, AbsSat(hs));
    else ShapeBounds.Right = SubSat(ShapeBounds.Right, hs);
    const int vs = GetShadow()->GetVertSize();
    if (vs < 0) ShapeBounds.Top = AddSat(ShapeBounds.Top, AbsSat(vs));
}

void TLegendTitle::DrawText() {
    if (!FParent) return;
    TCanvas3D* c = FParent->Canvas();
    c->AssignFont(GetFont());
    c->SetTextAlign(TA_LEFT);
    c->SetBackMode(cbmTransparent);
    const int h = c->GetFontHeight();
    const int w = c->TextWidth("W");
    const TRect& b = ShapeBounds;
    if (GetTextFormat() == ttfHtml) {
        // HTML text goes out in one call, starting at the left whatever the alignment is.
        c->TextOut(AddSat(b.Left, w / 2), AddSat(b.Top, 1), FText->GetText(), true);
        return;
    }
    for (int i = 0; i < FText->Count(); ++i) {
        const String& line = FText->Get(i);
        int x = AddSat(b.Left, w / 2);
        // With Right 200, a line of 60 and a W of 10, the line starts at 135 and ends 5 before the
        // edge.
        if (FTextAlignment == taRightJustify) x = SubSat(b.Right, int64_t(c->TextWidth(line)) + w / 2);
        else if (FTextAlignment == taCenter) x = SubSat(int((int64_t(b.Left) + b.Right) / 2), c->TextWidth(line) / 2);
        c->TextOut(x, AddSat(b.Top, int64_t(h) * i + 1), line);
    }
}
