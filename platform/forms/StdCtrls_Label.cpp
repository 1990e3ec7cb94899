#include <QLabel>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/StdCtrls.h"

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner, MakeControlImpl(new QLabel, false)) {
    SetBounds(0, 0, 32, 13);
    ApplyAlignment();
}

void TLabel::TextChanged() {
    static_cast<QLabel*>(Impl()->Widget)->setText(QStr(FText));
    AdjustSize();
}

void TLabel::AdjustSize() {
    if (!FAutoSize || !Impl()->Widget || GetAlign() == alClient) return;
    auto* l = static_cast<QLabel*>(Impl()->Widget);
    const QSize hint = l->sizeHint();
    if (GetAlign() == alTop || GetAlign() == alBottom) SetHeight(hint.height());
    else if (GetAlign() == alLeft || GetAlign() == alRight) SetWidth(hint.width());
    else SetBounds(FLeft, FTop, hint.width(), hint.height());
}

void TLabel::ApplyAlignment() {
    Qt::Alignment a = FAlignment == taCenter ? Qt::AlignHCenter : FAlignment == taRightJustify ? Qt::AlignRight : Qt::AlignLeft;
    a |= FLayout == tlCenter ? Qt::AlignVCenter : FLayout == tlBottom ? Qt::AlignBottom : Qt::AlignTop;
    auto* l = static_cast<QLabel*>(Impl()->Widget);
    l->setAlignment(a);
    l->setWordWrap(FWordWrap);
}

void TLabel::SetAlignment(TAlignment v) { FAlignment = v; ApplyAlignment(); }
void TLabel::SetLayout(TTextLayout v) { FLayout = v; ApplyAlignment(); }
void TLabel::SetWordWrap(bool v) { FWordWrap = v; ApplyAlignment(); AdjustSize(); }

void TLabel::SetAutoSize(bool v) {
    FAutoSize = v;
    AdjustSize();
}

void TLabel::SetTransparent(bool v) {
    FTransparent = v;
    Impl()->Widget->setAutoFillBackground(!v);
}
