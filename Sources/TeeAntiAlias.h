#pragma once
// Smoothed drawing: the anti-alias canvas, the tool that makes its chart draw through it and
// runs picture filters over each finished paint, and the tool's editor.

#include "Sources/TeeAntiAlias/AntiAliasCanvas.h"
#include "Sources/ZeDovudu.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/Units.h"

class TAntiAliasTool : public TTeeCustomTool {
    WT_CLASS(TAntiAliasTool, TTeeCustomTool)
public:
    explicit TAntiAliasTool(TComponent* owner);
    // The canvas a chart draws with stays with that chart, which frees it; else it goes here.
    ~TAntiAliasTool() override;
    // Filters are published for editors and streamed as "FilterItems", which keeps each
    // item's class.
    static void DeclareProperties(TPropertyTable<TAntiAliasTool>& t);
    void DefineProperties(TFiler* filer) override;

    String GetEditorClass() const override { return "TAntiAliasEditor"; }
    static String Description();
    static String LongDescription();

    // The canvas' mode; the canvas is made on first use and installed in the chart while the
    // tool is active. Switching the tool off leaves the canvas installed, in mode aaNo.
    bool GetAntiAlias() const;
    void SetAntiAlias(bool value);
    void SetActive(bool value) override;
    void SetParentChart(TCustomAxisPanel* chart) override;
    // The enabled filters run over the chart's buffer after each complete paint.
    void ChartEvent(TChartToolEvent event) override;

    TFilterItems* GetFilters() const { return FFilters.get(); }
    void SetFilters(TFilterItems* value) { FFilters->Assign(value); }
    // The buffer of the chart's canvas; nullptr without a chart or when its canvas is no
    // TTeeCanvas3D.
    TBitmap* Bitmap() const;
    // nullptr once the chart that drew with it has freed it.
    TAntiAliasCanvas* Canvas() const { return FCanvas; }

private:
    friend class TAntiAliasCanvas;

    TOwnedPtr<TFilterItems> FFilters;
    TAntiAliasCanvas* FCanvas = nullptr;  // owned until a chart draws with it
    // The chart that owns FCanvas, if any.
    TCustomAxisPanel* FInstalledIn = nullptr;
    TPropertyDefaults<TAntiAliasTool> FDefaults{this};

    void CheckParentCanvas();
    void MakeCanvas();
    // The canvas' destructor: a chart freed it.
    void CanvasGone(TAntiAliasCanvas* canvas);
};

// The tool's editor (the tool given in the form's Tag): the smoothing switch and the filters,
// edited over a picture of the chart drawn without smoothing.
class TAntiAliasEditor : public TForm {
    WT_CLASS(TAntiAliasEditor, TForm)
public:
    explicit TAntiAliasEditor(TComponent* owner);
    TCheckBox* CBAnti;
    TButton* Button1;
    TAntiAliasTool* Tool = nullptr;

protected:
    void DoShow() override;

private:
    void EditFilters();
};

// Its start-up publishes the canvas class to the drawing layer and registers the tool before
// the tools of unit TeeTools; its shut-down undoes that.
extern TUnit TeeAntiAliasUnit;
