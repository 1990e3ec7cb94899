// The anti-alias tool makes its chart draw through the smoothing canvas and filters each
// finished paint; switched off, or drawing into a metafile, the chart draws as it always does.
#include <gtest/gtest.h>

#include <memory>

#include "Sources/Chart.h"
#include "Sources/Series.h"
#include "Sources/TeeAntiAlias.h"
#include "Sources/ZuzAzuvazi.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"
#include "platform/forms/Forms.h"
#include "tests/support/FormChart.h"
#include "tests/support/StreamText.h"

namespace {

class AntiAliasToolTest : public FormChartTest<> {
protected:
    void SetUp() override {
        StartScene({.Form = {320, 240}});
        FillWithZigZag(*this);
        Form->Show();
    }

    // The chart fills its form and shows a zig-zag line: diagonals for the smoothing to work on.
    static void FillWithZigZag(const TFormChart<>& scene) {
        scene.Chart->SetAlign(alClient);
        auto* line = scene.NewSeries<TLineSeries>();
        for (int i = 0; i < 8; ++i) line->AddXY(i, i % 2 ? 3 + i : 1);
    }

    TAntiAliasTool* AddTool() {
        auto* tool = new TAntiAliasTool(Form);
        Chart->Tools()->Add(tool);
        return tool;
    }

    // The chart drawn into its buffer: a copy of the picture.
    std::unique_ptr<TBitmap> Paint(TCustomTeePanel* chart = nullptr) {
        chart = chart ? chart : Chart;
        chart->Draw();
        auto copy = std::make_unique<TBitmap>();
        copy->Assign(dynamic_cast<TTeeCanvas3D*>(chart->Canvas())->Bitmap());
        return copy;
    }

    static bool SamePixels(const TBitmap& a, const TBitmap& b) {
        if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return false;
        for (int y = 0; y < a.GetHeight(); ++y)
            for (int x = 0; x < a.GetWidth(); ++x)
                if (a.PixelColor(x, y) != b.PixelColor(x, y)) return false;
        return true;
    }

};

TEST_F(AntiAliasToolTest, AddingInstallsTheCanvasAndSwitchingOffLeavesItUnsmoothed) {
    const std::unique_ptr<TBitmap> plain = Paint();
    TAntiAliasTool* tool = AddTool();
    ASSERT_NE(tool->Canvas(), nullptr);
    EXPECT_EQ(Chart->Canvas(), tool->Canvas());
    EXPECT_FALSE(SamePixels(*Paint(), *plain));

    tool->SetActive(false);
    EXPECT_EQ(Chart->Canvas(), tool->Canvas());
    EXPECT_EQ(tool->Canvas()->GetAntiAlias(), aaNo);
    EXPECT_FALSE(tool->GetAntiAlias());
    EXPECT_TRUE(SamePixels(*Paint(), *plain));

    tool->SetActive(true);
    EXPECT_TRUE(tool->GetAntiAlias());
    EXPECT_FALSE(SamePixels(*Paint(), *plain));
}

// Drawing into a metafile the smoothing canvas records what the ordinary one records.
TEST_F(AntiAliasToolTest, AMetafileRecordsTheSameWithTheTool) {
    const TRect r{0, 0, 300, 200};
    const std::unique_ptr<TMetafile> plain(Chart->TeeCreateMetafile(true, r));
    AddTool();
    const std::unique_ptr<TMetafile> smooth(Chart->TeeCreateMetafile(true, r));
    EXPECT_GT(plain->RecordCount(), 10);
    EXPECT_EQ(smooth->SaveToBytes(), plain->SaveToBytes());
}

TEST_F(AntiAliasToolTest, FiltersRunOverEveryFinishedPaint) {
    TAntiAliasTool* tool = AddTool();
    const std::unique_ptr<TBitmap> unfiltered = Paint();
    // Without filters the paint is the canvas' own: the same as with a disabled filter.
    tool->GetFilters()->Add(TInvertFilter::StaticClass())->SetEnabled(false);
    EXPECT_TRUE(SamePixels(*Paint(), *unfiltered));

    tool->GetFilters()->Get(0)->SetEnabled(true);
    for (int paint = 0; paint < 2; ++paint) {
        const std::unique_ptr<TBitmap> inverted = Paint();
        for (const TPoint p : {TPoint{2, 2}, TPoint{150, 100}, TPoint{300, 200}})
            EXPECT_EQ(inverted->PixelColor(p.X, p.Y), unfiltered->PixelColor(p.X, p.Y) ^ 0xFFFFFF) << p.X << "," << p.Y;
    }
}

TEST_F(AntiAliasToolTest, FilterItemsAreStreamedOnlyWhenThereAreSome) {
    TAntiAliasTool* tool = AddTool();
    tool->SetName("ChartTool1");
    EXPECT_EQ(ComponentAsText(tool).find("FilterItems"), String::npos);

    tool->GetFilters()->Add(TInvertFilter::StaticClass());
    auto* blur = static_cast<TBlurFilter*>(tool->GetFilters()->Add(TBlurFilter::StaticClass()));
    blur->SetAmount(3);
    blur->SetEnabled(false);
    const String written = ComponentAsText(tool);
    EXPECT_NE(written.find("FilterItems"), String::npos);
    for (bool text : {false, true}) {
        SCOPED_TRACE(text ? "text" : "binary");
        const TFormChart<> other(TFormChartLook{});
        FillWithZigZag(other);
        TChart* chart = other.Chart;
        auto* read = new TAntiAliasTool(other.Form);
        read->SetName("ChartTool1");
        chart->Tools()->Add(read);
        if (text) {
            ReadText(read, written);
        } else {
            TMemoryStream m;
            m.WriteComponent(tool);
            m.SetPosition(0);
            m.ReadComponent(read);
        }
        ASSERT_EQ(read->GetFilters()->Count(), 2);
        EXPECT_EQ(read->GetFilters()->Get(0)->ClassType(), TInvertFilter::StaticClass());
        auto* readBlur = dynamic_cast<TBlurFilter*>(read->GetFilters()->Get(1));
        ASSERT_NE(readBlur, nullptr);
        EXPECT_EQ(readBlur->GetAmount(), 3);
        EXPECT_FALSE(readBlur->GetEnabled());
        EXPECT_EQ(ComponentAsText(read), written);
    }
}

// Destroying the tool leaves the chart its canvas; the chart frees it in the end.
TEST_F(AntiAliasToolTest, TheChartKeepsTheCanvasTheToolInstalled) {
    TAntiAliasTool* tool = AddTool();
    TAntiAliasCanvas* canvas = tool->Canvas();
    tool->Free();
    EXPECT_EQ(Chart->Canvas(), canvas);
    EXPECT_EQ(canvas->Tool, nullptr);
    Paint();

    // A tool never installed frees its own canvas.
    TOwnedPtr<TAntiAliasTool> loose(new TAntiAliasTool(nullptr));
    ASSERT_NE(loose->Canvas(), nullptr);
    loose.reset();

    // The chart gone first, the tool forgets the canvas.
    TAntiAliasTool* second = AddTool();
    second->SetParentChart(nullptr);
    Chart->Free();
    Chart = nullptr;
    EXPECT_EQ(second->Canvas(), nullptr);
    EXPECT_FALSE(second->GetAntiAlias());
}

// A tool moved to another chart leaves the canvas with the chart that draws with it.
TEST_F(AntiAliasToolTest, MovingTheToolGivesTheOtherChartACanvasOfItsOwn) {
    TAntiAliasTool* tool = AddTool();
    TCanvas3D* first = Chart->Canvas();
    const TFormChart<> otherScene(TFormChartLook{});
    FillWithZigZag(otherScene);
    TChart* other = otherScene.Chart;
    tool->SetParentChart(other);
    EXPECT_EQ(Chart->Canvas(), first);
    EXPECT_EQ(other->Canvas(), tool->Canvas());
    EXPECT_NE(other->Canvas(), first);
    EXPECT_EQ(static_cast<TAntiAliasCanvas*>(first)->Tool, nullptr);
    // The other chart frees the tool, then its canvas; this one frees the first canvas.
}

// The unit's start-up (the program's order of the registry is checked with the program's units).
TEST_F(AntiAliasToolTest, StartUpRegistersTheToolItsEditorAndTheCanvasMaker) {
    ASSERT_NE(TeeToolTypes, nullptr);
    EXPECT_GE(TeeToolTypes->IndexOf(TAntiAliasTool::StaticClass()), 0);
    EXPECT_EQ(GetClass("TAntiAliasEditor"), TAntiAliasEditor::StaticClass());
    ASSERT_NE(TeeAntiAliasCanvas, nullptr);
    std::unique_ptr<TTeeCanvas3D> made(TeeAntiAliasCanvas());
    EXPECT_NE(dynamic_cast<TAntiAliasCanvas*>(made.get()), nullptr);
}

}  // namespace
