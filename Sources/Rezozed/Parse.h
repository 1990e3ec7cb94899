#pragma once
// Text-level pieces of the HTML text walk: tokens, attributes and entities. No drawing here.

#include <utility>
#include <vector>

#include "platform/graphics/GraphicsObjects.h"

namespace Rezozed {

// Takes the next token off the front of rest: a whole tag "<...>", or the text up to the
// next "<" (ending after a CR LF, so that line breaks inside a text split the run). An
// empty rest gives "". A "<" without a later ">" raises HtmlParserException.
String NextToken(String& rest);

// "name=value" pairs of an attribute text ("SIZE=+2 NAME=Courier New"): a name runs back
// from its "=" to the blank before it, a value up to the blank before the next name; both
// trimmed, surrounding double quotes removed from values. Names keep their case.
std::vector<std::pair<String, String>> SplitAttributes(const String& attributes);

// &lt; &gt; &amp; &quot; replaced in that order.
String ReplaceEntities(const String& text);

// The description a pushed font is kept as:
// "<FONT size=8 name=Arial color=0 weight=BOLD, ITALIC>" ("NORMAL" without styles).
String FontDescription(const TFont& font);
// Applies FONT attributes (the text between "<FONT " and ">") to font. Unknown names raise
// "Unknown field in FONT: NAME", unknown weights "Unknown field in FONT WEIGHT=VALUE".
void ApplyFontAttributes(TFont& font, const String& attributes);

}  // namespace Rezozed
