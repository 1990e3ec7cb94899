#pragma once
// A component as the text form of its binary stream, for comparing what two objects store.

#include "platform/classes/Filer.h"
#include "platform/classes/Streams.h"

inline String ComponentAsText(TComponent* component) {
    TMemoryStream binary;
    binary.WriteComponent(component);
    binary.SetPosition(0);
    TStringStream text("");
    ObjectBinaryToText(&binary, &text);
    return text.DataString();
}
