/*
 * Compares what the filter classes declare about themselves with what they do at run time. The
 * first tests cover the list of registered classes and the hook that turns gradients. The editor
 * tests build a filter from its class, let CreateEditor ask a recording creator for controls, and
 * compare the recorded text with fixed lists and with the property table. The last test looks for
 * properties whose constructed value differs from the declared default.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Sources/ReZadozu.h"
#include "Sources/Teeconst.h"
#include "Sources/ZuzAzuvazi.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "tests/chart/filters_test_util.h"

using namespace filters_test;

namespace {

// Writes down every control a filter asks for; its scroll bars are real ones, owned by a form.
class RecordingCreator : public IFormCreator {
public:
    // One line of text per requested control, in the order of the requests, so a whole editor can
    // be compared with a list of strings.
    std::vector<String> Calls;
    // Kept so that a test can fire a check box's change handler itself, without a real box.
    std::vector<TNotifyEvent> Handlers;
    RecordingCreator() { Application->Initialize(); }
    void AddCheckBox(const String& prop, const String& caption, TNotifyEvent onChange) override {
        Calls.push_back("check " + prop + " '" + caption + "'");
        Handlers.push_back(onChange);
    }
    void AddColor(const String& prop, const String& caption) override { Calls.push_back("color " + prop + " '" + caption + "'"); }
    void AddCombo(const String& prop) override { Calls.push_back("combo " + prop); }
    void AddInteger(const String& prop, const String& caption, int min, int max) override {
        Calls.push_back(Format("integer %s '%s' %d..%d", prop, caption, min, max));
    }
    // Returns a real bar because the filter may keep it and change its range later through
    // SetScrollRange. Each call replaces LastBar, so Min and Max describe the newest bar.
    TScrollBar* AddScroll(const String& prop, int min, int max) override {
        Calls.push_back(Format("scroll %s %d..%d", prop, min, max));
        LastBar = new TScrollBar(Owner.get());
        // The position comes first and starts at the minimum, which lies inside any range given
        // here.
        LastBar->SetParams(min, min, max);
        return LastBar;
    }
    // Not written to Calls, which lists the controls asked for and not later changes to them.
    // Tests see a new range through Min and Max.
    void SetScrollRange(TScrollBar* bar, int min, int max) override {
        bar->SetMin(min);
        bar->SetMax(max);
    }
    // Needs an earlier AddScroll; until then LastBar is null.
    int Min() const { return LastBar->GetMin(); }
    int Max() const { return LastBar->GetMax(); }
private:
    // Owns the bars, so LastBar is a plain pointer that stays valid as long as this recorder does.
    TOwnedPtr<TComponent> Owner{new TComponent(nullptr)};
    TScrollBar* LastBar = nullptr;
};

// The order is part of the check: entry i must be the class at place i. Descriptions are separate
// texts and need not follow the class name, as TSoftenFilter's "Antialias" shows.
TEST(FilterRegistry, TwentyOneClassesInOrderWithDescriptions) {
    struct Entry { const char* cls; const char* description; };
    const Entry expected[] = {
        {"TInvertFilter", "Invert"},      {"TGrayScaleFilter", "Gray scale"},
        {"TMosaicFilter", "Mosaic"},      {"TFlipFilter", "Flip"},
        {"TReverseFilter", "Reverse"},    {"TBrightnessFilter", "Brightness"},
        {"TContrastFilter", "Contrast"},  {"TColorFilter", "Color"},
        {"THueLumSatFilter", "Hue,Lum,Sat"}, {"TBlurFilter", "Blur"},
        {"TSharpenFilter", "Sharpen"},    {"TGammaCorrectionFilter", "Gamma correction"},
        {"TEmbossFilter", "Emboss"},      {"TSoftenFilter", "Antialias"},
        {"TCropFilter", "Crop"},          {"TResizeFilter", "Resize"},
        {"TRotateFilter", "Rotate"},      {"TMirrorFilter", "Mirror"},
        {"TTileFilter", "Tile"},          {"TBevelFilter", "Bevel"},
        {"TZoomFilter", "Zoom"},
    };
    const auto& classes = TeeFilterClasses();
    // Stops on a different count, because the loop indexes expected with the size of the other
    // list.
    ASSERT_EQ(classes.size(), std::size(expected));
    for (size_t i = 0; i < classes.size(); ++i) {
        SCOPED_TRACE(expected[i].cls);
        EXPECT_STREQ(classes[i]->Name, expected[i].cls);
        EXPECT_EQ(TeeFilterDescription(classes[i]), expected[i].description);
        EXPECT_EQ(FindClass(expected[i].cls), classes[i]);  // readable from streams
    }
}

TEST(FilterRegistry, CountedStartUpAndRegistrationList) {
    // Start-up is counted, so this pair raises the count and lowers it again. The list and the
    // gradient hook must survive because an earlier start-up still holds them.
    ZuzAzuvaziUnit.StartUp();
    ZuzAzuvaziUnit.ShutDown();  // not the last one: everything stays
    EXPECT_EQ(TeeFilterClasses().size(), 21u);
    EXPECT_NE(TeeGradientRotate, nullptr);

    const TClass two[] = {TInvertFilter::StaticClass(), TZoomFilter::StaticClass()};
    // Leaves 21 - 2 = 19 classes. Registering again appends, so the inverter moves from the front
    // to the place before last and the zoom filter ends at the back.
    TeeUnRegisterFilters(two);
    EXPECT_EQ(TeeFilterClasses().size(), 19u);
    EXPECT_EQ(GetClass("TZoomFilter"), TZoomFilter::StaticClass());  // the stream registration stays
    TeeRegisterFilters(two);
    TeeRegisterFilters(two);  // once only
    EXPECT_EQ(TeeFilterClasses().size(), 21u);
    EXPECT_EQ(TeeFilterClasses().back(), TZoomFilter::StaticClass());
}

TEST(FilterRegistry, GradientRotateHookTurnsTheBitmap) {
    ASSERT_NE(TeeGradientRotate, nullptr);
    TTeeGradient gradient;
    gradient.SetAngle(90);
    TBitmap labels;
    Label(labels, 3, 2);
    // The painter draws the requested window with its top left corner at 0,0 of the target, hence
    // the offsets on the reading side alone. It holds labels by reference, so labels must outlive
    // picture.
    const TGradientPicture picture{3, 2, {0, 0, 3, 2}, [&labels](TBitmap* b, const TRect& window) {
        for (int y = 0; y < window.Height(); ++y)
            for (int x = 0; x < window.Width(); ++x) Px(*b, x, y) = Px(labels, window.Left + x, window.Top + y);
    }};
    TBitmap b;
    // The 2 x 3 turned picture, centred on the 3 x 2 shape, lies at 0,0: its last row is out of view.
    EXPECT_EQ(TeeGradientRotate(&gradient, picture, {0, 0, 3, 2}, &b), (TRect{0, 0, 2, 2}));
    EXPECT_EQ(b.GetWidth(), 2);
    EXPECT_EQ(b.GetHeight(), 2);
    // A clockwise quarter turn puts the source's bottom left pixel, column 0 and row 1, at the top
    // left.
    EXPECT_EQ(Px(b, 0, 0).Blue, 0);
    EXPECT_EQ(Px(b, 0, 0).Green, 1);
}

// The expected lists fix the order of the controls as well as their ranges and captions. An empty
// list means the filter has nothing to edit.
TEST(FilterEditors, ControlListsPerFilter) {
    struct Case { TClass cls; std::vector<String> calls; };
    const Case cases[] = {
        {TInvertFilter::StaticClass(), {}},
        {TGrayScaleFilter::StaticClass(), {"combo Method"}},
        {TMosaicFilter::StaticClass(), {"scroll Amount 0..100", "check Percent 'Percent'"}},
        {TBrightnessFilter::StaticClass(), {"scroll Amount -100..100", "check Percent 'Percent'"}},
        {TColorFilter::StaticClass(), {"scroll Red -255..255", "scroll Green -255..255", "scroll Blue -255..255"}},
        {THueLumSatFilter::StaticClass(),
         {"scroll Hue -255..255", "scroll Luminance -255..255", "scroll Saturation -255..255"}},
        {TBlurFilter::StaticClass(), {"scroll Steps 1..20", "scroll Amount 0..50"}},
        {TGammaCorrectionFilter::StaticClass(), {"scroll Amount 0..100", "check Percent 'Percent'"}},
        {TSharpenFilter::StaticClass(), {}},
        {TCropFilter::StaticClass(),
         {"integer Width 'Width' 0..10000", "integer Height 'Height' 0..10000", "integer Left 'Left' 0..10000",
          "integer Top 'Top' 0..10000", "check Smooth 'Smooth'"}},
        {TRotateFilter::StaticClass(), {"scroll Angle 0..360", "color BackColor 'Back Color'", "check AutoSize 'Auto Size'"}},
        {TMirrorFilter::StaticClass(), {"combo Direction"}},
        {TTileFilter::StaticClass(), {"integer NumCols 'Columns' 1..1000", "integer NumRows 'Rows' 1..1000"}},
        {TBevelFilter::StaticClass(), {"scroll Bright 1..255", "scroll Size 1..1000"}},
        {TZoomFilter::StaticClass(), {"scroll Percent 0..100", "check Smooth 'Smooth'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls->Name);
        // Builds the filter from its class alone, belonging to no collection, so the owning
        // pointer here has to free it. The casts are unchecked and need cls to descend from
        // TTeeFilter.
        TOwnedPtr<TTeeFilter> f(static_cast<TTeeFilter*>(static_cast<TPersistent*>(c.cls->NewInCollection(nullptr))));
        RecordingCreator rec;
        f->CreateEditor(&rec, {});
        EXPECT_EQ(rec.Calls, c.calls);
        for (const String& call : rec.Calls) {  // every control names a published property
            // Cuts out the second word. In "scroll Amount 0..100" the spaces are at 6 and 13, so 6
            // characters from 7 give "Amount". "combo Method" has no second space; the length then
            // becomes huge and substr stops at the end of the text.
            const String prop = call.substr(call.find(' ') + 1, call.find(' ', call.find(' ') + 1) - call.find(' ') - 1);
            EXPECT_NE(GetPropInfo(f.get(), prop), nullptr) << prop;
        }
    }
}

// The editor is the table's: each registered filter asks for a control for exactly the
// properties whose declaration describes one, with that control, range and caption.
TEST(FilterEditors, EveryControlIsTheOneItsTableLineDescribes) {
    // Runs over the registered classes and not a fixed list, so a newly registered filter is
    // checked without a change here.
    for (TClass cls : TeeFilterClasses()) {
        SCOPED_TRACE(cls->Name);
        TOwnedPtr<TTeeFilter> f(static_cast<TTeeFilter*>(static_cast<TPersistent*>(cls->NewInCollection(nullptr))));
        RecordingCreator rec;
        f->CreateEditor(&rec, {});
        std::vector<String> expected;
        for (const auto& p : GetPropList(f.get())) {
            const TPropEdit& e = p->Edit;
            int lo = e.Min, hi = e.Max;
            // A range function takes precedence over the fixed Min and Max. It gets the filter
            // itself, so limits can depend on the filter's current settings.
            if (e.Range) e.Range(f.get(), lo, hi);
            const String caption = e.Caption ? *e.Caption : String();
            switch (e.Control) {
            case TEditControl::None: break;
            case TEditControl::Scroll: expected.push_back(Format("scroll %s %d..%d", p->Name, lo, hi)); break;
            case TEditControl::Integer: expected.push_back(Format("integer %s '%s' %d..%d", p->Name, caption, lo, hi)); break;
            case TEditControl::CheckBox: expected.push_back("check " + p->Name + " '" + caption + "'"); break;
            case TEditControl::Color: expected.push_back("color " + p->Name + " '" + caption + "'"); break;
            case TEditControl::Combo: expected.push_back("combo " + p->Name); break;
            }
        }
        std::vector<String> calls = rec.Calls;
        // Controls may be asked for in another order than the properties are listed, so both sides
        // are sorted. A missing or doubled control still shows, as duplicates are kept.
        std::sort(calls.begin(), calls.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(calls, expected);
    }
}

TEST(FilterEditors, PercentBoxResetsTheAmountRange) {
    auto f = Make<TContrastFilter>();
    RecordingCreator rec;
    f->CreateEditor(&rec, {});
    // Both assertions guard the calls below: there must be exactly one check box, and its handler
    // must not be empty.
    ASSERT_EQ(rec.Handlers.size(), 1u);
    ASSERT_TRUE(rec.Handlers[0]);
    f->SetPercent(false);
    // Setting Percent on the filter stands in for the user's click; the handler then reads it and
    // resets the bar. Plain amounts run over -255..255 and percentages over -100..100. No sender
    // is needed.
    rec.Handlers[0](nullptr);
    EXPECT_EQ(rec.Min(), -255);
    EXPECT_EQ(rec.Max(), 255);
    f->SetPercent(true);
    rec.Handlers[0](nullptr);
    EXPECT_EQ(rec.Min(), -100);
    EXPECT_EQ(rec.Max(), 100);
}

// A filter missing from the table is not checked here, and an empty list means all its simple
// properties start at their declared defaults. Amount 8 of the mosaic and Percent 10 of the zoom
// are the two that differ.
TEST(FilterDefaults, PublishedDefaultsMatchConstruction) {
    // Every property equal to its declared default is left out of streams; the constructor
    // values that differ are exactly the ones meant to be written.
    struct Case { TClass cls; std::vector<String> notDefault; };
    const Case cases[] = {
        {TMosaicFilter::StaticClass(), {"Amount"}},
        {TZoomFilter::StaticClass(), {"Percent"}},
        {TRotateFilter::StaticClass(), {}},
        {TTileFilter::StaticClass(), {}},
        {TBevelFilter::StaticClass(), {}},
        {TCropFilter::StaticClass(), {}},
        {TGammaCorrectionFilter::StaticClass(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls->Name);
        TOwnedPtr<TTeeFilter> f(static_cast<TTeeFilter*>(static_cast<TPersistent*>(c.cls->NewInCollection(nullptr))));
        std::vector<String> differ;
        // Object properties are skipped, as they hold a nested object and not a simple value to
        // compare with a default.
        for (const auto& p : GetPropList(f.get()))
            if (p->Kind != TPropKind::Object && !p->IsDefault(f.get())) differ.push_back(p->Name);
        EXPECT_EQ(differ, c.notDefault);
    }
}

}  // namespace
