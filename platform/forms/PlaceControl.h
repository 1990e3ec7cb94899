#pragma once
// Building a form's controls in code.

#include "platform/forms/Controls.h"

// A control of class C owned by owner, placed on parent at the given bounds, with its caption
// when one is given: the one way forms and editors make their controls in code.
template <class C>
C* PlaceControl(TWinControl* parent, TComponent* owner, int left, int top, int width, int height,
                const String& caption = String()) {
    auto* c = new C(owner);
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    if (!caption.empty()) c->SetCaption(caption);
    return c;
}
