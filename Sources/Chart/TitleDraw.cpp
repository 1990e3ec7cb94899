// Laying out and drawing a title, and the room a docked title takes from the chart rectangle.
#include <algorithm>

#include "Sources/Chart/Titles.h"
#include "Sources/Rezozed.h"
#include "platform/rtl/Rounding.h"

int TChartTitle::FrameWidth() {
    int fw = 0;
    TChartPen* frame = GetPen();
    if (frame->GetVisible() && frame->GetColor() != clDefault) fw = frame->GetWidth();
    // A bevel replaces the pen width and is not added to it: pen 1 with bevel 3 gives 3.
    if (GetBevel() != bvNone) fw = GetBevelWidth();
    return fw;
}

void TChartTitle::DrawTitle() {
    if (!GetVisible() || FText->Count() == 0 || !FParent) return;
    TCustomTeePanel* panel = FParent;
    TCanvas3D* canvas = panel->Canvas();
    const bool docked = !GetCustomPosition();
    const int fw = FrameWidth();

    TRect box = ShapeBounds;
    // A docked title starts from the whole chart rectangle. A top title moves down by the frame
    // width first, so the later inflation puts its outer edge back on the rectangle: top 10, frame
    // 2 and 32 pixels of text give 12 to 44, then 10 to 46.
    if (docked) {
        box = panel->ChartRect;
        if (FOnTop) box.Top = AddSat(box.Top, fw);
    }

    // The font must be set before anything is measured, since the line height and text widths
    // below come from the canvas.
    canvas->AssignFont(GetFont());
    canvas->SetTextAlign(TA_LEFT);
    const int fh = canvas->GetFontHeight();
    const int n = FText->Count();
    const int64_t textHeight = int64_t(n) * fh;
    if (docked && !FOnTop) box.Top = SubSat(box.Bottom, textHeight);
    else box.Bottom = AddSat(box.Top, textHeight);
    if (docked) InflateRect(box, fw, fw);

    // The width of one W is the side padding, half of it on each side of the text.
    const int w = canvas->TextWidth("W");
    const bool html = GetTextFormat() == ttfHtml;
    const String whole = html ? FText->GetText() : String();
    auto lineWidth = [&](int i) { return canvas->TextWidth(FText->Get(i)); };
    const int htmlWidth = html ? HtmlTextExtent(canvas, whole).cx : 0;

    if (FAdjustFrame) {
        int widest = 0;
        if (html) widest = htmlWidth;
        else
            for (int i = 0; i < n; ++i) widest = std::max(widest, lineWidth(i));
        const int64_t total = int64_t(widest) + w + fw;
        switch (FAlignment) {
            case taLeftJustify: box.Right = AddSat(box.Left, total); break;
            case taRightJustify: box.Left = SubSat(box.Right, total); break;
            default: {
                // A box placed by hand has no width from the chart, so it first gets one from its
                // left edge. Centring then leaves it in place: left 10 and total 100 give 10 to
                // 110.
                if (!docked) box.Right = AddSat(box.Left, total);
                const int64_t c = (int64_t(box.Left) + box.Right) / 2;
                box.Left = ClampToInt(c - total / 2);
                box.Right = ClampToInt(c + total / 2);
                break;
            }
        }
    }

    // Clicked tests these bounds, so they must be the box as drawn.
    ShapeBounds = box;
    Draw();
    canvas->SetBackMode(cbmTransparent);

    auto xFor = [&](int width) {
        switch (FAlignment) {
            case taLeftJustify: return AddSat(box.Left, w / 2);
            case taRightJustify: return SubSat(box.Right, int64_t(width) + w / 2);
            default: return ClampToInt((int64_t(box.Left) + box.Right) / 2 - width / 2);
        }
    };
    if (html) {
        const int y = FOnTop ? AddSat(box.Top, fw) : SubSat(box.Bottom, int64_t(fh) + fw);
        HtmlTextOut(canvas, xFor(htmlWidth), y, whole);
    } else {
        for (int i = 0; i < n; ++i) {
            // Foot lines are counted up from the bottom. With bottom 302, frame 2 and two lines of
            // 16, the last is at 284 and the first at 268.
            const int64_t y = FOnTop ? int64_t(box.Top) + fw + int64_t(i) * fh
                                     : int64_t(box.Bottom) - fh - (fw + int64_t(n - 1 - i) * fh);
            canvas->TextOut(xFor(lineWidth(i)), ClampToInt(y), FText->Get(i));
        }
    }

    // Comes last, and makes drawing order matter: the next docked title starts from the reduced
    // rectangle. A title placed by hand takes no room.
    if (docked) GiveUpRoom(box, fw, textHeight);
}

void TChartTitle::GiveUpRoom(const TRect& box, int frameWidth, int64_t textHeight) {
    int64_t m = int64_t(FVertMargin) + frameWidth;
    if (!GetTransparent() && GetShadow()->GetVisible()) m += GetShadow()->GetVertSize();
    const TRect& r = FParent->ChartRect;
    if (FOnTop) FParent->SetChartRect(r.Left, int64_t(box.Bottom) + m, r.Right, r.Bottom);
    else FParent->SetChartRect(r.Left, r.Top, r.Right, int64_t(box.Bottom) - m - textHeight);
}
