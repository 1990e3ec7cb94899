// The tool series page, the text editor and the nearest-cell tool's page, driven as a user
// drives them.
#include <memory>

#include "Sources/Chart.h"
#include "Sources/TeePoin3.h"
#include "Sources/TeeStringsEditor.h"
#include "Sources/TeeSurfa.h"
#include "Sources/TeeSurfaceTool.h"
#include "tests/editors/EditorsTestSupport.h"

namespace {

// Fixture for the pages that edit a series tool. The chart starts with one point series, "path",
// and a tool on that chart with no series chosen; a test adds surfaces and sets up the tool before
// calling Page, because its checks read the controls as they stand right after Show. Everything is
// created with Owner, which the base class frees in TearDown, so nothing is deleted here.
class ToolPageTest : public EditorsTest {
protected:
    void SetUp() override {
        // Must come first: it creates the Owner form that all objects below are given.
        EditorsTest::SetUp();
        Chart = PlaceChart<TChart>(Owner, {});
        Points = new TPoint3DSeries(Owner);
        Points->SetTitle("path");
        Points->SetParentChart(Chart);
        Tool = new TSurfaceNearestTool(Owner);
        Tool->SetParentChart(Chart);
    }
    // The title is the text the combos list, and the order of the calls is the order in which the
    // surfaces appear there.
    TSurfaceSeries* AddSurface(const String& title) {
        auto* s = new TSurfaceSeries(Owner);
        s->SetTitle(title);
        s->SetParentChart(Chart);
        return s;
    }
    // The page of the tool, shown as a tool editor shows it.
    template <class F> F* Page() {
        auto* page = new F(Owner);
        page->AfterConstruction();
        // The page learns its tool only from this tag, a pointer stored as an integer, so it is
        // set before Show.
        page->SetTag(reinterpret_cast<intptr_t>(Tool));
        page->Show();
        return page;
    }
    TChart* Chart = nullptr;
    TPoint3DSeries* Points = nullptr;
    TSurfaceNearestTool* Tool = nullptr;
};

TEST_F(ToolPageTest, SeriesComboListsNoneFirstThenTheChartsSeries) {
    TSurfaceSeries* surface = AddSurface("psi");
    Tool->SetSeries(surface);
    auto* page = Page<TSeriesToolEditor>();
    TComboFlat* combo = page->CBSeries;
    // "(none)", then "path" from SetUp, then "psi": 1 + 2 series = 3.
    ASSERT_EQ(combo->Items().Count(), 3);
    EXPECT_EQ(combo->Items().Strings(0), "(none)");
    EXPECT_EQ(combo->Items().Objects(0), nullptr);
    EXPECT_EQ(combo->Items().Strings(1), "path");
    EXPECT_EQ(combo->SelectedObject(), surface);
    EXPECT_TRUE(combo->GetEnabled());
    // Choosing "(none)" leaves the tool without a series.
    combo->SetItemIndex(0);
    // Called by hand, so the check does not depend on whether setting the index from code fires
    // the handler.
    combo->OnChange(combo);
    EXPECT_EQ(Tool->GetSeries(), nullptr);
}

TEST_F(ToolPageTest, FillSeriesOfAnAbsentClassLeavesTheComboEmptyAndDisabled) {
    auto* page = Page<TSeriesToolEditor>();
    // The chart holds only the point series here, so the class filter matches nothing. The entries
    // the page listed when shown must go too, "(none)" included.
    page->FillSeries(page->CBSeries, TSurfaceSeries::StaticClass(), true);
    EXPECT_EQ(page->CBSeries->Items().Count(), 0);
    EXPECT_FALSE(page->CBSeries->GetEnabled());
    EXPECT_EQ(page->CBSeries->SelectedObject(), nullptr);
}

// The nearest-cell page lists only surfaces and shows each colour's boxes as the tool has it.
TEST_F(ToolPageTest, NearestPageMirrorsTheColours) {
    TSurfaceSeries* surface = AddSurface("psi");
    AddSurface("second");
    Tool->SetSeries(surface);
    Tool->SetCellColor(clDefault);
    Tool->SetRowColor(clNone);
    auto* page = Page<TSurfaceNearest>();
    // Three series are on the chart, but "path" is not a surface, and this page has no "(none)"
    // entry: 2 remain, with "psi" at index 0.
    ASSERT_EQ(page->CBSeries->Items().Count(), 2);
    EXPECT_EQ(page->CBSeries->Items().Strings(0), "psi");
    EXPECT_EQ(page->CBSeries->SelectedObject(), surface);
    EXPECT_EQ(page->Label1->GetCaption(), "Surface");
    // CheckBox1 is ticked by the cell's clDefault and CheckBox5 by the row's clNone. The column
    // keeps the tool's initial clGreen, so neither of its boxes is ticked.
    const struct {
        TCheckBox* box;
        bool checked;
    } boxes[] = {{page->CheckBox1, true},  {page->CheckBox2, false}, {page->CheckBox3, false},
                 {page->CheckBox4, false}, {page->CheckBox5, true},  {page->CheckBox6, false}};
    for (const auto& b : boxes) EXPECT_EQ(b.box->GetChecked(), b.checked) << b.box->GetCaption();
    // Showing the page changed no colour.
    EXPECT_EQ(Tool->GetCellColor(), clDefault);
    EXPECT_EQ(Tool->GetRowColor(), clNone);
    EXPECT_EQ(Tool->GetColumnColor(), clGreen);
}

// A colour chosen for the cell unticks its "Default" box and stays chosen; ticking a box sets
// its colour.
TEST_F(ToolPageTest, ChosenColourUnticksDefaultAndStays) {
    Tool->SetCellColor(clDefault);
    auto* page = Page<TSurfaceNearest>();
    ASSERT_TRUE(page->CheckBox1->GetChecked());
    // Queued before the click, since the click itself asks for the colour and takes this answer.
    TColorDialog::PresetAnswer(true, clFuchsia);
    page->ButtonColor1->Click();
    EXPECT_FALSE(page->CheckBox1->GetChecked());
    EXPECT_EQ(Tool->GetCellColor(), clFuchsia);
    page->CheckBox6->SetChecked(true);
    EXPECT_EQ(Tool->GetColumnColor(), clNone);
    page->CheckBox1->SetChecked(true);
    EXPECT_EQ(Tool->GetCellColor(), clDefault);
}

// --- text editor ------------------------------------------------------------------------------

TEST_F(EditorsTest, ReadOnlyTextEditorNeverWritesBack) {
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly);
        TStringList lines;
        lines.Add("first");
        lines.Add("second");
        TStringsEditor* shown = nullptr;
        // Posted before TeeEditStrings, which returns only once the dialog is closed; the action
        // runs inside that call, while the captured locals still exist.
        WhenShown([&] {
            for (int i = 0; i < Owner->ComponentCount(); ++i)
                if (auto* e = dynamic_cast<TStringsEditor*>(Owner->Components(i))) shown = e;
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->Memo1->GetText(), "first\nsecond");
            EXPECT_EQ(shown->Memo1->GetReadOnly(), readOnly);
            // Set from code even when the memo is read-only, so the dialog is confirmed with
            // changed text both times and only the write-back can differ.
            shown->Memo1->SetText("changed");
            shown->Button1->Click();
        });
        EXPECT_TRUE(TeeEditStrings(Owner, &lines, readOnly));
        // The memo joins lines with "\n", while the list's Text ends each one with "\r\n", the
        // last included.
        EXPECT_EQ(lines.Text(), readOnly ? "first\r\nsecond\r\n" : "changed\r\n");
    }
}

// Return in the memo starts a new line; Return elsewhere presses the default button, Cancel.
TEST_F(EditorsTest, ReturnOffTheMemoCancels) {
    String text = "kept";
    bool stillOpen = false;
    WhenShown([&] {
        TStringsEditor* e = nullptr;
        for (int i = 0; i < Owner->ComponentCount(); ++i)
            if (auto* f = dynamic_cast<TStringsEditor*>(Owner->Components(i))) e = f;
        ASSERT_NE(e, nullptr);
        e->Memo1->SetFocus();
        e->Memo1->SetText("edited");
        e->Memo1->SimulateKey(VK_RETURN);
        // Read between the two key presses: if Return in the memo had already cancelled, the final
        // result and text would look the same.
        stillOpen = e->ModalResult == mrNone;
        e->Panel1->SetFocus();
        e->Panel1->SimulateKey(VK_RETURN);
    });
    EXPECT_FALSE(TeeEditStrings(Owner, text));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(text, "kept");
}

}  // namespace
