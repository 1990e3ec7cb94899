/*
 * Reads cursor pictures from cursor-file bytes, keeps them in the screen's table under positive
 * numbers, and turns cursor numbers into Qt cursors. LoadCursorFromBytes fills a TCursorImage from
 * a PNG or, through DecodeDib, from an uncompressed 32-bit bitmap; SetCursors stores the shared
 * handle and GetCursors finds it. NativeCursor and ApplyNativeCursor try that table for a positive
 * number and otherwise fall back on a Qt shape, while DrawCursor blends the stored pixels onto a
 * canvas. One table of identifiers serves the conversions between names and numbers.
 */
#include "platform/forms/Cursors.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Resources.h"
#include "platform/rtl/Rounding.h"

namespace {

// Little-endian, with no bounds check: the caller makes sure at + 3 is inside b. The top byte is
// widened before the shift because a value from 0x80 up would not fit a signed int.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

// A 32-bit picture with its AND mask (the mask counts where the picture has no alpha).
bool DecodeDib(const std::vector<uint8_t>& b, size_t at, size_t len, TCursorImage& out) {
    // The caller has checked that at + len lies inside b; testing len first keeps the header reads
    // below inside it too.
    if (len < 40 || U32(b, at) < 40) return false;
    const size_t hs = U32(b, at);
    const int w = static_cast<int>(U32(b, at + 4)), h2 = static_cast<int>(U32(b, at + 8));
    const int bpp = U16(b, at + 14);
    // The stored height counts the colour rows and the mask rows together, so it must be even: 64
    // means a picture 32 high.
    if (bpp != 32 || w <= 0 || w > 256 || h2 <= 0 || h2 % 2 || h2 > 512 || U32(b, at + 16) != 0) return false;
    const int h = h2 / 2;
    // Mask rows hold one bit per pixel, padded to 4 bytes: a width of 32 takes 4 bytes, 33 takes
    // 8.
    const size_t stride = static_cast<size_t>(w) * 4, maskStride = ((static_cast<size_t>(w) + 31) / 32) * 4;
    if (hs + stride * h + maskStride * h > len) return false;
    out.Width = w;
    out.Height = h;
    out.Pixels.assign(static_cast<size_t>(w) * h, 0);
    bool anyAlpha = false;
    // One non-zero alpha byte anywhere makes the alpha channel count for the whole picture.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) anyAlpha = anyAlpha || b[at + hs + stride * (h - 1 - y) + 4 * x + 3] != 0;
    for (int y = 0; y < h; ++y) {
        // Rows are stored bottom first, so y = 0 reads the last one; the mask follows all the
        // colour rows in the same order.
        const size_t row = at + hs + stride * (h - 1 - y);
        const size_t mrow = at + hs + stride * h + maskStride * (h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &b[row + 4 * x];
            // The highest bit is the leftmost pixel: x = 10 reads byte 1 shifted right by 5.
            const bool masked = (b[mrow + x / 8] >> (7 - x % 8)) & 1;
            const uint32_t alpha = anyAlpha ? p[3] : (masked ? 0 : 255);
            out.Pixels[static_cast<size_t>(y) * w + x] = alpha << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        }
    }
    return true;
}

struct TCursorIdent {
    TCursor Cursor;
    const char* Ident;
};
// The order is the one GetCursorValues reports, and a cursor left out here is unknown to both
// lookups.
constexpr TCursorIdent kCursorIdents[] = {
    {crDefault, "crDefault"},     {crNone, "crNone"},         {crArrow, "crArrow"},
    {crCross, "crCross"},         {crIBeam, "crIBeam"},       {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"}, {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},     {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},     {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},   {crNo, "crNo"},
    {crAppStart, "crAppStart"},   {crHelp, "crHelp"},         {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},
};

// Adding 127 rounds to the nearest value: 200 over 100 at alpha 128 gives 38427 / 255 = 150.
uint8_t Blend(uint32_t over, uint32_t under, uint32_t alpha) {
    return static_cast<uint8_t>((over * alpha + under * (255 - alpha) + 127) / 255);
}

QCursor NativeCursorOf(const TCursorImage& c) {
    QImage img(c.Width, c.Height, QImage::Format_ARGB32);
    for (int y = 0; y < c.Height; ++y)
        for (int x = 0; x < c.Width; ++x) img.setPixel(x, y, c.Pixels[static_cast<size_t>(y) * c.Width + x]);
    return QCursor(QPixmap::fromImage(img), c.HotX, c.HotY);
}

}  // namespace

HCURSOR LoadCursorFromBytes(const String& name, const std::vector<uint8_t>& b) {
    // The cursor file: a directory of pictures with hot spots; the first picture is taken.
    if (b.size() < 22 || U16(b, 0) != 0 || U16(b, 2) != 2 || U16(b, 4) == 0) return nullptr;
    auto c = std::make_shared<TCursorImage>();
    c->Name = name;
    c->HotX = U16(b, 10);
    c->HotY = U16(b, 12);
    const size_t len = U32(b, 14), at = U32(b, 18);
    // Testing at first keeps b.size() - at from wrapping around.
    if (at > b.size() || len > b.size() - at) return nullptr;
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (len >= 8 && std::equal(kPng, kPng + 8, b.begin() + static_cast<std::ptrdiff_t>(at))) {
        const QImage img = QImage::fromData(b.data() + at, static_cast<int>(len), "PNG").convertToFormat(QImage::Format_ARGB32);
        if (img.isNull() || img.width() > 256 || img.height() > 256) return nullptr;
        c->Width = img.width();
        c->Height = img.height();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) c->Pixels.push_back(img.pixel(x, y));
    } else if (!DecodeDib(b, at, len, *c)) {
        return nullptr;
    }
    // A hot spot outside the picture moves to the top left corner.
    if (c->HotX >= c->Width || c->HotY >= c->Height) c->HotX = c->HotY = 0;
    return c;
}

HCURSOR LoadCursorFromResource(const String& name) {
    const std::vector<uint8_t>* bytes = FindResourceBytes(name);
    return bytes ? LoadCursorFromBytes(name, *bytes) : nullptr;
}

bool CursorToIdent(TCursor cursor, String& ident) {
    for (const TCursorIdent& e : kCursorIdents)
        if (e.Cursor == cursor) {
            ident = e.Ident;
            return true;
        }
    return false;
}

bool IdentToCursor(const String& ident, TCursor& cursor) {
    for (const TCursorIdent& e : kCursorIdents)
        if (SameText(ident, e.Ident)) {
            cursor = e.Cursor;
            return true;
        }
    return false;
}

void GetCursorValues(const std::function<void(const String& ident)>& proc) {
    for (const TCursorIdent& e : kCursorIdents) proc(e.Ident);
}

HCURSOR GetCursorHandle(TCursor cursor) { return cursor > 0 && Screen ? Screen->GetCursors(cursor) : nullptr; }

TSize SystemCursorSize() { return {32, 32}; }

bool DrawCursor(TCanvas* canvas, int x, int y, TCursor cursor) {
    const HCURSOR h = GetCursorHandle(cursor);
    if (!h) return false;
    for (int row = 0; row < h->Height; ++row)
        for (int col = 0; col < h->Width; ++col) {
            const uint32_t p = h->Pixels[static_cast<size_t>(row) * h->Width + col];
            const uint32_t alpha = p >> 24;
            // A fully transparent pixel leaves the canvas untouched and saves reading it back.
            if (alpha == 0) continue;
            const TColor under = ColorToRGB(canvas->Pixels(x + col, y + row));
            // TColor is $00BBGGRR, the picture $AARRGGBB.
            const TColor mixed = RGB(Blend(p >> 16 & 0xFF, GetRValue(under), alpha), Blend(p >> 8 & 0xFF, GetGValue(under), alpha),
                                     Blend(p & 0xFF, GetBValue(under), alpha));
            canvas->SetPixel(x + col, y + row, mixed);
        }
    return true;
}

TPoint GetCursorPos() {
    Application->Initialize();
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

bool SetCursorPos(int x, int y) {
    Application->Initialize();
    QCursor::setPos(x, y);
    // The position is read back, so a platform that ignores the move gives false.
    return QCursor::pos() == QPoint(x, y);
}

HCURSOR TScreen::GetCursors(TCursor index) const {
    auto it = FCursors.find(index);
    return it == FCursors.end() ? nullptr : it->second;
}

void TScreen::SetCursors(TCursor index, HCURSOR cursor) {
    if (index <= 0) return;  // the built-in shapes stay
    // An empty handle removes the entry; handles already given out keep their picture alive.
    if (cursor) FCursors[index] = std::move(cursor);
    else FCursors.erase(index);
}

int TScreen::PixelsPerInch() const {
    // Without an application object or a screen the answer is 96.
    const QScreen* s = QCoreApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    return s ? std::max(1, RoundNearest(s->logicalDotsPerInch())) : 96;
}

QCursor NativeCursor(TCursor c) {
    if (c > 0 && Screen)
        if (HCURSOR h = Screen->GetCursors(c)) return NativeCursorOf(*h);
    return QCursor(static_cast<Qt::CursorShape>(ToQCursorShape(c)));
}

// The widget's cursor for a cursor number: the screen's table for the program's own numbers.
void ApplyNativeCursor(QWidget* w, TCursor c) {
    // Unsetting lets the widget take its parent's cursor again.
    if (c == crDefault) {
        w->unsetCursor();
        return;
    }
    if (c > 0 && Screen) {
        if (HCURSOR h = Screen->GetCursors(c)) {
            // The picture is copied into the widget's cursor, so a later SetCursors does not show
            // on the widget until this runs again.
            w->setCursor(NativeCursorOf(*h));
            return;
        }
    }
    w->setCursor(static_cast<Qt::CursorShape>(ToQCursorShape(c)));
}
