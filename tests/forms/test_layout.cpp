#include "FormsTestSupport.h"
#include "platform/forms/ExtCtrls.h"

namespace {
TPanel* AddPanel(TWinControl* parent, TAlign align, int l, int t, int w, int h) {
    auto* p = new TPanel(parent);
    p->SetParent(parent);
    p->SetBounds(l, t, w, h);
    p->SetAlign(align);
    return p;
}
}  // namespace

// Top and bottom take full width first, then left and right share what is left, the client
// control fills the rest; two top-aligned controls keep their vertical order.
TEST_F(FormsTest, AlignLaysOutInPlatformOrder) {
    TPanel* client = AddPanel(Form, alClient, 0, 0, 10, 10);
    TPanel* right = AddPanel(Form, alRight, 0, 0, 50, 10);
    TPanel* left = AddPanel(Form, alLeft, 0, 0, 30, 10);
    TPanel* bottom = AddPanel(Form, alBottom, 0, 0, 10, 29);
    TPanel* top2 = AddPanel(Form, alTop, 0, 100, 10, 15);
    TPanel* top1 = AddPanel(Form, alTop, 0, 0, 10, 20);

    EXPECT_EQ(top1->BoundsRect(), Rect(0, 0, 400, 20));
    EXPECT_EQ(top2->BoundsRect(), Rect(0, 20, 400, 35));
    EXPECT_EQ(bottom->BoundsRect(), Rect(0, 271, 400, 300));
    EXPECT_EQ(left->BoundsRect(), Rect(0, 35, 30, 271));
    EXPECT_EQ(right->BoundsRect(), Rect(350, 35, 400, 271));
    EXPECT_EQ(client->BoundsRect(), Rect(30, 35, 350, 271));

    // A resize of the parent lays everything out again.
    Form->SetBounds(0, 0, 500, 400);
    EXPECT_EQ(bottom->BoundsRect(), Rect(0, 371, 500, 400));
    EXPECT_EQ(right->BoundsRect(), Rect(450, 35, 500, 371));
    EXPECT_EQ(client->BoundsRect(), Rect(30, 35, 450, 371));

    // Hidden aligned controls take no room; showing one again reflows.
    left->Hide();
    EXPECT_EQ(client->BoundsRect(), Rect(0, 35, 450, 371));
    left->Show();
    EXPECT_EQ(client->BoundsRect(), Rect(30, 35, 450, 371));
}

TEST_F(FormsTest, AnchorsFollowTheParentsSize) {
    auto* holder = AddPanel(Form, alNone, 0, 0, 200, 100);
    auto* stretch = AddPanel(holder, alNone, 10, 10, 100, 20);
    stretch->SetAnchors({akLeft, akTop, akRight});
    auto* corner = AddPanel(holder, alNone, 150, 70, 40, 20);
    corner->SetAnchors({akRight, akBottom});
    auto* fixed = AddPanel(holder, alNone, 5, 50, 10, 10);

    holder->SetBounds(0, 0, 260, 130);
    EXPECT_EQ(stretch->BoundsRect(), Rect(10, 10, 170, 30));
    EXPECT_EQ(corner->BoundsRect(), Rect(210, 100, 250, 120));
    EXPECT_EQ(fixed->BoundsRect(), Rect(5, 50, 15, 60));
}

TEST_F(FormsTest, NestedAlignAndNegativeRoom) {
    auto* side = AddPanel(Form, alRight, 0, 0, 272, 10);
    auto* inner = AddPanel(side, alClient, 0, 0, 1, 1);
    EXPECT_EQ(inner->BoundsRect(), Rect(0, 0, 272, 300));
    // Less room than the aligned controls ask for: sizes never go negative.
    Form->SetBounds(0, 0, 100, 20);
    auto* client = AddPanel(Form, alClient, 0, 0, 5, 5);
    EXPECT_GE(client->GetWidth(), 0);
    EXPECT_GE(client->GetHeight(), 0);
}
