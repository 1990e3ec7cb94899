#include <QFileDialog>
#include <QGuiApplication>
#include <QStringList>

#include <filesystem>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"

namespace {
struct TPreset { bool Accept; String Name; };
std::deque<TPreset>& Presets() {
    static std::deque<TPreset> p;
    return p;
}

// "Text files (*.txt)|*.txt" -> "Text files (*.txt)"; a description without the pattern gets it.
QString NativeFilter(const String& filter, int index, QString* selected) {
    QStringList out;
    size_t pos = 0;
    int n = 0;
    while (pos <= filter.size() && !filter.empty()) {
        const size_t bar1 = filter.find('|', pos);
        if (bar1 == String::npos) break;
        const size_t bar2 = filter.find('|', bar1 + 1);
        const String desc = filter.substr(pos, bar1 - pos);
        String pattern = filter.substr(bar1 + 1, bar2 == String::npos ? String::npos : bar2 - bar1 - 1);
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

void TSaveDialog::PresetAnswer(bool accept, const String& typedName) { Presets().push_back({accept, typedName}); }
void TSaveDialog::ClearPresetAnswers() { Presets().clear(); }

String TSaveDialog::CompleteFileName(const String& typed) const {
    std::filesystem::path p(typed);
    if (p.is_relative() && !InitialDir.empty()) p = std::filesystem::path(InitialDir) / p;
    if (!DefaultExt.empty() && !p.has_extension()) {
        String ext = DefaultExt;
        if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
        p += "." + ext;
    }
    return p.string();
}

bool TSaveDialog::Execute() {
    if (!Presets().empty()) {
        const TPreset answer = Presets().front();
        Presets().pop_front();
        if (!answer.Accept) return false;
        FileName = CompleteFileName(answer.Name);
        return true;
    }
    Application->Initialize();
    if (QGuiApplication::platformName() == "offscreen" || QGuiApplication::platformName() == "minimal")
        return false;  // nobody to ask: as if cancelled
    QString selected;
    const QString filter = NativeFilter(Filter, FilterIndex, &selected);
    String start = FileName;
    if (!InitialDir.empty()) start = (std::filesystem::path(InitialDir) / FileName).string();
    QString chosen;
    bool ok = false;
    RunHandler([&] {
        chosen = QFileDialog::getSaveFileName(nullptr, QStr(Title), QStr(start), filter, &selected);
        ok = !chosen.isEmpty();
    });
    if (!ok) return false;
    FileName = CompleteFileName(StdStr(chosen));
    return true;
}
