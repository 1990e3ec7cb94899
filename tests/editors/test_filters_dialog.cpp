// The filters editor: filters added from the sorted menu, their controls built by the filters,
// property changes shown at once in the preview, moves, the region page.
#include <memory>

#include "Sources/ZuzAzuvaziEditor.h"
#include "tests/editors/EditorsTestSupport.h"

namespace {

// A filter with nothing of its own to edit.
class TRegionOnlyFilter : public TTeeFilter {
    WT_CLASS(TRegionOnlyFilter, TTeeFilter)
public:
    using TTeeFilter::TTeeFilter;
    String Description() const override { return "Region only"; }
};

class FiltersDialogTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        Picture = std::make_unique<TBitmap>(40, 30);
        Picture->Canvas()->Brush()->SetColor(clBlack);
        Picture->Canvas()->FillRect(Rect(0, 0, 20, 30));
        List = std::make_unique<TFilterItems>(nullptr);
        Editor = new TFiltersEditor(Owner);
        Editor->AfterConstruction();
        Editor->FilterList = List.get();
        Editor->Graphic = Picture.get();
        Editor->CBScaled->SetChecked(false);
    }
    void ShowEditor() {
        Editor->Show();
        Application->ProcessMessages();
    }
    TMenuItem* MenuItem(const String& caption) {
        for (int i = 0; i < Editor->MenuFilters->Items()->Count(); ++i)
            if (Editor->MenuFilters->Items()->Items(i)->GetCaption() == caption) return Editor->MenuFilters->Items()->Items(i);
        return nullptr;
    }
    std::vector<TScrollBar*> Bars() const {
        std::vector<TScrollBar*> bars;
        for (int i = 0; i < Editor->Properties->ControlCount(); ++i)
            if (auto* b = dynamic_cast<TScrollBar*>(Editor->Properties->Controls(i))) bars.push_back(b);
        return bars;
    }
    std::unique_ptr<TBitmap> Picture;
    std::unique_ptr<TFilterItems> List;
    TFiltersEditor* Editor = nullptr;
};

TEST_F(FiltersDialogTest, EmptyListShowsNoPages) {
    ShowEditor();
    EXPECT_GT(Editor->Filters->GetHeight(), 50);  // the list keeps the room the pages leave
    EXPECT_FALSE(Editor->PageProps->GetVisible());
    EXPECT_FALSE(Editor->BDelete->GetEnabled());
    EXPECT_TRUE(Editor->BAdd->GetEnabled());
}

TEST_F(FiltersDialogTest, MenuListsEveryFilterSorted) {
    ShowEditor();
    TMenuItem* root = Editor->MenuFilters->Items();
    ASSERT_EQ(root->Count(), static_cast<int>(TeeFilterClasses().size()));
    for (int i = 1; i < root->Count(); ++i)
        EXPECT_LE(CompareText(root->Items(i - 1)->GetCaption(), root->Items(i)->GetCaption()), 0) << i;
}

// Blur chosen from the menu is listed ticked and selected, with its two bars; moving a bar
// writes the filter and shows at once in the preview, which building the bars did not redo.
TEST_F(FiltersDialogTest, AddedBlurIsSelectedAndItsBarsDriveThePreview) {
    ShowEditor();
    TMenuItem* blur = MenuItem("Blur");
    ASSERT_NE(blur, nullptr);
    blur->Click();
    ASSERT_EQ(List->Count(), 1);
    auto* filter = dynamic_cast<TBlurFilter*>(List->Get(0));
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(Editor->Filters->GetItemIndex(), 0);
    EXPECT_TRUE(Editor->Filters->Checked(0));
    EXPECT_TRUE(Editor->PageProps->GetVisible());
    const auto bars = Bars();
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0]->GetPosition(), filter->GetSteps());

    Editor->Previews = 0;
    Editor->FiltersClick();
    EXPECT_EQ(Editor->Previews, 0);  // building the controls again previews nothing
    const auto barsAgain = Bars();
    ASSERT_EQ(barsAgain.size(), 2u);
    // At the edge between black and white, blur greys the pixel; more steps grey it further.
    const TColor before = Editor->Image->Picture()->GetGraphic()->ToBitmap()->PixelColor(20, 15);
    barsAgain[0]->SetPosition(10);
    EXPECT_EQ(filter->GetSteps(), 10);
    EXPECT_EQ(Editor->Previews, 1);
    const TColor after = Editor->Image->Picture()->GetGraphic()->ToBitmap()->PixelColor(20, 15);
    EXPECT_NE(before, after);
}

TEST_F(FiltersDialogTest, MovesAtTheEndsDoNothing) {
    List->Add(TBlurFilter::StaticClass());
    List->Add(TRegionOnlyFilter::StaticClass());
    ShowEditor();
    ASSERT_EQ(Editor->Filters->GetItemIndex(), 0);
    EXPECT_FALSE(Editor->BMoveUp->GetEnabled());
    Editor->BMoveUp->Click();
    EXPECT_TRUE(List->Get(0)->Is<TBlurFilter>());
    Editor->BMoveDown->Click();
    EXPECT_TRUE(List->Get(1)->Is<TBlurFilter>());
    EXPECT_EQ(Editor->Filters->Items()->Strings(1), "Blur");
    EXPECT_EQ(Editor->Filters->GetItemIndex(), 1);
    EXPECT_FALSE(Editor->BMoveDown->GetEnabled());
    Editor->BMoveDown->Click();
    EXPECT_TRUE(List->Get(1)->Is<TBlurFilter>());
}

TEST_F(FiltersDialogTest, RegionOnlyFilterShowsOnlyTheRegionPage) {
    List->Add(TRegionOnlyFilter::StaticClass())->GetRegion()->SetLeft(5);
    ShowEditor();
    EXPECT_TRUE(Editor->PageProps->GetVisible());
    EXPECT_FALSE(Editor->Properties->GetTabVisible());
    EXPECT_TRUE(Editor->TabRegion->GetTabVisible());
    EXPECT_EQ(Editor->PageProps->GetActivePage(), Editor->TabRegion);
    EXPECT_EQ(Editor->UDLeft->GetPosition(), 5);
    Editor->EWidth->SetText("7");
    EXPECT_EQ(List->Get(0)->GetRegion()->GetWidth(), 7);
}

// Ticking a line switches that line's filter.
TEST_F(FiltersDialogTest, TickActsOnTheLinesFilter) {
    List->Add(TBlurFilter::StaticClass());
    List->Add(TRegionOnlyFilter::StaticClass());
    ShowEditor();
    Editor->Filters->ToggleCheckAsUser(1);
    EXPECT_FALSE(List->Get(1)->GetEnabled());
    EXPECT_TRUE(List->Get(0)->GetEnabled());
}

TEST(EnumCaption, PrefixDroppedAndWordsSpaced) {
    const struct {
        const char* identifier;
        const char* caption;
    } cases[] = {{"fsMyStyle", "My Style"}, {"gdTopBottom", "Top Bottom"}, {"lower", "lower"}, {"A", "A"},
                 {"bsX", "X"}, {"ssBestQuality", "Best Quality"}};
    for (const auto& c : cases) EXPECT_EQ(TeeEnumCaption(c.identifier), c.caption) << c.identifier;
}

// Shown modally and closed with OK.
TEST_F(FiltersDialogTest, ShowFiltersEditorIsModal) {
    Editor->Free();
    Editor = nullptr;
    TFiltersEditor* shown = nullptr;
    WhenShown([&] {
        for (int i = 0; i < Owner->ComponentCount(); ++i)
            if (auto* e = dynamic_cast<TFiltersEditor*>(Owner->Components(i))) shown = e;
        ASSERT_NE(shown, nullptr);
        shown->BOk->Click();
    });
    EXPECT_TRUE(ShowFiltersEditor(Owner, Picture.get(), List.get()));
}

}  // namespace
