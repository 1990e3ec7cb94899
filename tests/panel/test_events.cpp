#include <vector>

#include "PanelTestSupport.h"

namespace {
struct TRecorder : ITeeEventListener {
    std::vector<TTeeEvent*>* Log = nullptr;
    std::function<void(TTeeEvent*)> Action;
    std::vector<TTeeMouseEventKind> Mouse;
    int Others = 0;
    void TeeEvent(TTeeEvent* e) override {
        if (auto* m = dynamic_cast<TTeeMouseEvent*>(e)) Mouse.push_back(m->Event);
        else ++Others;
        EXPECT_NE(e->Sender, nullptr);
        if (Action) Action(e);
    }
};
}  // namespace

TEST_F(PanelTest, ListenersAreKeptOnce) {
    TTestPanel* p = NewPanel();
    TRecorder a, b;
    EXPECT_EQ(p->Listeners()->Add(&a), 0);
    EXPECT_EQ(p->Listeners()->Add(&b), 1);
    EXPECT_EQ(p->Listeners()->Add(&a), 0);
    EXPECT_EQ(p->Listeners()->Count(), 2);
    p->RemoveListener(&a);
    EXPECT_EQ(p->Listeners()->Get(0), &b);
    p->RemoveListener(&b);
}

// CancelMouse stops a mouse event at the listener that set it; other events reach everyone.
TEST_F(PanelTest, CancelMouseStopsOnlyMouseEvents) {
    TTestPanel* p = NewPanel();
    TRecorder first, second;
    first.Action = [p](TTeeEvent*) { p->CancelMouse = true; };
    p->Listeners()->Add(&first);
    p->Listeners()->Add(&second);
    p->SimulateMouse(nmkDown, mbLeft, {}, 10, 10);
    p->SimulateMouse(nmkMove, mbLeft, {}, 12, 10);
    EXPECT_EQ(first.Mouse, (std::vector<TTeeMouseEventKind>{meDown, meMove}));
    EXPECT_TRUE(second.Mouse.empty());
    TTeeView3DEvent view;
    p->BroadcastTeeEvent(&view);
    EXPECT_EQ(first.Others, 1);
    EXPECT_EQ(second.Others, 1);
    // Each press clears the flag again before the listeners run.
    first.Action = nullptr;
    p->SimulateMouse(nmkDown, mbLeft, {}, 10, 10);
    EXPECT_EQ(second.Mouse, (std::vector<TTeeMouseEventKind>{meDown}));
    p->RemoveListener(&first);
    p->RemoveListener(&second);
}

// The count is re-read before every call: leaving and joining during a broadcast is safe.
TEST_F(PanelTest, ListenersLeavingAndJoiningDuringABroadcast) {
    TTestPanel* p = NewPanel();
    TRecorder leaver, skipped, last, joiner;
    leaver.Action = [&](TTeeEvent*) {
        p->RemoveListener(&leaver);
        p->Listeners()->Add(&joiner);
    };
    for (TRecorder* r : {&leaver, &skipped, &last}) p->Listeners()->Add(r);
    TTeeView3DEvent event;
    p->BroadcastTeeEvent(&event);
    EXPECT_EQ(leaver.Others, 1);
    EXPECT_EQ(skipped.Others, 0);  // moved into the slot already visited
    EXPECT_EQ(last.Others, 1);
    EXPECT_EQ(joiner.Others, 1);
    EXPECT_EQ(p->Listeners()->Count(), 3);
    for (TRecorder* r : {&skipped, &last, &joiner}) p->RemoveListener(r);
}

TEST_F(PanelTest, MouseMovesNeedListenersAndNoDesigner) {
    TTestPanel* p = NewPanel();
    p->SimulateMouse(nmkMove, mbLeft, {}, 5, 5);  // nobody listens: nothing to do
    TRecorder r;
    p->Listeners()->Add(&r);
    p->SetDesigning(true);
    p->SimulateMouse(nmkMove, mbLeft, {}, 5, 5);
    EXPECT_TRUE(r.Mouse.empty());
    p->SetDesigning(false);
    p->SimulateMouse(nmkMove, mbLeft, {}, 6, 5);
    p->SimulateMouse(nmkUp, mbLeft, {}, 6, 5);
    EXPECT_EQ(r.Mouse, (std::vector<TTeeMouseEventKind>{meMove, meUp}));
    p->RemoveListener(&r);
}

// A double-click handler that sets CancelMouse ends the message silently.
TEST_F(PanelTest, DoubleClickCancelledSilently) {
    TTestPanel* p = NewPanel();
    int clicks = 0;
    p->OnDblClick = [&](TObject*) {
        ++clicks;
        p->CancelMouse = true;
    };
    p->SimulateMouse(nmkDoubleClick, mbLeft, {}, 5, 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Application->MessageBoxLog.empty());
}

TEST_F(PanelTest, MouseLeaveEndsDragAndRestoresCursor) {
    TTestPanel* p = NewPanel();
    p->OriginalCursor = crCross;
    p->ZoomPanning()->Activate(3, 4);
    p->SetCursor(crHandPoint);
    p->SimulateMouse(nmkLeave, mbLeft, {}, 0, 0);
    EXPECT_FALSE(p->ZoomPanning()->Active);
    EXPECT_EQ(p->GetCursor(), crCross);
    TZoomPanning z;
    z.Activate(10, 20);
    z.X1 = 2;
    z.Y1 = 5;
    z.Check();
    EXPECT_EQ((TRect{z.X0, z.Y0, z.X1, z.Y1}), (TRect{2, 5, 10, 20}));
}

// Assign switches the 3-D view like its setter, once everything is copied: a listener reads
// the copied 3-D options and the descendant's settings, not the ones the panel had.
TEST_F(PanelTest, AssignTellsOfTheThreeDSwitchAfterTheWholeCopy) {
    TTestPanel* source = NewPanel();
    TTestPanel* target = NewPanel();
    source->SetView3D(false);
    source->GetView3DOptions()->SetElevation(300);
    source->AllowPanning = pmVertical;
    TRecorder listener;
    int elevation = 0;
    TPanningMode panning = pmBoth;
    listener.Action = [&](TTeeEvent*) {
        elevation = target->GetView3DOptions()->GetElevation();
        panning = target->AllowPanning;
    };
    target->Listeners()->Add(&listener);
    target->Assign(source);
    EXPECT_EQ(listener.Others, 1);
    EXPECT_EQ(elevation, 300);
    EXPECT_EQ(panning, pmVertical);
    // No switch, no event.
    target->Assign(source);
    EXPECT_EQ(listener.Others, 1);
    target->Listeners()->Remove(&listener);
}
