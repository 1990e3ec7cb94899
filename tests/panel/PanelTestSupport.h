#pragma once
// Shared set-up of the panel tests: the application started once, a shown form per test,
// and panels that record their drawing passes.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Sources/VezUdivo.h"
#include "platform/forms/Forms.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FormChart.h"

// A panel whose chart is what the test asks for.
class TTestPanel : public TCustomTeePanelExtended {
public:
    explicit TTestPanel(TComponent* owner) : TCustomTeePanelExtended(owner) {}
    int Draws = 0;
    TRect LastBounds;
    std::function<void(TTestPanel*)> OnDraw;
    void InternalDraw(const TRect& bounds) override {
        ++Draws;
        LastBounds = bounds;
        if (OnDraw) OnDraw(this);
    }
    using TCustomTeePanel::CalcChartRect;
};

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application->Initialize();
        Application->MessageBoxLog.clear();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 500, 400);
        Form->SetColor(clYellow);
        Form->Show();
        Application->ProcessMessages();
    }
    void TearDown() override {
        if (Form) Form->Free();
        Application->ProcessMessages();
    }
    // A panel on the form with no frame of its own (no bevel, border or shadow).
    TTestPanel* NewPanel(int width = 400, int height = 250) {
        return PlaceChart<TTestPanel>(Form, {.Chart = {width, height}, .Bevel = false});
    }
    TForm* Form = nullptr;
};

// The panel's chart drawn unbuffered into a new bitmap of the panel's size on white.
inline std::unique_ptr<TBitmap> Snapshot(TCustomTeePanel* panel) {
    return std::unique_ptr<TBitmap>(panel->TeeCreateBitmap(clWhite, panel->GetRectangle(), pf24bit));
}
