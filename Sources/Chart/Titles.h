#pragma once
// The chart's titles: framed multi-line text boxes docked at the top (title, subtitle) or the
// bottom (foot, subfoot) of the chart rectangle, or placed by hand. A docked title takes its
// height away from the chart rectangle when it is drawn.

#include <memory>

#include "Sources/Chart/ShapePosition.h"
#include "Sources/ZeDovudu.h"

class TChartTitle : public TTeeCustomShapePosition {
    WT_CLASS(TChartTitle, TTeeCustomShapePosition)
public:
    explicit TChartTitle(TCustomTeePanel* panel);
    ~TChartTitle() override;
    static void DeclareProperties(TPropertyTable<TChartTitle>& t);

    // The box is as wide as the text instead of the chart rectangle.
    bool GetAdjustFrame() const { return FAdjustFrame; }
    void SetAdjustFrame(bool v) { SetProperty(FAdjustFrame, v); }
    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment v) { SetProperty(FAlignment, v); }
    TStrings* GetText() const { return FText.get(); }
    void SetText(TStrings* v);
    // Pixels between a docked title and what follows it.
    int GetVertMargin() const { return FVertMargin; }
    void SetVertMargin(int v) { SetProperty(FVertMargin, v); }
    // Docked at the top (false for foot titles).
    bool OnTop() const { return FOnTop; }
    TChartPen* GetFrame() const { return GetPen(); }
    void SetFrame(TChartPen* v) { SetPen(v); }

    // The first line, empty without lines; setting replaces every line.
    String GetCaption() const;
    void SetCaption(const String& v);
    void Clear() { SetCaption(""); }
    TRect GetShapeBounds() const { return ShapeBounds; }
    // Visible and the point inside the box.
    bool Clicked(int x, int y) const;
    bool Clicked(const TPoint& p) const { return Clicked(p.X, p.Y); }
    // Lays the box out, draws it and its lines, and takes a docked title's room from the
    // chart rectangle. Nothing when hidden or without lines.
    void DrawTitle();

protected:
    bool FOnTop = true;

private:
    bool FAdjustFrame;
    TAlignment FAlignment;
    std::unique_ptr<TStringList> FText;
    int FVertMargin;
    TPropertyDefaults<TChartTitle> FDefaults{this};
    // Frame pen width, or the bevel width with a bevel.
    int FrameWidth();
    // A docked title's step of the plot rectangle: the edge moves past its box and margin.
    void GiveUpRoom(const TRect& box, int frameWidth, int64_t textHeight);
};

// Red italic, docked at the bottom.
class TChartFootTitle : public TChartTitle {
    WT_CLASS(TChartFootTitle, TChartTitle)
public:
    explicit TChartFootTitle(TCustomTeePanel* panel);
};
