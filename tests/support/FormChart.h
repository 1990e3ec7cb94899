#pragma once
// A chart of class C on a form of its own: where most chart tests start, as a value in a test or
// as a fixture that starts it in SetUp. The form owns the chart and whatever the test makes with
// the form as owner, and ends with the scene.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

#include "platform/forms/CustomControl.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Fonts.h"

class TChart;  // the usual chart; a test that takes it includes its unit
class TChartSeries;

// A size a look leaves as the platform made it.
inline constexpr TSize KeepSize{-1, -1};

// How a scene starts; an unset option keeps the chart's default.
struct TFormChartLook {
    TSize Form = KeepSize;
    TSize Chart = KeepSize;   // at the form's top left
    bool Shown = false;       // the form is on the screen before the chart goes on it
    bool Bevel = true;        // false: the chart's picture is its drawing alone, without the frame
    std::optional<TColor> Color{};
    std::optional<bool> View3D{};
    bool TestFont = false;    // the fixed-metric test font for as long as the scene lasts
};

// A chart of class C (made with the form as owner and chartArgs) put on form and dressed as look
// says; the form's own part of look is not read.
template <class C, class... A> C* PlaceChart(TForm* form, const TFormChartLook& look, A&&... chartArgs) {
    auto* chart = new C(form, std::forward<A>(chartArgs)...);
    chart->SetParent(form);
    if (look.Chart != KeepSize) chart->SetBounds(0, 0, look.Chart.cx, look.Chart.cy);
    if (!look.Bevel) chart->SetBevelOuter(bvNone);
    if (look.Color) chart->SetColor(*look.Color);
    if (look.View3D) chart->SetView3D(*look.View3D);
    return chart;
}

template <class C = TChart> class TFormChart {
public:
    template <class... A> explicit TFormChart(const TFormChartLook& look, A&&... chartArgs) {
        StartScene(look, std::forward<A>(chartArgs)...);
    }
    TFormChart(const TFormChart&) = delete;
    TFormChart& operator=(const TFormChart&) = delete;
    ~TFormChart() { EndScene(); }

    template <class... A> void StartScene(const TFormChartLook& look, A&&... chartArgs) {
        Application->Initialize();
        if (look.TestFont) Font.emplace();
        OwnedForm.reset(new TForm(nullptr));
        Form = OwnedForm.get();
        if (look.Form != KeepSize) Form->SetBounds(0, 0, look.Form.cx, look.Form.cy);
        if (look.Shown) Form->Show();
        Chart = PlaceChart<C>(Form, look, std::forward<A>(chartArgs)...);
    }
    // Frees the form with all it owns and lets the window system settle; a second call does nothing.
    void EndScene() {
        if (!OwnedForm) return;
        Chart = nullptr;
        Form = nullptr;
        OwnedForm.reset();
        Application->ProcessMessages();
        Font.reset();
    }

    // One drawing pass of the chart into a new bitmap of its size, on white.
    std::unique_ptr<TBitmap> Snapshot() const {
        return std::unique_ptr<TBitmap>(Chart->TeeCreateBitmap(clWhite, Chart->GetRectangle(), pf24bit));
    }
    // A series of the form, in the chart unless told otherwise.
    template <class S = TChartSeries> S* NewSeries(bool inChart = true) const {
        auto* s = new S(Form);
        if (inChart) s->SetParentChart(Chart);
        return s;
    }

protected:
    // Nothing yet: a fixture starts the scene in its SetUp, once what the chart uses is there.
    TFormChart() = default;

private:
    std::optional<TTestFontScope> Font;  // outlives the form
    TOwnedPtr<TForm> OwnedForm;

public:
    TForm* Form = nullptr;
    C* Chart = nullptr;
};

// The scene as a test fixture: SetUp starts it (after what the chart is made with is there), and
// it ends in TearDown, while the fixture's own members are still alive.
template <class C = TChart> class FormChartTest : public ::testing::Test, public TFormChart<C> {
protected:
    void TearDown() override { this->EndScene(); }
};
