// Selecting chart pens, brushes and fonts into the platform canvas.
#include "Sources/ReZadozu/Canvas.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Rounding.h"

void TTeeCanvas::AssignVisiblePen(TPen* pen) { AssignVisiblePenColor(pen, pen->GetColor()); }

// Three outcomes, tried in order: an invisible chart pen sets only the clear style and leaves
// colour and width as they were; a visible chart pen on Windows NT goes through TeeSetTeePen
// unless the canvas supports full rotation; any other pen is copied and recoloured.
void TTeeCanvas::AssignVisiblePenColor(TPen* pen, TColor colour) {
    const TColor c = GetMonochrome() ? clBlack : colour;
    TChartPen* chartPen = ChartPenOf(pen);
    if (chartPen && !chartPen->GetVisible()) {
        FPen->SetStyle(psClear);
        return;
    }
    if (chartPen && IsWindowsNT && !GetSupportsFullRotation()) {
        TeeSetTeePen(FPen, chartPen, c, GetHandle());
        return;
    }
    FPen->Assign(pen);
    FPen->SetColor(c);
    // Must follow Assign, as it tests the copied style and width.
    if (TeeCheckPenWidth && FPen->GetStyle() != psSolid && FPen->GetWidth() == 1) FPen->SetWidth(0);
}

void TTeeCanvas::AssignBrush(TChartBrush* brush) { AssignBrush(brush, brush->GetColor(), brush->GetBackColor()); }

void TTeeCanvas::AssignBrush(TChartBrush* brush, TColor colour) { AssignBrush(brush, colour, brush->GetColor()); }

void TTeeCanvas::AssignBrushColor(TChartBrush* brush, TColor colour, TColor backColour) {
    AssignBrush(brush, colour, backColour);
}

void TTeeCanvas::AssignBrush(TChartBrush* brush, TColor colour, TColor backColour) {
    const TColor c = GetMonochrome() ? clWhite : colour;

    TBitmap* pattern = nullptr;
    std::unique_ptr<TBitmap> converted;
    if (brush->HasImage()) {
        if (TGraphic* g = brush->GetImage()->GetGraphic(); g && !g->Empty()) {
            pattern = dynamic_cast<TBitmap*>(g);
            if (!pattern) {
                // converted owns the new bitmap until the method returns; pattern only points to
                // it.
                converted = g->ToBitmap();
                pattern = converted.get();
            }
        }
    }
    // A missing image or an empty graphic falls back to the brush's own bitmap; without that too,
    // the plain brush below applies.
    if (!pattern) pattern = brush->GetBitmap();

    if (pattern) {
        FBrush->SetStyle(bsClear);
        FBrush->SetBitmap(pattern);
        // A two-colour pattern takes the text colour for its set bits, the back colour for the rest.
        FCanvas->SetTextColor(c);
        SetBackMode(cbmOpaque);
        SetBackColor(backColour);
        return;
    }
    FBrush->SetBitmap(nullptr);
    if (FBrush->GetColor() != c) FBrush->SetColor(c);
    if (FBrush->GetStyle() != brush->GetStyle()) FBrush->SetStyle(brush->GetStyle());
    // clNone stands for no back colour, so the gaps of a hatched brush let the background through.
    if (backColour == clNone) {
        SetBackMode(cbmTransparent);
    } else {
        SetBackMode(cbmOpaque);
        SetBackColor(backColour);
    }
}

void TTeeCanvas::AssignFont(TTeeFont* font) {
    font->SetPixelsPerInch(FFont->GetPixelsPerInch());
    FFont->Assign(font);
    // Assign has just brought in the unzoomed size, so repeated calls do not compound the zoom:
    // size 10 at 150 percent gives 15 each time.
    if (FFontZoom != 100.0) FFont->SetSize(RoundNearest(FFont->GetSize() * FFontZoom * 0.01));
    if (GetMonochrome()) FFont->SetColor(clBlack);
    if (FCanvas->GetTextCharacterExtra() != font->GetInterCharSize())
        FCanvas->SetTextCharacterExtra(font->GetInterCharSize());
    FCurrentFont = font;
    font->Canvas = this;
}
