// Title settings, caption and hit test.
#include "Sources/Chart/CaptionText.h"
#include "Sources/Chart/Titles.h"

TChartTitle::TChartTitle(TCustomTeePanel* panel)
    : TTeeCustomShapePosition(panel), FText(std::make_unique<TStringList>()) {
    FText->OnChange = [this](TObject* sender) {
        if (FParent) FParent->CanvasChanged(sender);
    };
    GetFont()->InitColor(clBlue);
}

TChartTitle::~TChartTitle() = default;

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

void TChartTitle::DeclareProperties(TPropertyTable<TChartTitle>& t) {
    using T = TChartTitle;
    t.Bool("AdjustFrame", &T::FAdjustFrame, true);
    t.Enum("Alignment", &T::FAlignment, TAlignmentInfo, taCenter);
    for (const char* name : {"Bevel", "BevelWidth", "Brush", "Color", "Font", "Frame", "Gradient", "Picture", "Shadow",
                             "ShapeStyle"})
        t.Publish(name);
    t.Object("Text", &T::FText);
    t.Publish("TextFormat");
    t.Publish("Transparency");
    t.Publish("Transparent", true);
    t.Int("VertMargin", &T::FVertMargin, 5);
    t.Publish("Visible");
}

TChartFootTitle::TChartFootTitle(TCustomTeePanel* panel) : TChartTitle(panel) {
    FOnTop = false;
    GetFont()->InitColor(clRed);
    GetFont()->InitStyle(TFontStyles{fsItalic});
}
