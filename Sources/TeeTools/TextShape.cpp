// The framed text box: its settings, its size from the text and its drawing.
#include "Sources/TeeTools/AnnotationTool.h"

#include "platform/rtl/Rounding.h"

void TTeeShapePosition::DeclareProperties(TPropertyTable<TTeeShapePosition>& t) {
    using S = TTeeShapePosition;
    // The names go in alphabetical order, so Left and Top, which need accessors of this class,
    // stand between the loops.
    for (const char* name : {"Bevel", "BevelWidth", "Brush", "Color", "CustomPosition", "Font", "Frame", "Gradient"})
        t.Publish(name);
    t.Int("Left", &S::GetLeft, &S::SetLeft).NoDefault().Stored<S>(&S::LeftStored);
    for (const char* name : {"Picture", "Shadow", "ShapeStyle"}) t.Publish(name);
    t.Int("Top", &S::GetTop, &S::SetTop).NoDefault().Stored<S>(&S::TopStored);
    t.Publish("Transparency").DefaultIn(&S::DefaultTransparency);
    t.Publish("Transparent");
    t.Publish("Visible");
}

// --- the text shape ---------------------------------------------------------------------------------

TTextShape::TTextShape(TCustomTeePanel* owner)
    : TTeeShapePosition(owner), FMargins(std::make_unique<TMargins>(this)) {}

TTextShape::~TTextShape() = default;

void TTextShape::DeclareProperties(TPropertyTable<TTextShape>& t) {
    using S = TTextShape;
    t.Bool("AutoSize", &S::FAutoSize, true).DefaultIn(&S::DefaultAutoSize);
    t.Bool("ClipText", &S::FClipText, true);
    t.NamedInt("Cursor", "TCursor", &S::FCursor, 0).DefaultIn(&S::DefaultCursor);
    t.Object("Margins", &S::FMargins);
    t.Str("Text", &S::FText);
    t.Enum("TextAlignment", &S::FTextAlignment, TAlignmentInfo, taLeftJustify);
}

namespace {
// Half the frame pen's width, rounded up, when the frame shows.
int FramePad(TTeeCustomShape* shape) {
    TChartPen* frame = shape->GetPen();
    // A pen 3 wide gives 2. The sum is made in 64 bits so that adding 1 cannot overflow.
    return frame->GetVisible() ? ClampToInt((int64_t(frame->GetWidth()) + 1) / 2) : 0;
}

}  // namespace

void TTextShape::CalcBounds(TCustomAxisPanel* chart) {
    if (!chart) return;
    // Empty text is measured as one space, so the box keeps the height of a line.
    const String text = FText.empty() ? String(" ") : FText;
    TCanvas3D* canvas = chart->Canvas();
    // The font must be on the canvas before the height and width are measured.
    canvas->AssignFont(GetFont());
    const int fh = canvas->GetFontHeight();
    // Also sets FNumLines, which the height on the next line needs.
    int w = chart->MultiLineTextWidth(text, FNumLines);
    int h = MulSat(FNumLines, fh);
    int64_t pad = FramePad(this);
    // Rounded corners take a percentage of the font height: height 16 and round size 25 add 4.
    if (GetShapeStyle() == fosRoundRectangle) pad += int64_t(fh) * GetRoundSize() / 100;
    w = AddSat(w, pad);
    h = AddSat(h, pad);
    // The margins are worked out from the padded size, and HorizSize and VertSize are read only
    // afterwards.
    FMargins->Calculate(w, h, fh);
    // The box starts at 0,0 and its far edges are size minus 1: a width of 80 with 10 of margins
    // gives Right = 89.
    ShapeBounds = TRect{0, 0, AddSat(w, int64_t(FMargins->HorizSize()) - 1), AddSat(h, int64_t(FMargins->VertSize()) - 1)};
}

void TTextShape::DrawText(TCustomAxisPanel* chart, TRect rect, int xOffset, int numLines) {
    if (!chart) return;
    // The caller's rectangle is relative to the chart, and the canvas needs it moved by the
    // chart's corner.
    OffsetRect(rect, chart->ChartBounds.Left, chart->ChartBounds.Top);
    if (GetVisible()) DrawRectRotated(chart, rect, 0, 0);
    TCanvas3D* canvas = chart->Canvas();
    TClipScope clip;
    if (FClipText) {
        // Set after the shape is drawn, so it limits the text and not the frame.
        canvas->ClipRectangle(rect);
        clip.Hold(canvas);
    }
    canvas->SetBackMode(cbmTransparent);
    int64_t x = 0;
    switch (FTextAlignment) {
    case taLeftJustify:
        canvas->SetTextAlign(TA_LEFT);
        // The margin sizes are used as they stand; CalcBounds computes them, not this method. Left
        // 10, margin 4 and a visible pen of width 1 give x = 15.
        x = int64_t(rect.Left) + FMargins->SizeLeft + (GetPen()->GetVisible() ? GetPen()->GetWidth() : 0);
        break;
    case taRightJustify:
        canvas->SetTextAlign(TA_RIGHT);
        x = int64_t(rect.Right) - FMargins->SizeRight;
        break;
    case taCenter:
        canvas->SetTextAlign(TA_CENTER);
        // The middle of the area between the margins, plus one pixel: edges 10 and 110 with
        // margins of 4 give (14 + 106) / 2 + 1 = 61.
        x = (int64_t(rect.Left) + FMargins->SizeLeft + rect.Right - FMargins->SizeRight) / 2 + 1;
        break;
    }
    canvas->AssignFont(GetFont());
    const int fh = canvas->GetFontHeight();
    String text = ReplaceChar(FText, '\n', '\0');
    // Matches the space that CalcBounds measures for empty text.
    if (text.empty()) text = " ";
    const String separator(1, TeeLineSeparator);
    const bool html = GetTextFormat() == ttfHtml;
    const int left = AddSat(ClampToInt(x), xOffset);
    for (int i = 1; i <= numLines; ++i) {
        const int64_t y = int64_t(rect.Top) + FMargins->SizeTop + int64_t(i - 1) * fh;
        canvas->TextOut(left, ClampToInt(y), TeeExtractField(text, i, separator), html);
    }
}
