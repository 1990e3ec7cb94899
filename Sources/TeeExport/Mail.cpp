// Sending an exported file by e-mail through the desktop's mail program, and the help folder.
#include "Sources/TeeExport.h"
#include "Sources/Teeconst.h"
#include "platform/forms/Shell.h"
#include "platform/rtl/Registry.h"

void InternalTeeEmailFile(const String& fileName, const String& subject) {
    // The mail program composes a message with the file attached and lets the user send it.
    const int status = RunAndWait("xdg-email", {"--subject", subject, "--attach", fileName});
    if (status != 0) throw Exception(Format(TeeMsg_CanNotEmailChart, status));
}

String GetRegistryHelpPath(const String& helpFile) {
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!registry.OpenKeyReadOnly("SOFTWARE\\Microsoft\\Windows\\Help")) return {};
    if (!registry.ValueExists(helpFile) || registry.GetDataType(helpFile) != rdString) return {};
    return registry.ReadString(helpFile) + "\\" + helpFile;
}
