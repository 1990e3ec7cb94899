/*
 * Shows a caption in a QLabel and keeps its size and accelerator marks in step with the control's
 * settings. Changes to the text or the focus control pass through TextChanged, which sets the
 * native text and then calls AdjustSize.
 */
#include <QLabel>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/StdCtrls.h"

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner, MakeControlImpl(new QLabel, false)) {
    SetBounds(0, 0, 32, 13);
    ApplyAlignment();
}

namespace {
// The caption without its accelerator marks, as shown when there is no control to focus.
String WithoutAccelerators(const String& text) {
    String out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A mark is skipped and the character after it is kept, whatever it is, so "A && &B"
        // becomes "A & B". A mark at the very end is dropped.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        else if (text[i] == '&') continue;
        out += text[i];
    }
    return out;
}
}  // namespace

void TLabel::TextChanged() {
    // The toolkit underlines the key only for a label with a buddy.
    static_cast<QLabel*>(Impl()->Widget)->setText(QStr(FFocusControl ? FText : WithoutAccelerators(FText)));
    AdjustSize();
}

void TLabel::SetFocusControl(TWinControl* v) {
    if (v == FFocusControl) return;
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = v;
    // Asks to be told when v is destroyed, so that Notification can clear the pointer; the
    // previous control was released from this above.
    if (v) v->FreeNotification(this);
    static_cast<QLabel*>(Impl()->Widget)->setBuddy(v && v->Impl() ? v->Impl()->Widget : nullptr);
    // Whether the marks are stripped depends on FFocusControl, so the text is set again.
    TextChanged();
}

void TLabel::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove && component == FFocusControl) {
        FFocusControl = nullptr;
        // The pointer is cleared in any case, but the native label is touched only while it
        // exists.
        if (Impl() && Impl()->Widget) {
            static_cast<QLabel*>(Impl()->Widget)->setBuddy(nullptr);
            TextChanged();
        }
    }
}

// Changes only what the alignment leaves free: a label aligned to the top or bottom gets a new
// height, one at the left or right a new width, and one filling its parent keeps its size.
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
// Wrapping alters the size hint, so the label is measured again after the flag reaches the widget.
void TLabel::SetWordWrap(bool v) { FWordWrap = v; ApplyAlignment(); AdjustSize(); }

void TLabel::SetAutoSize(bool v) {
    FAutoSize = v;
    AdjustSize();
}

void TLabel::SetTransparent(bool v) {
    FTransparent = v;
    Impl()->Widget->setAutoFillBackground(!v);
}
