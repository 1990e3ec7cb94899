#include <gtest/gtest.h>

#include <vector>

#include "Sources/ZuzAzuvazi.h"
#include "platform/classes/TypInfo.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "tests/chart/filters_test_util.h"

using namespace filters_test;

namespace {

constexpr int VkPageUp = 0x21, VkPageDown = 0x22, VkEnd = 0x23, VkHome = 0x24;
constexpr int VkLeft = 0x25, VkUp = 0x26, VkRight = 0x27, VkDown = 0x28;

// The part of a filters dialog the scroll bars need: each bar on the form shows its integer
// property and writes it back on every move, then tells the filter's editor.
class ScrollDialog : public IFormCreator {
public:
    explicit ScrollDialog(TTeeFilter* filter) : Filter(filter) {
        Application->Initialize();
        Form.reset(new TForm(nullptr));
        Form->SetBounds(0, 0, 300, 200);
        Form->Show();
    }
    void AddCheckBox(const String& prop, const String&, TNotifyEvent onChange) override {
        Checks.push_back({prop, onChange});
    }
    void AddColor(const String&, const String&) override {}
    void AddCombo(const String&) override {}
    void AddInteger(const String&, const String&, int, int) override {}
    TScrollBar* AddScroll(const String& prop, int min, int max) override {
        const TPropInfo* info = GetPropInfo(Filter, prop);
        auto* bar = new TScrollBar(Form.get());
        bar->SetParent(Form.get());
        bar->SetBounds(10, 10 + 25 * static_cast<int>(Bars.size()), 200, 17);
        bar->SetLargeChange(10);
        bar->SetParams(static_cast<int>(info->GetOrd(Filter)), min, max);
        bar->OnChange = [this, info](TObject* sender) {
            info->SetOrd(Filter, static_cast<TScrollBar*>(sender)->GetPosition());
            ++Changes;
        };
        Bars.push_back(bar);
        return bar;
    }
    void SetScrollRange(TScrollBar* bar, int min, int max) override {
        bar->SetMin(min);
        bar->SetMax(max);
    }
    // The check box as the user ticks it: the property, then the filter's handler.
    void Tick(const String& prop, bool value) {
        for (auto& c : Checks)
            if (c.first == prop) {
                GetPropInfo(Filter, prop)->SetOrd(Filter, value);
                if (c.second) c.second(nullptr);
            }
    }
    TTeeFilter* Filter;
    TOwnedPtr<TForm> Form;
    std::vector<TScrollBar*> Bars;
    std::vector<std::pair<String, TNotifyEvent>> Checks;
    int Changes = 0;
};

// The grey of a flat bitmap after the filter.
uint8_t FilteredGrey(TTeeFilter& filter) {
    TBitmap b;
    Flat(b, 3, 3, {100, 100, 100});
    filter.Apply(&b);
    EXPECT_TRUE(Same(Px(b, 0, 0), Px(b, 2, 2)));
    return Px(b, 1, 1).Red;
}

TEST(FilterEditor, ScrollBarKeysMoveTheFilterValue) {
    auto f = Make<TBrightnessFilter>();
    f->SetPercent(false);
    ScrollDialog dialog(f.get());
    f->CreateEditor(&dialog, {});
    ASSERT_EQ(dialog.Bars.size(), 1u);
    TScrollBar* bar = dialog.Bars[0];
    EXPECT_EQ(bar->GetPosition(), 5);  // the filter's value is where the bar starts
    EXPECT_EQ(bar->GetMin(), -255);

    struct Step { int key; int amount; uint8_t grey; };
    const Step steps[] = {
        {VkRight, 6, 106},   {VkPageDown, 16, 116}, {VkDown, 17, 117}, {VkLeft, 16, 116},
        {VkPageUp, 6, 106},  {VkUp, 5, 105},        {VkEnd, 255, 255}, {VkPageDown, 255, 255},
        {VkHome, -255, 0},   {VkLeft, -255, 0},     {VkRight, -254, 0},
    };
    int changes = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(Format("key %x to %d", s.key, s.amount));
        const int before = f->GetAmount();
        bar->SimulateKey(s.key);
        if (s.amount != before) ++changes;
        EXPECT_EQ(f->GetAmount(), s.amount);
        EXPECT_EQ(bar->GetPosition(), s.amount);
        EXPECT_EQ(FilteredGrey(*f), s.grey);
    }
    EXPECT_EQ(dialog.Changes, changes);  // a key at a limit changes nothing
}

TEST(FilterEditor, PercentBoxNarrowsTheBarAndTheValueFollows) {
    auto f = Make<TBrightnessFilter>();  // percent: 5 % of 255 is 13
    ScrollDialog dialog(f.get());
    f->CreateEditor(&dialog, {});
    TScrollBar* bar = dialog.Bars.at(0);
    EXPECT_EQ(FilteredGrey(*f), 113);
    EXPECT_EQ(bar->GetMax(), 100);
    bar->SimulateKey(VkEnd);
    EXPECT_EQ(f->GetAmount(), 100);
    EXPECT_EQ(FilteredGrey(*f), 255);

    dialog.Tick("Percent", false);  // the range widens; the value stays
    EXPECT_EQ(bar->GetMax(), 255);
    EXPECT_EQ(bar->GetPosition(), 100);
    EXPECT_EQ(FilteredGrey(*f), 200);
    bar->SimulateKey(VkHome);
    EXPECT_EQ(f->GetAmount(), -255);
    EXPECT_EQ(FilteredGrey(*f), 0);

    dialog.Tick("Percent", true);  // narrowed again: the bar pulls the value into range
    EXPECT_EQ(bar->GetMin(), -100);
    EXPECT_EQ(f->GetAmount(), -100);
    bar->SimulateKey(VkPageDown);
    EXPECT_EQ(f->GetAmount(), -90);
    EXPECT_EQ(FilteredGrey(*f), 0);
    bar->SimulateKey(VkEnd);
    EXPECT_EQ(FilteredGrey(*f), 255);
}

}  // namespace
