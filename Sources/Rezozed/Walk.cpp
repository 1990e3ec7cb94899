// The one walk behind HtmlTextExtent and HtmlTextOut.
#include <algorithm>
#include <vector>

#include "Sources/ReZadozu.h"
#include "Sources/Rezozed.h"
#include "Sources/Rezozed/Parse.h"
#include "platform/rtl/ScopeExit.h"

// Made before the units that install the hooks start.
[[gnu::init_priority(UnitStatePriority)]] TGraphicFileExtensionProc GraphicFileExtension;
[[gnu::init_priority(UnitStatePriority)]] TGraphicDownloadProc GraphicDownload;

namespace {

constexpr int kHorizontalRuleLength = 100;
constexpr TColor kHorizontalRuleColor = 0x808080;
// Size of the box drawn for a picture that cannot be shown, when the tag gives none.
constexpr int kPlaceholderSize = 16;

// Gives "" on an empty stack, so a closing tag without an opening one does not raise.
String Pop(std::vector<String>& stack) {
    if (stack.empty()) return {};
    String last = std::move(stack.back());
    stack.pop_back();
    return last;
}

bool StartsWith(const String& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

String UpperExtension(const String& source) {
    // Searching for separators as well keeps a dot in a folder name from counting: "pics.old/logo"
    // gives "", "pics/logo.png" gives "PNG".
    const size_t dot = source.find_last_of("./\\");
    if (dot == String::npos || source[dot] != '.') return {};
    return UpperCase(source.substr(dot + 1));
}

// Lays out the text token by token, moving the pen position (FX, FY) in the same way whether or
// not FDraw is set. An FLineHeight of 0 means that a new line is pending: the next text run, not
// the break itself, moves FY down.
class THtmlWalk {
public:
    THtmlWalk(TTeeCanvas* canvas, int x, int y, bool draw)
        : C(canvas), FDraw(draw), FStartX(x), FX(x), FTop(y), FY(y), FLineTop(y) {}

    TSize Run(const String& text) {
        // The caller's canvas font comes back however the walk ends: a text never changes the
        // font the next text starts with.
        TFont* font = C->Font();
        TFont saved;
        saved.Assign(font);
        // Declared after saved, so it runs before saved is destroyed, also when a token raises.
        const TScopeExit restore([&] { font->Assign(&saved); });
        // Must not be 0 here, or the first run would be taken for a new line and start one line
        // below y.
        FLineHeight = FontHeight();
        String rest = text;
        for (String token = Rezozed::NextToken(rest); !token.empty(); token = Rezozed::NextToken(rest))
            Process(token);
        return FExtent;
    }

private:
    TTeeCanvas* C;
    bool FDraw;
    int FStartX, FX, FTop, FY;
    int FLineTop;  // y of the line being laid out, for the extent
    int FLineHeight = 0;
    bool FCenter = false;
    bool FPushed = false;      // by the token being processed
    bool FPrevPushed = false;  // by the token before it
    std::vector<String> FFontStack, FTagStack;
    // cx collects right edges without subtracting FStartX, so it is a width only when the walk
    // starts at x = 0, as HtmlTextExtent does. cy is measured from FTop.
    TSize FExtent;

    TFont* Font() { return C->Font(); }
    int FontHeight() { return C->GetFontHeight(); }

    // Keeps the current font as a description before a tag changes it. FPushed tells a "</>" right
    // after this token that there is a font to undo.
    void PushFont() {
        FFontStack.push_back(Rezozed::FontDescription(*Font()));
        FPushed = true;
    }
    void PopFont() {
        const String d = Pop(FFontStack);
        // Cuts off "<FONT " (6 characters) and the closing ">", leaving the attributes. The
        // description carries the full weight list, so styles switched on since the push are
        // undone too.
        if (d.size() > 7) Rezozed::ApplyFontAttributes(*Font(), d.substr(6, d.size() - 7));
    }
    void Resize(int size) {
        PushFont();
        Font()->SetSize(size);
    }
    void AddStyle(TFontStyle style, const String& tag) {
        Font()->SetStyle(Font()->GetStyle() + TFontStyles{style});
        // Kept as written, so that CloseLast can build the closing tag from it.
        FTagStack.push_back(tag);
    }
    void RemoveStyle(TFontStyle style) { Font()->SetStyle(Font()->GetStyle() - TFontStyles{style}); }
    void Grow(int bottom) { FExtent.cy = std::max(FExtent.cy, bottom - FTop); }

    void Process(String token) {
        FPushed = false;
        // A break at the start of a token is an empty line. With a font height of 16, "a\r\n\r\nb"
        // puts a at 0; the second break moves FY to 16 and b's own new line moves it to 32.
        if (StartsWith(token, "\r\n")) {
            FY += FontHeight();
            FX = FStartX;
            FLineHeight = 0;
            token.erase(0, 2);
        }
        ProcessTag(token);
        FPrevPushed = FPushed;
    }

    void ProcessTag(const String& token) {
        // Tags are matched in upper case, but attributes are cut from the original token so that
        // font names and picture sources keep their case.
        const String t = UpperCase(token);
        const int size = Font()->GetSize();
        if (t == "<BR>" || t == "<P>") {
            FX = FStartX;
            // Only marks the new line, so several <BR> in a row move down once, when the next text
            // comes.
            FLineHeight = 0;
        } else if (t == "<BIG>") {
            Resize(size + 2);
        } else if (t == "<SMALL>") {
            Resize(size - 2);
        } else if (t == "</SUB>") {
            PopFont();
            // The font is restored first, so this takes off the full-size height. With heights 16
            // and 8, <SUB> adds 8 and one run of text adds 16 - 8 - 1 = 7, so taking off 16 ends
            // within a pixel of the line.
            FY -= FontHeight();
        } else if (t == "<SUB>") {
            Resize(size / 2);
            FY += FontHeight();
        } else if (t == "</SUPER>") {
            PopFont();
            FY += FontHeight() / 2;
        } else if (t == "<SUPER>") {
            Resize(size / 2);
            FY -= FontHeight() / 2;
        } else if (t.size() == 4 && StartsWith(t, "<H") && t[2] >= '1' && t[2] <= '6' && t[3] == '>') {
            static const int headings[6] = {48, 36, 24, 18, 12, 8};
            // The test above limits the digit to 1..6, so the index stays within 0..5; "<H2>"
            // gives 36.
            Resize(headings[t[2] - '1']);
        } else if (t == "<PRE>") {
            PushFont();
            Rezozed::ApplyFontAttributes(*Font(), "NAME=\"COURIER NEW\"");
        } else if (t == "<CENTER>") {
            FCenter = true;
        } else if (t == "<B>" || t == "<BOLD>" || t == "<STRONG>") {
            AddStyle(fsBold, token);
        } else if (t == "<I>") {
            AddStyle(fsItalic, token);
        } else if (t == "<U>") {
            AddStyle(fsUnderline, token);
        } else if (t == "<STRIKE>") {
            AddStyle(fsStrikeOut, token);
        } else if (StartsWith(t, "<IMG ")) {
            // Drops "<IMG " and ">": the 15 characters of "<IMG SRC=a.png>" leave the 9 of
            // "SRC=a.png".
            Image(token.substr(5, token.size() - 6));
        } else if (t == "</B>" || t == "</BOLD>" || t == "</STRONG>") {
            RemoveStyle(fsBold);
        } else if (t == "</I>") {
            RemoveStyle(fsItalic);
        } else if (t == "</U>") {
            RemoveStyle(fsUnderline);
        } else if (t == "</STRIKE>") {
            RemoveStyle(fsStrikeOut);
        } else if (StartsWith(t, "</FONT") || t == "</PRE>") {
            // Both tags take from the same font stack, whichever tag made the push.
            PopFont();
        } else if (t == "</CENTER>") {
            FCenter = false;
        } else if (StartsWith(t, "<FONT ")) {
            PushFont();
            Rezozed::ApplyFontAttributes(*Font(), token.substr(6, token.size() - 7));
        } else if (t == "</>") {
            CloseLast();
        } else if (t == "<HR>") {
            HorizontalRule();
        } else {
            // Whatever matches no tag above is laid out as text, unknown tags included.
            TextRun(token);
        }
    }

    // "</>" undoes the font the token before pushed, else closes the last style tag.
    void CloseLast() {
        if (FPrevPushed) {
            PopFont();
            return;
        }
        const String tag = Pop(FTagStack);
        // "<B>" loses its "<" and becomes "</B>", which then runs through the normal closing
        // branch.
        ProcessTag("</" + (tag.empty() ? tag : tag.substr(1)));
    }

    void HorizontalRule() {
        FX = FStartX;
        C->Pen()->SetStyle(psSolid);
        C->Pen()->SetWidth(1);
        C->Pen()->SetColor(kHorizontalRuleColor);
        if (FDraw) C->DoHorizLine(FX, FX + kHorizontalRuleLength, FY);
        FExtent.cx = std::max(FExtent.cx, FX + kHorizontalRuleLength);
        // FLineHeight stays as it is, so text after the rule normally starts at this FY without
        // another step down.
        FY += FontHeight();
        Grow(FY);
    }

    void TextRun(const String& token) {
        String run = Rezozed::ReplaceEntities(token);
        const bool lineEnd = run.size() >= 2 && run.compare(run.size() - 2, 2, "\r\n") == 0;
        // The break is neither measured nor drawn; it only resets the line state below, so a break
        // at the very end adds no height.
        if (lineEnd) run.resize(run.size() - 2);
        if (!run.empty()) {
            const int w = C->TextWidth(run);
            // Each run is centred by itself within the canvas bounds: with bounds 0 to 400 and a
            // run 100 wide, FX becomes 150. Measuring does the same, so the extent then includes
            // the space to the left.
            if (FCenter) FX = (C->Bounds().Left + C->Bounds().Right) / 2 - w / 2;
            const int h = C->TextHeight(run);
            if (FLineHeight == 0) {
                FLineHeight = FontHeight();
                FY += FLineHeight;
                FLineTop = FY;
            } else if (h < FLineHeight) {
                // Lowers a smaller run towards the bottom of the line: with a line height of 20
                // and a run of 12, FY moves by 7 and the run ends one pixel above the line's
                // bottom.
                FY += FLineHeight - h - 1;
            }
            if (FDraw) C->TextOut(FX, FY, run);
            FX += w;
            FExtent.cx = std::max(FExtent.cx, FX);
            FLineHeight = std::max(FLineHeight, h);
            // Takes the lower of the line's bottom and the run's own, since a lowered run can
            // reach below the line.
            Grow(std::max(FLineTop + FLineHeight, FY + h));
        }
        if (lineEnd) {
            FLineHeight = 0;
            FX = FStartX;
        }
    }

    void Image(const String& attributes) {
        int width = 0, height = 0;
        String source;
        for (const auto& [name, value] : Rezozed::SplitAttributes(attributes)) {
            const String n = UpperCase(name);
            if (n == "WIDTH") width = StrToIntDef(value, 0);
            else if (n == "HEIGHT") height = StrToIntDef(value, 0);
            else if (n == "SRC") source = value;
        }
        if (source.empty()) return;

        // Loaded while measuring too, because the picture's own size decides how far FX moves when
        // the tag gives none.
        std::unique_ptr<TGraphic> graphic = Load(source);
        if (graphic) {
            if (width == 0) width = graphic->Width();
            if (height == 0) height = graphic->Height();
            if (FDraw) {
                // Scaled drawing is used only when the tag asks for a size other than the
                // picture's own.
                if (width == graphic->Width() && height == graphic->Height()) C->Draw(FX, FY, graphic.get());
                else C->StretchDraw({FX, FY, FX + width, FY + height}, graphic.get());
            }
        } else {
            if (width <= 0) width = kPlaceholderSize;
            if (height <= 0) height = kPlaceholderSize;
            if (FDraw) Placeholder({FX, FY, FX + width, FY + height});
        }
        FX += width;
        FExtent.cx = std::max(FExtent.cx, FX);
    }

    // The picture through the hooks; nullptr when a hook is unset or anything fails.
    static std::unique_ptr<TGraphic> Load(const String& source) {
        if (!GraphicFileExtension || !GraphicDownload) return nullptr;
        // Asked before the download, so a source of unknown kind is not fetched.
        std::unique_ptr<TGraphic> graphic = GraphicFileExtension(UpperExtension(source));
        if (!graphic) return nullptr;
        TMemoryStream stream;
        if (GraphicDownload(source, &stream) != 0 || stream.Size() == 0) return nullptr;
        // Back to the start, since writing the picture leaves the position behind the data.
        stream.Seek(0, soBeginning);
        try {
            graphic->LoadFromStream(&stream);
        } catch (const Exception&) {
            return nullptr;
        }
        return graphic->Empty() ? nullptr : std::move(graphic);
    }

    void Placeholder(const TRect& r) {
        const TBrushStyle style = C->Brush()->GetStyle();
        // A clear brush leaves the inside of the box unfilled; the previous style is put back at
        // the end.
        C->Brush()->SetStyle(bsClear);
        C->Rectangle(r);
        C->Line(r.Left, r.Top, r.Right, r.Bottom);
        C->Line(r.Left, r.Bottom, r.Right, r.Top);
        C->Brush()->SetStyle(style);
    }
};

}  // namespace

TSize HtmlTextExtent(TTeeCanvas* canvas, const String& text) { return THtmlWalk(canvas, 0, 0, false).Run(text); }

void HtmlTextOut(TTeeCanvas* canvas, int x, int y, const String& text) { THtmlWalk(canvas, x, y, true).Run(text); }
