#pragma once
// Chart texts with a small set of HTML tags: styles (B, I, U, STRIKE), sizes (BIG, SMALL,
// H1..H6, SUB, SUPER), FONT with NAME, SIZE, COLOR and WEIGHT, PRE, CENTER, BR/P, HR,
// the entities &lt; &gt; &amp; &quot;, and IMG through two hooks. One walk over the text
// serves measuring and drawing, so both always agree.

#include <functional>
#include <memory>

#include "platform/classes/Streams.h"
#include "platform/graphics/Graphic.h"
#include "platform/graphics/Types.h"
#include "platform/rtl/Units.h"

class TTeeCanvas;

class HtmlParserException : public Exception {
public:
    using Exception::Exception;
};

// The extent of the laid-out text (widest line end, bottom of the last line), measured
// without drawing. The canvas font is the same afterwards as before.
TSize HtmlTextExtent(TTeeCanvas* canvas, const String& text);
// Draws the text with its top-left corner at (x, y), then puts the canvas font back.
// Raises HtmlParserException for a "<" without ">" and Exception for unknown FONT fields;
// what was drawn before the fault stays drawn.
void HtmlTextOut(TTeeCanvas* canvas, int x, int y, const String& text);

// IMG hooks, unset unless a user of the unit sets them (nothing in the program does).
// GraphicFileExtension gets the source's extension in upper case without the dot ("PNG")
// and returns an empty graphic of the matching kind, or nullptr when it knows none.
using TGraphicFileExtensionProc = std::function<std::unique_ptr<TGraphic>(const String& extension)>;
// GraphicDownload fills stream with the picture at source; 0 means success.
using TGraphicDownloadProc = std::function<int(const String& source, TStream* stream)>;
extern TGraphicFileExtensionProc GraphicFileExtension;
extern TGraphicDownloadProc GraphicDownload;

// Its start-up makes HtmlTextOut the canvas's HTML text writer (TeeHtmlTextOut); its shut-down
// takes it back.
extern TUnit RezozedUnit;
