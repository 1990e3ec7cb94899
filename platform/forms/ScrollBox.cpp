/*
 * Shows child controls on an inner widget that a QScrollArea moves behind its viewport. The
 * viewport gives the client size and the alignment area, while UpdateScrollRange sizes the inner
 * widget, and the area derives its scroll bars from that size.
 */
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/Forms.h"

namespace {
std::unique_ptr<TControlImpl> MakeScrollImpl() {
    auto* area = new QScrollArea;
    auto* inner = new QWidget;
    area->setWidget(inner);
    // With true the area would resize the inner widget itself and override the size set by
    // UpdateScrollRange.
    area->setWidgetResizable(false);
    area->setFrameShape(QFrame::StyledPanel);
    auto impl = MakeControlImpl(area, false);
    impl->Client = inner;
    inner->setMouseTracking(true);
    return impl;
}
}  // namespace

TScrollBox::TScrollBox(TComponent* owner) : TWinControl(owner, MakeScrollImpl()) {
    auto* area = static_cast<QScrollArea*>(Impl()->Widget);
    InstallEventBridge(this, area->viewport());
    SetBounds(0, 0, 185, 41);
}

int TScrollBox::ClientWidth() const {
    auto* area = static_cast<QScrollArea*>(Impl()->Widget);
    return area ? area->viewport()->width() : 0;
}

int TScrollBox::ClientHeight() const {
    auto* area = static_cast<QScrollArea*>(Impl()->Widget);
    return area ? area->viewport()->height() : 0;
}

TRect TScrollBox::AlignArea() const { return Rect(0, 0, ClientWidth(), ClientHeight()); }

void TScrollBox::UpdateScrollRange() {
    if (!Impl() || !Impl()->Widget || IsDestroying()) return;
    auto* area = static_cast<QScrollArea*>(Impl()->Widget);
    // Starting from the viewport keeps the inner widget at least that large. With a viewport 180
    // wide, a visible control at left 150 and width 100 makes it 250, leaving 70 pixels to scroll.
    int w = area->viewport()->width(), h = area->viewport()->height();
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* c = Controls(i);
        if (!c->GetVisible()) continue;
        w = std::max(w, c->GetLeft() + c->GetWidth());
        h = std::max(h, c->GetTop() + c->GetHeight());
    }
    Impl()->Client->resize(w, h);
}
