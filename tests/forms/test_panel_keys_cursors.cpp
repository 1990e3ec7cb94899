// What custom panels and controls that draw themselves ask of the platform: bevels and
// border, the arrow keys, a window region, the mouse position, the cursor table and the
// screen's device.
#include "FormsTestSupport.h"
#include "platform/classes/Filer.h"
#include "platform/forms/CustomControl.h"
#include "platform/graphics/DeviceCaps.h"
#include "platform/rtl/Resources.h"

namespace {

// A plain panel whose reply to GetDlgCode is a public field, so a test can change which keys it
// asks for while the control is in use. The initial 0 asks for none.
class TBox : public TCustomPanel {
    WT_CLASS(TBox, TCustomPanel)
public:
    explicit TBox(TComponent* owner) : TCustomPanel(owner) {}
    int DlgCode = 0;
    int GetDlgCode() const override { return DlgCode; }
};

TEST_F(FormsTest, PanelBevelsAndBorderArePublishedWithTheirDefaults) {
    auto* p = new TBox(Form);
    p->SetName("Box1");
    EXPECT_EQ(p->GetBevelInner(), bvNone);
    EXPECT_EQ(p->GetBevelOuter(), bvRaised);
    EXPECT_EQ(p->GetBevelWidth(), 1);
    EXPECT_EQ(p->GetBorderWidth(), 0);
    // The properties are looked up by name, as streaming does, and IsDefault reads the current
    // value from the object, so this loop must come before the setters below.
    for (const char* name : {"BevelInner", "BevelOuter", "BevelWidth", "BorderWidth"}) {
        const TPropInfo* info = GetPropInfo(p, name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_TRUE(info->IsDefault(p)) << name;
    }
    EXPECT_EQ(ComponentToText(p).find("Bevel"), String::npos);  // defaults are not written
    p->SetBevelInner(bvLowered);
    p->SetBevelOuter(bvNone);
    // Both setters correct a value out of range instead of refusing it: a bevel width of 0 becomes
    // 1, and a border width of -3 becomes 0.
    p->SetBevelWidth(0);  // at least 1
    p->SetBorderWidth(-3);
    EXPECT_EQ(p->GetBevelWidth(), 1);
    EXPECT_EQ(p->GetBorderWidth(), 0);
    p->SetBevelWidth(3);
    p->SetBorderWidth(2);
    // Now all four values differ from their defaults, so each must appear in the text.
    const String text = ComponentToText(p);
    EXPECT_NE(text.find("BevelInner = bvLowered"), String::npos) << text;
    EXPECT_NE(text.find("BevelOuter = bvNone"), String::npos) << text;
    EXPECT_NE(text.find("BevelWidth = 3"), String::npos) << text;
    EXPECT_NE(text.find("BorderWidth = 2"), String::npos) << text;
}

TEST_F(FormsTest, PanelPaintsOuterBevelBorderAndInnerBevel) {
    auto* p = new TBox(Form);
    p->SetParent(Form);
    p->SetBounds(0, 0, 20, 20);
    p->SetColor(clRed);
    // With the default raised outer bevel and a bevel width of 1, each edge has three rings of one
    // pixel: outer bevel, border, inner bevel. From the left these are columns 0, 1 and 2, from
    // the right 19, 18 and 17.
    p->SetBevelInner(bvLowered);
    p->SetBorderWidth(1);
    p->Repaint();
    auto img = p->GrabImage();
    // The two system colours are resolved to plain RGB first, because that is what a pixel read
    // from the image holds.
    const TColor hi = ColorToRGB(clBtnHighlight), sh = ColorToRGB(clBtnShadow);
    // Raised outside: light top-left, dark bottom-right; the border in the panel colour; then
    // lowered: dark top-left.
    EXPECT_EQ(img->PixelColor(0, 5), hi);
    EXPECT_EQ(img->PixelColor(19, 5), sh);
    EXPECT_EQ(img->PixelColor(1, 5), clRed);
    EXPECT_EQ(img->PixelColor(2, 5), sh);
    EXPECT_EQ(img->PixelColor(17, 5), hi);
    EXPECT_EQ(img->PixelColor(10, 10), clRed);
}

TEST_F(FormsTest, ArrowKeysGoToAControlThatAsksAndMoveTheFocusOtherwise) {
    auto* a = new TBox(Form);
    auto* b = new TBox(Form);
    for (TBox* x : {a, b}) {
        x->SetParent(Form);
        x->SetBounds(0, 0, 20, 20);
    }
    std::vector<uint16_t> seen;
    a->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) { seen.push_back(key); };
    a->SetFocus();
    a->SimulateKey(VK_RIGHT);
    EXPECT_TRUE(seen.empty());  // not asked for: the focus moved on
    EXPECT_TRUE(b->Focused());
    // The arrow key gave the focus to b, so it has to be handed back before a can receive keys
    // again.
    a->SetFocus();
    // Set after the focus was given, so the control's reply has to be asked for later than that,
    // not remembered from an earlier moment.
    a->DlgCode = DLGC_WANTARROWS;
    a->SimulateKey(VK_LEFT);
    a->SimulateKey(VK_DOWN, TShiftState{ssShift});
    // An ordinary key reaches the handler as well, after the arrows and in order.
    a->SimulateKey('Q');
    EXPECT_EQ(seen, (std::vector<uint16_t>{VK_LEFT, VK_DOWN, 'Q'}));
    EXPECT_TRUE(a->Focused());
}

TEST_F(FormsTest, AWindowRegionShapesTheControl) {
    auto* p = new TBox(Form);
    p->SetParent(Form);
    p->SetBounds(0, 0, 40, 30);
    TRegion out;
    EXPECT_FALSE(p->GetWindowRgn(out));
    const TRegion round = TRegion::FromRoundRect({0, 0, 40, 30}, 10, 10);
    p->SetWindowRgn(&round);
    ASSERT_TRUE(p->GetWindowRgn(out));
    // XOR keeps the points that lie in just one of the two regions, so an empty result means that
    // both have the same shape, however their rectangles are split.
    EXPECT_TRUE(TRegion::Combine(out, round, RGN_XOR).Rects().empty());
    EXPECT_FALSE(out.Contains(0, 0));
    EXPECT_TRUE(out.Contains(20, 15));
    // A null region takes the shape away, and GetWindowRgn returns false again as it did at the
    // start.
    p->SetWindowRgn(nullptr);
    EXPECT_FALSE(p->GetWindowRgn(out));
}

TEST_F(FormsTest, TheMousePositionInClientCoordinates) {
    auto* p = new TBox(Form);
    p->SetParent(Form);
    p->SetBounds(30, 20, 40, 30);
    const TPoint origin = p->ClientToScreen({0, 0});
    // Where the pointer cannot be moved the test is skipped, since the position read below would
    // then say nothing about the conversion.
    if (!SetCursorPos(origin.X + 5, origin.Y + 7)) GTEST_SKIP() << "the window system does not move the pointer";
    EXPECT_EQ(p->ScreenToClient(GetCursorPos()), (TPoint{5, 7}));
}

TEST_F(FormsTest, TheHandCursorComesFromTheResourcesIntoTheScreensTable) {
    ASSERT_NE(FindResourceBytes("TEE_CURSOR_HAND"), nullptr);
    // The name is in lower case here and in upper case above: the lookup ignores case.
    HCURSOR hand = LoadCursorFromResource("tee_cursor_hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->Width, 32);
    EXPECT_EQ(hand->Height, 32);
    EXPECT_EQ(hand->HotX, 10);
    EXPECT_EQ(hand->HotY, 0);
    // The finger tip is drawn, the corner is see-through.
    EXPECT_EQ(hand->Pixels[10] >> 24, 255u);
    // The top byte of a pixel is its alpha. Index 10 is column 10 of the first row, the same point
    // as the hot spot (10, 0), and index 0 is the corner.
    EXPECT_EQ(hand->Pixels[0] >> 24, 0u);
    // An unknown name and data too short to hold a cursor both give null, not an exception.
    EXPECT_EQ(LoadCursorFromResource("NO_SUCH_CURSOR"), nullptr);
    EXPECT_EQ(LoadCursorFromBytes("x", {0, 0, 2, 0}), nullptr);

    Screen->SetCursors(2020, hand);
    EXPECT_EQ(Screen->GetCursors(2020), hand);
    auto* p = new TBox(Form);
    p->SetParent(Form);
    p->SetCursor(2020);
    EXPECT_EQ(p->GetCursor(), 2020);
    Screen->SetCursor(2020);  // the override takes the table's picture too
    // Ends the override while its table entry is still there; the entry is cleared only
    // afterwards.
    Screen->SetCursor(crDefault);
    Screen->SetCursors(2020, nullptr);
    EXPECT_EQ(Screen->GetCursors(2020), nullptr);
    // An entry set for a built-in cursor number is ignored, so reading it back gives null although
    // hand is a valid cursor.
    Screen->SetCursors(crHandPoint, hand);  // the built-in shapes stay
    EXPECT_EQ(Screen->GetCursors(crHandPoint), nullptr);
}

TEST_F(FormsTest, TheScreenReportsDepthMillimetresAndPixelsPerInch) {
    const TDeviceCaps s = ScreenDeviceCaps();
    EXPECT_GT(s.HorzRes, 0);
    // This width is the divisor in the last check, which turns pixels per millimetre into pixels
    // per inch: 1920 pixels over 508 mm give 1920 * 25.4 / 508 = 96.
    EXPECT_GT(s.HorzSize, 0);
    EXPECT_GT(s.VertSize, 0);
    // The depth is the product of both values, as a device may spread the bits of a pixel over
    // several planes.
    EXPECT_GE(s.BitsPixel * s.Planes, 15);
    // A null canvas stands for the screen.
    EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSX), Screen->PixelsPerInch());
    // A bitmap's canvas answers as the screen.
    TBitmap b(4, 4);
    EXPECT_EQ(GetDeviceCaps(b.Canvas(), HORZSIZE), s.HorzSize);
    // An index that is not known gives 0.
    EXPECT_EQ(GetDeviceCaps(b.Canvas(), 12345), 0);
    // Millimetres and pixels agree with the resolution within rounding.
    EXPECT_NEAR(s.HorzRes * 25.4 / s.HorzSize, s.LogPixelsX, s.LogPixelsX * 0.5);
}

}  // namespace
