// Title settings, caption and hit test.
#include "Sources/Chart/CaptionText.h"
#include "Sources/Chart/Titles.h"

TChartTitle::TChartTitle(TCustomTeePanel* panel)
    : TTeeCustomShapePosition(panel), FText(std::make_unique<TStringList>()) {
    FText->OnChange = [this](TObject* sender) {
        if (FParent) FParent->CanvasChanged(sender);
    };
    SetTransparent(true);
    DefaultTransparent = true;
    GetFont()->InitColor(clBlue);
}

TChartTitle::~TChartTitle() = default;

void TChartTitle::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TChartTitle*>(source)) {
        FAdjustFrame = other->FAdjustFrame;
        FAlignment = other->FAlignment;
        FText->Assign(other->FText.get());
        FVertMargin = other->FVertMargin;
    }
    TTeeCustomShapePosition::Assign(source);
}

void TChartTitle::SetAdjustFrame(bool v) {
    if (FAdjustFrame == v) return;
    FAdjustFrame = v;
    Repaint();
}

void TChartTitle::SetAlignment(TAlignment v) {
    if (FAlignment == v) return;
    FAlignment = v;
    Repaint();
}

void TChartTitle::SetVertMargin(int v) {
    if (FVertMargin == v) return;
    FVertMargin = v;
    Repaint();
}

void TChartTitle::SetText(TStrings* v) {
    FText->Assign(v);
    Repaint();
}

String TChartTitle::GetCaption() const { return CaptionOf(FText.get()); }

void TChartTitle::SetCaption(const String& v) { SetCaptionOf(FText.get(), v); }

// A title without text is not drawn, and its bounds are left from an earlier text or never set.
bool TChartTitle::Clicked(int x, int y) const {
    if (!GetVisible() || FText->Count() == 0) return false;
    if (ShapeBounds.Right <= ShapeBounds.Left || ShapeBounds.Bottom <= ShapeBounds.Top) return false;
    return PointInRect(ShapeBounds, x, y);
}

void TChartTitle::Publish(TPublisher<TChartTitle>& p) {
    p.Bool("AdjustFrame", &TChartTitle::GetAdjustFrame, &TChartTitle::SetAdjustFrame, true);
    p.Enum("Alignment", &TChartTitle::GetAlignment, &TChartTitle::SetAlignment, TAlignmentInfo, taCenter);
    p.Enum("Bevel", &TChartTitle::GetBevel, &TChartTitle::SetBevel, TBevelCutInfo, bvNone);
    p.Int("BevelWidth", &TChartTitle::GetBevelWidth, &TChartTitle::SetBevelWidth, 2);
    p.Object("Brush", &TChartTitle::GetBrush);
    p.Color("Color", &TChartTitle::GetColor, &TChartTitle::SetColor, clWhite);
    p.Object("Font", &TChartTitle::GetFont);
    p.Object("Frame", &TChartTitle::GetFrame);
    p.Object("Gradient", &TChartTitle::GetGradient).Stored<TChartTitle>(&TTeeCustomShape::HasGradient);
    p.Object("Picture", &TChartTitle::GetPicture).Stored<TChartTitle>(&TTeeCustomShape::HasPicture);
    p.Object("Shadow", &TChartTitle::GetShadow);
    p.Enum("ShapeStyle", &TChartTitle::GetShapeStyle, &TChartTitle::SetShapeStyle, TChartObjectShapeStyleInfo,
           fosRectangle);
    p.Object("Text", &TChartTitle::GetText);
    p.Enum("TextFormat", &TChartTitle::GetTextFormat, &TChartTitle::SetTextFormat, TTextFormatInfo, ttfNormal);
    p.Int("Transparency", &TChartTitle::GetTransparency, &TChartTitle::SetTransparency, 0);
    p.Bool("Transparent", &TChartTitle::GetTransparent, &TChartTitle::SetTransparent, true)
        .Stored<TChartTitle>(&TChartTitle::TransparentStored);
    p.Int("VertMargin", &TChartTitle::GetVertMargin, &TChartTitle::SetVertMargin, 5);
    p.Bool("Visible", &TChartTitle::GetVisible, &TChartTitle::SetVisible, true);
}

TChartFootTitle::TChartFootTitle(TCustomTeePanel* panel) : TChartTitle(panel) {
    FOnTop = false;
    GetFont()->InitColor(clRed);
    GetFont()->InitStyle(TFontStyles{fsItalic});
}
