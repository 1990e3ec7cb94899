/*
 * Shows the native file and colour dialogs, or answers for them from queues filled beforehand.
 * Execute takes the oldest preset answer if there is one and opens nothing; otherwise it
 * initialises the application, returns as cancelled on the offscreen and minimal platforms, and
 * runs the Qt dialog. File names from either source pass through CompleteFileName, which reads
 * FilterIndex, so the index is set first. The colour dialog also logs each call and carries
 * sixteen custom colours to and from Qt as lines of text.
 */
#include <QColorDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QStringList>

#include <cstdlib>
#include <filesystem>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"

namespace {
struct TPreset { bool Accept; String Name; int FilterIndex; };
// One queue serves the open dialogs and one the save dialogs; each is shared by all dialogs of its
// kind and lasts until the program ends.
std::deque<TPreset>& Presets(bool opening) {
    static std::deque<TPreset> save, open;
    return opening ? open : save;
}

bool Headless() {
    return QGuiApplication::platformName() == "offscreen" || QGuiApplication::platformName() == "minimal";
}

// "Text files (*.txt)|*.txt" -> "Text files (*.txt)"; a description without the pattern gets it.
QString NativeFilter(const String& filter, int index, QString* selected) {
    QStringList out;
    size_t pos = 0;
    int n = 0;
    while (pos <= filter.size() && !filter.empty()) {
        const size_t bar1 = filter.find('|', pos);
        // A last description with no pattern after it is dropped.
        if (bar1 == String::npos) break;
        const size_t bar2 = filter.find('|', bar1 + 1);
        const String desc = filter.substr(pos, bar1 - pos);
        String pattern = filter.substr(bar1 + 1, bar2 == String::npos ? String::npos : bar2 - bar1 - 1);
        // Qt separates patterns with spaces: "Pictures|*.jpg;*.png" becomes "Pictures (*.jpg
        // *.png)".
        pattern = StringReplaceAll(pattern, ";", " ");
        QString entry = QStr(desc);
        if (desc.find("(" + pattern + ")") == String::npos) entry += " (" + QStr(pattern) + ")";
        out << entry;
        if (++n == index && selected) *selected = entry;
        if (bar2 == String::npos) break;
        pos = bar2 + 1;
    }
    return out.join(";;");
}
}  // namespace

void TSaveDialog::PresetAnswer(bool accept, const String& typedName, int filterIndex) {
    Presets(false).push_back({accept, typedName, filterIndex});
}
void TSaveDialog::ClearPresetAnswers() { Presets(false).clear(); }
void TOpenDialog::PresetAnswer(bool accept, const String& typedName, int filterIndex) {
    Presets(true).push_back({accept, typedName, filterIndex});
}
void TOpenDialog::ClearPresetAnswers() { Presets(true).clear(); }

namespace {
// The extension of the filter's entry index (1-based) when its pattern is one plain "*.ext";
// empty otherwise.
String EntryExtension(const String& filter, int index) {
    size_t at = 0;
    // The pattern of an entry follows 2 * index - 1 bars: in "Text|*.txt|All|*.*" index 2 skips
    // three bars and finds "*.*", which gives no extension.
    for (int field = 1; field < 2 * index && at != String::npos; ++field) {
        at = filter.find('|', at);
        if (at != String::npos) ++at;
    }
    if (at == String::npos || index < 1) return String();
    const size_t end = filter.find('|', at);
    const String pattern = filter.substr(at, end == String::npos ? String::npos : end - at);
    if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0) return String();
    const String ext = pattern.substr(2);
    return ext.find_first_of("*?;. ") == String::npos ? ext : String();
}
}  // namespace

String TFileDialog::CompleteFileName(const String& typed) const {
    std::filesystem::path p(typed);
    if (p.is_relative() && !InitialDir.empty()) p = std::filesystem::path(InitialDir) / p;
    // As on the platform: a name without extension gets the chosen filter's own extension
    // where it has one, else the default.
    String ext = DefaultExt.empty() ? String() : EntryExtension(Filter, FilterIndex);
    if (ext.empty()) ext = DefaultExt;
    if (!ext.empty() && !p.has_extension()) {
        if (ext[0] == '.') ext.erase(0, 1);
        p += "." + ext;
    }
    return p.string();
}

bool TFileDialog::Execute() {
    auto& presets = Presets(Opening());
    if (!presets.empty()) {
        const TPreset answer = presets.front();
        presets.pop_front();
        // A cancelling answer has been taken off the queue too, and leaves FileName and
        // FilterIndex as they were.
        if (!answer.Accept) return false;
        // An index of 0 or less keeps the current filter.
        if (answer.FilterIndex > 0) FilterIndex = answer.FilterIndex;
        FileName = CompleteFileName(answer.Name);
        return true;
    }
    Application->Initialize();
    if (Headless()) return false;  // nobody to ask: as if cancelled
    QString selected;
    const QString filter = NativeFilter(Filter, FilterIndex, &selected);
    String start = FileName;
    if (!InitialDir.empty()) start = (std::filesystem::path(InitialDir) / FileName).string();
    QString chosen;
    bool ok = false;
    RunHandler([&] {
        chosen = Opening() ? QFileDialog::getOpenFileName(nullptr, QStr(Title), QStr(start), filter, &selected)
                           : QFileDialog::getSaveFileName(nullptr, QStr(Title), QStr(start), filter, &selected);
        ok = !chosen.isEmpty();
    });
    if (!ok) return false;
    // Qt hands the chosen filter back as text, so its place in the list is looked up to get the
    // 1-based index; a text that is not found leaves FilterIndex alone.
    const QStringList entries = filter.split(";;");
    if (const auto at = entries.indexOf(selected); at >= 0) FilterIndex = static_cast<int>(at) + 1;
    FileName = CompleteFileName(StdStr(chosen));
    return true;
}

// --- colour dialog -------------------------------------------------------------------------

namespace {
struct TColorPreset { bool Accept; TColor Color; String CustomColors; };
std::deque<TColorPreset>& ColorPresets() {
    static std::deque<TColorPreset> p;
    return p;
}

// Indexes 0 to 15 give "ColorA" to "ColorP".
String CustomColorName(int i) { return "Color" + String(1, static_cast<char>('A' + i)); }
}  // namespace

TColorDialog::TColorDialog(TComponent* owner) : TComponent(owner), FCustomColors(std::make_unique<TStringList>()) {}
TColorDialog::~TColorDialog() = default;

void TColorDialog::PresetAnswer(bool accept, TColor color, const String& customColors) {
    ColorPresets().push_back({accept, color, customColors});
}
void TColorDialog::ClearPresetAnswers() { ColorPresets().clear(); }

std::vector<TColorDialog::TShown>& TColorDialog::ShownLog() {
    static std::vector<TShown> log;
    return log;
}

bool TColorDialog::Execute() {
    // Logged before the answer is known, so cancelled calls are in the log as well.
    ShownLog().push_back({Color, FCustomColors->Text()});
    if (!ColorPresets().empty()) {
        const TColorPreset answer = ColorPresets().front();
        ColorPresets().pop_front();
        if (!answer.Accept) return false;
        Color = answer.Color;
        // An empty text keeps the custom colours the dialog already has.
        if (!answer.CustomColors.empty()) FCustomColors->SetText(answer.CustomColors);
        return true;
    }
    Application->Initialize();
    if (Headless()) return false;
    // Qt keeps custom colours for the whole application, so all sixteen are set before each
    // showing and none carry over from another dialog.
    for (int i = 0; i < 16; ++i) {
        const String v = FCustomColors->Values(CustomColorName(i));
        char* end = nullptr;
        const unsigned long n = std::strtoul(v.c_str(), &end, 16);
        // An entry that is missing or has anything after its hex digits becomes white. The low
        // byte is red, so "0000FF" is pure red.
        const TColor c = !v.empty() && end && *end == 0 ? static_cast<TColor>(n & 0xFFFFFF) : clWhite;
        QColorDialog::setCustomColor(i, ToQColor(c));
    }
    QColor chosen;
    RunHandler([&] { chosen = QColorDialog::getColor(ToQColor(ColorToRGB(Color))); });
    // Qt returns an invalid colour on cancel; Color and the custom colours then stay as they were.
    if (!chosen.isValid()) return false;
    Color = static_cast<TColor>(RGB(chosen.red(), chosen.green(), chosen.blue()));
    FCustomColors->Clear();
    for (int i = 0; i < 16; ++i) {
        const QColor q = QColorDialog::customColor(i);
        FCustomColors->Add(CustomColorName(i) + "=" + Format("%06X", RGB(q.red(), q.green(), q.blue())));
    }
    return true;
}
