#pragma once
// Small helpers for building the window in code: a control owned by the form, placed in its
// parent at its designed position.

#include "platform/forms/StdCtrls.h"

template <class T>
T* Place(TComponent* owner, TWinControl* parent, int left, int top, int width, int height) {
    auto* c = new T(owner);
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    return c;
}

// A label whose text is a fixed caption (names and units beside the edits).
inline TLabel* PlaceLabel(TComponent* owner, TWinControl* parent, int left, int top, const String& caption) {
    auto* l = new TLabel(owner);
    l->SetParent(parent);
    l->SetLeft(left);
    l->SetTop(top);
    l->SetCaption(caption);
    return l;
}

inline TEdit* PlaceEdit(TComponent* owner, TWinControl* parent, int left, int top, int width, const String& text) {
    auto* e = Place<TEdit>(owner, parent, left, top, width, 21);
    e->SetText(text);
    return e;
}
