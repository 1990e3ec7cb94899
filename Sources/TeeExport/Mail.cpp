// Sending an exported file by e-mail through the desktop's mail program, and the help folder.
#include <unistd.h>

#include <cstdlib>

#include "Sources/TeeExport.h"
#include "Sources/Teeconst.h"
#include "platform/forms/Shell.h"
#include "platform/rtl/Registry.h"

namespace {
// Composes a message with the file attached and lets the user send it.
const char* const kMailProgram = "xdg-email";
}  // namespace

bool TeeMailProgramFound() {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    const String dirs = path;
    for (size_t at = 0; at <= dirs.size();) {
        size_t end = dirs.find(':', at);
        if (end == String::npos) end = dirs.size();
        // An empty entry is the current folder.
        const String dir = end > at ? dirs.substr(at, end - at) : String(".");
        if (::access((dir + "/" + kMailProgram).c_str(), X_OK) == 0) return true;
        at = end + 1;
    }
    return false;
}

void InternalTeeEmailFile(const String& fileName, const String& subject) {
    const int status = RunAndWait(kMailProgram, {"--subject", subject, "--attach", fileName});
    if (status != 0) throw Exception(Format(TeeMsg_CanNotEmailChart, status));
}

String GetRegistryHelpPath(const String& helpFile) {
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!registry.OpenKeyReadOnly("SOFTWARE\\Microsoft\\Windows\\Help")) return {};
    if (!registry.ValueExists(helpFile) || registry.GetDataType(helpFile) != rdString) return {};
    return registry.ReadString(helpFile) + "\\" + helpFile;
}
