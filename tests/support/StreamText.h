#pragma once
// A component written to, and read from, the text form of its stream.

#include "platform/classes/Filer.h"

inline String WriteText(TComponent* c) {
    TMemoryStream bin;
    bin.WriteComponent(c);
    bin.SetPosition(0);
    TStringStream text("");
    ObjectBinaryToText(&bin, &text);
    return text.DataString();
}

inline void ReadText(TComponent* c, const String& text) {
    TStringStream in(text);
    TMemoryStream bin;
    ObjectTextToBinary(&in, &bin);
    bin.SetPosition(0);
    bin.ReadComponent(c);
}

// The text form of what a component stores, for comparing two objects.
inline String ComponentAsText(TComponent* c) { return WriteText(c); }
