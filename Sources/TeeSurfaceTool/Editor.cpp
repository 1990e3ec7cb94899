// The nearest-cell tool's editor page.
#include "Sources/TeeSurfaceTool.h"
#include "Sources/Teeproco.h"
#include "platform/forms/PlaceControl.h"

// Lays out one row per colour (cell, row, column), each with a colour button, a "Default" box and
// a "None" box, and ties them to the nearest-cell tool. The base page finds the tool when the form
// is shown; the buttons are then linked to its properties and the boxes set from its colours.
// FMirroring is shared by all of this: while it is true, a box changed from code does not write a
// colour back to the tool.
TSurfaceNearest::TSurfaceNearest(TComponent* owner) : TSeriesToolEditor(owner) {
    SetClientWidth(281);
    SetClientHeight(143);
    SetPosition(poScreenCenter);
    struct Row {
        const char* caption;
        const char* property;
        void (TSurfaceNearestTool::*set)(TColor);
        TButtonColor** button;
        TCheckBox** byDefault;
        TCheckBox** none;
    };
    // The control pointers are members, so the loops below fill them through this table and the
    // handlers read them back from it.
    const Row rows[] = {
        {"&Cell...", "CellColor", &TSurfaceNearestTool::SetCellColor, &ButtonColor1, &CheckBox1, &CheckBox4},
        {"&Row...", "RowColor", &TSurfaceNearestTool::SetRowColor, &ButtonColor2, &CheckBox2, &CheckBox5},
        {"C&olumn...", "ColumnColor", &TSurfaceNearestTool::SetColumnColor, &ButtonColor3, &CheckBox3, &CheckBox6},
    };
    // Made in the order the focus moves: the buttons, the "Default" boxes, the "None" boxes.
    int top = 48;
    for (const Row& r : rows) {
        *r.button = PlaceControl<TButtonColor>(this, this, 8, top, 75, 25, r.caption);
        top += 32;
    }
    // The slot picks which column of boxes to make. A box 17 high at 52 is centred on its button,
    // 25 high at 48; both step by 32.
    auto addBoxes = [&](int left, const char* caption, TCheckBox** Row::*slot) {
        int y = 52;
        for (const Row& r : rows) {
            *(r.*slot) = PlaceControl<TCheckBox>(this, this, left, y, 80, 17, caption);
            y += 32;
        }
    };
    addBoxes(96, "Default", &Row::byDefault);
    addBoxes(192, "None", &Row::none);
    for (const Row& r : rows) {
        // The handlers capture these copies and not r, because the table is gone once the
        // constructor returns.
        TCheckBox* byDefault = *r.byDefault;
        TButtonColor* button = *r.button;
        auto set = r.set;
        button->OnClick = [this, byDefault](TObject*) {
            // Without the flag, unticking would run the "Default" handler, which sets clDefault
            // over the colour just picked.
            FMirroring = true;
            byDefault->SetChecked(false);
            FMirroring = false;
        };
        byDefault->OnClick = [this, set, button](TObject*) {
            if (FMirroring || !NearestTool()) return;
            (NearestTool()->*set)(clDefault);
            button->Repaint();
        };
        (*r.none)->OnClick = [this, set](TObject*) {
            if (FMirroring || !NearestTool()) return;
            (NearestTool()->*set)(clNone);
        };
    }
    Label1->SetCaption(TeeMsg_GallerySurface);
}

void TSurfaceNearest::DoShow() {
    // Must come first: the base reads Tool from the form's Tag, and NearestTool depends on it.
    TSeriesToolEditor::DoShow();
    TSurfaceNearestTool* tool = NearestTool();
    if (!tool) return;
    // Replaces the base page's list of every series with the surfaces alone.
    FillSeries(CBSeries, TSurfaceSeries::StaticClass(), true);
    ButtonColor1->LinkProperty(tool, "CellColor");
    ButtonColor2->LinkProperty(tool, "RowColor");
    ButtonColor3->LinkProperty(tool, "ColumnColor");
    MirrorColours();
    Label1->SetCaption(TeeMsg_GallerySurface);
}

void TSurfaceNearest::MirrorColours() {
    TSurfaceNearestTool* tool = NearestTool();
    FMirroring = true;
    // The three arrays share the order cell, row, column. A clRed cell leaves both its boxes
    // unticked; clDefault ticks only "Default".
    const TColor colours[] = {tool->GetCellColor(), tool->GetRowColor(), tool->GetColumnColor()};
    TCheckBox* defaults[] = {CheckBox1, CheckBox2, CheckBox3};
    TCheckBox* nones[] = {CheckBox4, CheckBox5, CheckBox6};
    for (int i = 0; i < 3; ++i) {
        defaults[i]->SetChecked(colours[i] == clDefault);
        nones[i]->SetChecked(colours[i] == clNone);
    }
    FMirroring = false;
}
