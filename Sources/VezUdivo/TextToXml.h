#pragma once
// Chart component text (the platform's text form of a component stream) rewritten as XML.

#include "platform/classes/Lists.h"
#include "platform/classes/Streams.h"

// Last in, first out.
class TStringsStack : public TStringList {
    WT_CLASS(TStringsStack, TStringList)
public:
    void Push(const String& s) { Add(s); }
    String Pop();                        // EStringListError when empty
    String Peek() const;                 // the top; EStringListError when empty
    bool Empty() const { return Count() == 0; }
};

// "shift_jis" when the user's language is Japanese, otherwise "ISO-8859-1".
String TeeDefaultXMLEncoding();

// Replaces the component text held in Stream (read from its start) by an XML document, one
// element per line, indented two blanks per level; the stream is left at its start. The output
// is ASCII: other characters become numeric character references. A malformed line raises
// Exception "Wrong DFM format: " + the line and leaves the stream as it was.
void ConvertTextToXML(TStream* Stream, bool XMLHeader);
