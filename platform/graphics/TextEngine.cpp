#include "platform/graphics/TextEngine.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/graphics/Fonts.h"
#include "platform/rtl/Rounding.h"

namespace {

bool gTestFont = false;

// Fonts need a GUI application object; a program's own (made earlier) is used when present.
void EnsureGuiApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "wavetrellis";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
    // Qt adopts the user's locale for the C library; numbers stay with '.' everywhere.
    std::setlocale(LC_NUMERIC, "C");
}

int PixelHeight(const TFont& f) { return ClampToInt(std::max<int64_t>(1, std::abs(int64_t(f.GetHeight())))); }

// ---- the test font ------------------------------------------------------------------------

struct TestMetrics {
    int H, Ascent, Descent, Advance;
};

TestMetrics TestFontMetrics(const TFont& f) {
    const int h = PixelHeight(f);
    return {h, h - h / 4, h / 4, std::max(1, h / 2)};
}

// Code points of a UTF-8 string (each non-continuation byte starts one).
std::vector<bool> CharsAreBlank(const String& s) {
    std::vector<bool> out;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) out.push_back(c == ' ');
    return out;
}

// ---- installed fonts ----------------------------------------------------------------------

QFont MakeQFont(const TFont& f) {
    EnsureGuiApplication();
    QFont q(QString::fromStdString(MapFontFamily(f.GetName())));
    q.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    q.setHintingPreference(QFont::PreferFullHinting);
    q.setBold(f.GetStyle().Contains(fsBold));
    q.setItalic(f.GetStyle().Contains(fsItalic));
    q.setUnderline(f.GetStyle().Contains(fsUnderline));
    q.setStrikeOut(f.GetStyle().Contains(fsStrikeOut));
    q.setKerning(false);
    if (f.GetHeight() < 0 || f.GetHeight() == 0) {
        q.setPixelSize(f.GetHeight() == 0 ? 16 : std::min(PixelHeight(f), 4096));
    } else {
        // A positive height is the whole cell: find the size whose ascent + descent fits it.
        QFont probe = q;
        probe.setPixelSize(100);
        QFontMetricsF m(probe);
        const double cell = m.ascent() + m.descent();
        q.setPixelSize(std::clamp(RoundNearest(f.GetHeight() * 100.0 / (cell > 0 ? cell : 100.0)), 1, 4096));
    }
    return q;
}

struct FontKey {
    String Name;
    int Height;
    uint64_t Style;
    bool operator<(const FontKey& o) const {
        return std::tie(Name, Height, Style) < std::tie(o.Name, o.Height, o.Style);
    }
};

// What a cached font has measured and rendered: a chart measures and paints the same labels
// on every paint, and asking the font again costs far more than the lookup.
struct FontEntry {
    QFont Font;
    std::optional<TTextMetric> Metric;
    std::unordered_map<int, std::unordered_map<String, int>> Advances;  // by character extra
    std::unordered_map<int, std::unordered_map<String, TGlyphMask>> Masks;
    size_t MaskBytes = 0;
};

// The advances of single characters measured per cached font, forgotten with the fonts.
std::map<const QFont*, std::map<QString, int>>& KnownAdvances() {
    static std::map<const QFont*, std::map<QString, int>> advances;
    return advances;
}

FontEntry& CachedEntry(const TFont& f) {
    static std::map<FontKey, FontEntry> cache;
    // Most calls ask for the font asked for last.
    static const FontKey* lastKey = nullptr;
    static FontEntry* lastEntry = nullptr;
    if (lastKey && lastKey->Height == f.GetHeight() && lastKey->Style == f.GetStyle().Bits() &&
        lastKey->Name == f.GetName())
        return *lastEntry;
    FontKey k{f.GetName(), f.GetHeight(), f.GetStyle().Bits()};
    auto it = cache.find(k);
    if (it == cache.end()) {
        if (cache.size() > 64) {
            cache.clear();
            KnownAdvances().clear();
        }
        it = cache.emplace(k, FontEntry{MakeQFont(f), std::nullopt, {}, {}, 0}).first;
    }
    lastKey = &it->first;
    lastEntry = &it->second;
    return it->second;
}

const QFont& CachedFont(const TFont& f) { return CachedEntry(f).Font; }

// Start of each character of the string in the cell, and the total advance.
// Shaping one character costs far more than drawing it, and the advance of a lone character
// never changes: each cached font keeps the advances it has measured. q is a cached font.
std::vector<std::pair<QString, int>> LayoutChars(const QFont& q, const QString& text, int extra, int& total) {
    std::map<QString, int>& known = KnownAdvances()[&q];
    std::optional<QFontMetrics> m;
    std::vector<std::pair<QString, int>> out;
    int x = 0;
    for (int i = 0; i < text.size();) {
        int len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QString ch = text.mid(i, len);
        auto it = known.find(ch);
        if (it == known.end()) {
            if (!m) m.emplace(q);
            it = known.emplace(ch, m->horizontalAdvance(ch)).first;
        }
        out.emplace_back(ch, x);
        x = AddSat(x, int64_t(it->second) + extra);  // a huge character extra saturates
        i += len;
    }
    total = x;
    return out;
}

}  // namespace

void SetTestFont(bool on) { gTestFont = on; }
bool TestFontActive() { return gTestFont; }

String MapFontFamily(const String& name) {
    if (SameText(name, "Arial") || SameText(name, "MS Sans Serif") || SameText(name, "Tahoma") ||
        SameText(name, "Verdana") || SameText(name, "MS Shell Dlg") || SameText(name, "MS Shell Dlg 2"))
        return "Liberation Sans";
    if (SameText(name, "Times New Roman")) return "Liberation Serif";
    if (SameText(name, "Courier New") || SameText(name, "Courier")) return "Liberation Mono";
    return name;
}

String DefaultFontName() { return "MS Sans Serif"; }
int DefaultFontSize() { return 8; }

TTextMetric FontMetrics(const TFont& f) {
    TTextMetric tm;
    if (gTestFont) {
        const TestMetrics t = TestFontMetrics(f);
        tm.tmHeight = t.H;
        tm.tmAscent = t.Ascent;
        tm.tmDescent = t.Descent;
        tm.tmAveCharWidth = tm.tmMaxCharWidth = t.Advance;
        return tm;
    }
    FontEntry& entry = CachedEntry(f);
    if (entry.Metric) return *entry.Metric;
    const QFont& q = entry.Font;
    QFontMetrics m(q);
    tm.tmAscent = m.ascent();
    tm.tmDescent = m.descent();
    tm.tmHeight = m.ascent() + m.descent();
    tm.tmInternalLeading = std::max(0, tm.tmHeight - q.pixelSize());
    tm.tmExternalLeading = std::max(0, m.leading());
    tm.tmAveCharWidth = m.averageCharWidth();
    tm.tmMaxCharWidth = m.maxWidth();
    entry.Metric = tm;
    return tm;
}

int TextAdvance(const TFont& f, const String& text, int charExtra) {
    if (text.empty()) return 0;
    if (gTestFont) {
        const auto n = static_cast<int64_t>(CharsAreBlank(text).size());
        return ClampToInt(n * (int64_t(TestFontMetrics(f).Advance) + charExtra));
    }
    FontEntry& entry = CachedEntry(f);
    std::unordered_map<String, int>& known = entry.Advances[charExtra];
    if (auto it = known.find(text); it != known.end()) return it->second;
    if (known.size() > 4096) known.clear();
    int total = 0;
    LayoutChars(entry.Font, QString::fromUtf8(text.data(), static_cast<int>(text.size())), charExtra, total);
    known.emplace(text, total);
    return total;
}

namespace {

// The whole cell, or only its part inside window.
TGlyphMask RenderMask(const TFont& f, const String& text, int charExtra, const TRect* window = nullptr) {
    TGlyphMask mask;
    const TTextMetric tm = FontMetrics(f);
    TRect part{0, 0, std::max(0, TextAdvance(f, text, charExtra)), tm.tmHeight};
    if (window && !IntersectRect(part, part, *window)) return mask;
    if (part.IsEmpty()) return mask;
    mask.Left = part.Left;
    mask.Top = part.Top;
    mask.Width = part.Right - part.Left;
    mask.Height = part.Bottom - part.Top;
    mask.Bits.assign(static_cast<size_t>(mask.Width) * mask.Height, 0);
    if (gTestFont) {
        const TestMetrics t = TestFontMetrics(f);
        const auto blanks = CharsAreBlank(text);
        for (size_t i = 0; i < blanks.size(); ++i) {
            if (blanks[i]) continue;
            const int64_t x0 = static_cast<int64_t>(i) * (int64_t(t.Advance) + charExtra);
            const int from = int(std::clamp<int64_t>(x0 + 1, part.Left, part.Right));
            const int to = int(std::clamp<int64_t>(x0 + t.Advance - 1, part.Left, part.Right));
            for (int y = std::max(t.H / 4, part.Top); y < std::min(t.Ascent, part.Bottom); ++y)
                for (int x = from; x < to; ++x)
                    mask.Bits[static_cast<size_t>(y - part.Top) * mask.Width + (x - part.Left)] = 1;
        }
        return mask;
    }
    const QFont& q = CachedFont(f);
    QImage img(mask.Width, mask.Height, QImage::Format_Grayscale8);
    img.fill(0);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(q);
        p.setPen(QColor(255, 255, 255));
        // The cell's origin in the image; whole pixels, so the part is the cell's own pixels.
        const int left = -part.Left, baseline = QFontMetrics(q).ascent() - part.Top;
        int total = 0;
        const QString s = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
        // The whole line at once, or a character at a time with the extra spacing between.
        const auto eachRun = [&](const auto& place) {
            if (charExtra == 0) place(left, s);
            else
                for (const auto& [ch, x] : LayoutChars(q, s, charExtra, total)) place(AddSat(left, x), ch);
        };
        // Qt's glyph cache overruns its own stack on glyphs of about 2000 pixels (the missing-
        // character box from 2050 up): large text is filled from its outline instead.
        constexpr int kLargestCachedGlyph = 1024;
        if (q.pixelSize() > kLargestCachedGlyph) {
            QPainterPath path;
            eachRun([&](int x, const QString& run) { path.addText(QPointF(x, baseline), q, run); });
            p.fillPath(path, QColor(255, 255, 255));
        } else {
            eachRun([&](int x, const QString& run) { p.drawText(QPoint(x, baseline), run); });
        }
    }
    for (int y = 0; y < mask.Height; ++y) {
        const uchar* row = img.constScanLine(y);
        for (int x = 0; x < mask.Width; ++x) mask.Bits[static_cast<size_t>(y) * mask.Width + x] = row[x] >= 128;
    }
    return mask;
}

void IndexRuns(TGlyphMask& mask) {
    mask.Runs.clear();
    mask.RowRuns.assign(1, 0);
    for (int y = 0; y < mask.Height; ++y) {
        const uint8_t* row = mask.Bits.data() + static_cast<size_t>(y) * mask.Width;
        for (int x = 0; x < mask.Width;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < mask.Width && row[x]) ++x;
            mask.Runs.push_back(mask.Left + start);
            mask.Runs.push_back(mask.Left + x);
        }
        mask.RowRuns.push_back(static_cast<int>(mask.Runs.size()));
    }
}

}  // namespace

const TGlyphMask& TextMask(const TFont& f, const String& text, int charExtra) {
    if (gTestFont) {
        static TGlyphMask last;
        last = RenderMask(f, text, charExtra);
        IndexRuns(last);
        return last;
    }
    // Rendering a label costs an image and a painter; a chart paints the same ones every time.
    // Kept up to a count and a size: the masks of a huge font take megabytes each.
    constexpr size_t kMaskBudget = size_t{256} << 20;
    FontEntry& entry = CachedEntry(f);
    std::unordered_map<String, TGlyphMask>& known = entry.Masks[charExtra];
    if (auto it = known.find(text); it != known.end()) return it->second;
    if (known.size() > 1024 || entry.MaskBytes > kMaskBudget) {
        for (auto& [extra, masks] : entry.Masks)
            if (&masks != &known) masks.clear();
        known.clear();
        entry.MaskBytes = 0;
    }
    TGlyphMask mask = RenderMask(f, text, charExtra);
    IndexRuns(mask);
    entry.MaskBytes += mask.Bits.size() + mask.Runs.size() * sizeof(int);
    return known.emplace(text, std::move(mask)).first->second;
}

TGlyphMask TextMaskPart(const TFont& f, const String& text, int charExtra, const TRect& window) {
    TGlyphMask mask = RenderMask(f, text, charExtra, &window);
    IndexRuns(mask);
    return mask;
}

std::vector<TCharCell> TextCells(const TFont& f, const String& text, int charExtra) {
    std::vector<TCharCell> out;
    if (gTestFont) {
        const int64_t step = int64_t(TestFontMetrics(f).Advance) + charExtra;
        int x = 0;
        for (size_t i = 0; i < text.size();) {
            size_t len = 1;
            while (i + len < text.size() && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80) ++len;
            out.push_back({text.substr(i, len), x});
            x = AddSat(x, step);
            i += len;
        }
        return out;
    }
    int total = 0;
    const QString s = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
    for (const auto& [ch, x] : LayoutChars(CachedFont(f), s, charExtra, total)) out.push_back({ch.toStdString(), x});
    return out;
}

std::vector<std::vector<TPointF>> TextOutline(const TFont& f, const String& text, int charExtra) {
    std::vector<std::vector<TPointF>> out;
    if (gTestFont) {
        const TestMetrics t = TestFontMetrics(f);
        const auto blanks = CharsAreBlank(text);
        for (size_t i = 0; i < blanks.size(); ++i) {
            if (blanks[i]) continue;
            const double x0 = static_cast<double>(i) * (t.Advance + charExtra) + 1, x1 = x0 + t.Advance - 2;
            const double y0 = t.H / 4, y1 = t.Ascent;
            if (x1 > x0 && y1 > y0) out.push_back({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
        }
        return out;
    }
    const QFont& q = CachedFont(f);
    QPainterPath path;
    const QString s = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
    const int ascent = QFontMetrics(q).ascent();
    int total = 0;
    for (const auto& [ch, x] : LayoutChars(q, s, charExtra, total)) path.addText(QPointF(x, ascent), q, ch);
    for (const QPolygonF& poly : path.toSubpathPolygons()) {
        std::vector<TPointF> fig;
        for (const QPointF& p : poly) fig.push_back({p.x(), p.y()});
        if (fig.size() >= 3) out.push_back(std::move(fig));
    }
    return out;
}
