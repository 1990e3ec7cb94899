// Title settings, caption and hit test.
#include "Sources/Chart/CaptionText.h"
#include "Sources/Chart/Titles.h"

TChartTitle::TChartTitle(TCustomTeePanel* panel)
    : TTeeCustomShapePosition(panel), FText(std::make_unique<TStringList>()) {
    // Edits made straight to the lines through GetText reach the panel this way. The callback
    // holds this, which is sound because the title owns the list.
    FText->OnChange = [this](TObject* sender) {
        if (FParent) FParent->CanvasChanged(sender);
    };
    // The value and its default are set together, matching the true declared for Transparent
    // below.
    SetTransparent(true);
    DefaultTransparent = true;
    GetFont()->InitColor(clBlue);
}

TChartTitle::~TChartTitle() = default;

void TChartTitle::SetText(TStrings* v) {
    // Copies the lines into the title's own list; v stays with the caller.
    FText->Assign(v);
    Repaint();
}

String TChartTitle::GetCaption() const { return CaptionOf(FText.get()); }

// Needs no Repaint of its own, as a change to the list is reported through OnChange.
void TChartTitle::SetCaption(const String& v) { SetCaptionOf(FText.get(), v); }

// A title without text is not drawn, and its bounds are left from an earlier text or never set.
bool TChartTitle::Clicked(int x, int y) const {
    if (!GetVisible() || FText->Count() == 0) return false;
    // A box without width or height takes no hits.
    if (ShapeBounds.Right <= ShapeBounds.Left || ShapeBounds.Bottom <= ShapeBounds.Top) return false;
    return PointInRect(ShapeBounds, x, y);
}

void TChartTitle::DeclareProperties(TPropertyTable<TChartTitle>& t) {
    using T = TChartTitle;
    t.Bool("AdjustFrame", &T::FAdjustFrame, true);
    t.Enum("Alignment", &T::FAlignment, TAlignmentInfo, taCenter);
    t.Enum("Bevel", &T::GetBevel, &T::SetBevel, TBevelCutInfo, bvNone);
    t.Int("BevelWidth", &T::GetBevelWidth, &T::SetBevelWidth, 2);
    t.Object("Brush", &T::GetBrush);
    t.Color("Color", &T::GetColor, &T::SetColor, clWhite);
    t.Object("Font", &T::GetFont);
    t.Object("Frame", &T::GetFrame);
    // The Has tests decide whether gradient and picture are stored, so a title without them writes
    // neither.
    t.Object("Gradient", &T::GetGradient).Stored<T>(&TTeeCustomShape::HasGradient);
    t.Object("Picture", &T::GetPicture).Stored<T>(&TTeeCustomShape::HasPicture);
    t.Object("Shadow", &T::GetShadow);
    t.Enum("ShapeStyle", &T::GetShapeStyle, &T::SetShapeStyle, TChartObjectShapeStyleInfo, fosRectangle);
    t.Object("Text", &T::FText);
    t.Enum("TextFormat", &T::GetTextFormat, &T::SetTextFormat, TTextFormatInfo, ttfNormal);
    t.Int("Transparency", &T::GetTransparency, &T::SetTransparency, 0);
    t.Bool("Transparent", &T::GetTransparent, &T::SetTransparent, true).Stored<T>(&T::TransparentStored);
    t.Int("VertMargin", &T::FVertMargin, 5);
    t.Bool("Visible", &T::GetVisible, &T::SetVisible, true);
}

TChartFootTitle::TChartFootTitle(TCustomTeePanel* panel) : TChartTitle(panel) {
    // Set in the body because FOnTop belongs to the base class, whose constructor has already
    // docked the title at the top and made its font blue. These lines replace both settings, so
    // they must run after it.
    FOnTop = false;
    GetFont()->InitColor(clRed);
    GetFont()->InitStyle(TFontStyles{fsItalic});
}
