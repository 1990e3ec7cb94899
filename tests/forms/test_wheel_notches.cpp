#include "FormsTestSupport.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Menus.h"

// A wheel turn that OnMouseWheel leaves unhandled becomes notches of 120: several at once
// from a large turn, one from parts that add up, none from parts that cancel.
TEST_F(FormsTest, WheelTurnsBecomeNotches) {
    auto* panel = new TPanel(Form);
    panel->SetParent(Form);
    panel->SetBounds(0, 0, 100, 100);
    std::string log;
    panel->OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool&) { log += "d"; };
    panel->OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool&) { log += "u"; };
    const struct {
        int delta;
        const char* notches;
    } turns[] = {{-240, "dd"}, {-60, ""}, {-60, "d"}, {60, ""}, {-60, ""}, {120, "u"}, {-50, ""}, {170, "u"}};
    for (const auto& t : turns) {
        log.clear();
        panel->SimulateMouse(nmkWheel, mbLeft, {}, 5, 5, t.delta);
        EXPECT_EQ(log, t.notches) << t.delta;
    }
    // A handled wheel makes no notches.
    panel->OnMouseWheel = [](TObject*, TShiftState, int, TPoint, bool& handled) { handled = true; };
    log.clear();
    panel->SimulateMouse(nmkWheel, mbLeft, {}, 5, 5, -120);
    EXPECT_EQ(log, "");
}

// An ordinary control opens its menu at the window system's request (on the press), and the
// release opens nothing more.
TEST_F(FormsTest, ContextMenuOpensOnRequest) {
    auto* panel = new TPanel(Form);
    panel->SetParent(Form);
    panel->SetBounds(0, 0, 100, 100);
    auto* menu = new TPopupMenu(Form);
    auto* item = new TMenuItem(menu);
    item->SetCaption("Item");
    menu->Items()->Add(item);
    int opened = 0;
    menu->OnPopup = [&](TObject*) { ++opened; };
    panel->SetPopupMenu(menu);
    panel->SimulateMouse(nmkDown, mbRight, {}, 5, 5);
    panel->SimulateMouse(nmkContextMenu, mbRight, {}, 5, 5);
    EXPECT_EQ(opened, 1);
    panel->SimulateMouse(nmkUp, mbRight, {}, 5, 5);
    EXPECT_EQ(opened, 1);
    menu->CloseMenu();
}
