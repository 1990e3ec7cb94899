/*
 * Draws a framed panel and paints its caption over what QFrame has drawn. The native widget calls
 * back to its owner on each paint event, so a change of text or alignment only has to ask for a
 * repaint.
 */
#include <QFrame>
#include <QPainter>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/ExtCtrls.h"

namespace {
class TNativePanel : public QFrame {
public:
    TPanel* Owner = nullptr;
protected:
    void paintEvent(QPaintEvent* e) override {
        QFrame::paintEvent(e);
        if (Owner && Owner->Impl() && Owner->Impl()->Control) {
            QPainter p(this);
            Owner->PaintCaption(&p);
        }
    }
};
}  // namespace

TPanel::TPanel(TComponent* owner) : TWinControl(owner, MakeControlImpl(new TNativePanel, false)) {
    static_cast<TNativePanel*>(Impl()->Widget)->Owner = this;
    SetColor(clBtnFace);
    SetBevelOuter(bvRaised);
    SetBounds(0, 0, 185, 41);
}

void TPanel::SetBevelOuter(TBevelCut v) {
    FBevelOuter = v;
    auto* f = static_cast<QFrame*>(Impl()->Widget);
    // bvNone and bvSpace both remove the frame; the shadow set next then has nothing to draw.
    f->setFrameShape(v == bvNone || v == bvSpace ? QFrame::NoFrame : QFrame::Panel);
    f->setFrameShadow(v == bvLowered ? QFrame::Sunken : QFrame::Raised);
    f->setLineWidth(1);
}

void TPanel::SetAlignment(TAlignment v) {
    FAlignment = v;
    Invalidate();
}

void TPanel::TextChanged() { Invalidate(); }

// painter must point to a QPainter active on this panel's widget, since the cast is unchecked.
void TPanel::PaintCaption(void* painter) const {
    if (FText.empty()) return;
    auto* p = static_cast<QPainter*>(painter);
    const Qt::Alignment h = FAlignment == taCenter ? Qt::AlignHCenter
                            : FAlignment == taRightJustify ? Qt::AlignRight : Qt::AlignLeft;
    p->setFont(Impl()->Widget->font());
    p->setPen(Impl()->Widget->palette().color(QPalette::WindowText));
    // The inset keeps text off the frame: a 185 by 41 panel leaves 181 by 37.
    p->drawText(Impl()->Widget->rect().adjusted(2, 2, -2, -2), h | Qt::AlignVCenter, QStr(FText));
}
