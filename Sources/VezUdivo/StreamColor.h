#pragma once
// Colours of properties kept only for old streams, written as an identifier or as a number.

#include "platform/classes/Filer.h"
#include "platform/graphics/Colors.h"

// An unknown identifier is a stream error.
inline TColor ReadStreamColor(TReader* reader) {
    if (reader->NextValue() != vaIdent) return TColor(uint32_t(reader->ReadInteger()));
    const String ident = reader->ReadIdent();
    TColor colour = clBlack;
    if (!IdentToColor(ident, colour)) reader->Error(Format("Invalid property value %s", ident));
    return colour;
}
