// Editor options in the registry, and link opening.
#include "Sources/VezUdivo/Options.h"
#include "platform/forms/Shell.h"
#include "platform/rtl/Registry.h"

// Each option call opens the editor's registry key afresh through ReadOption or SaveOption, which
// take the typed read or write as a callback. Nothing is cached between calls, so a read goes back
// to the registry each time. Link opening is separate and starts an external program.
const char* const TeeEditorKey = "Software\\Wavetrellis\\Chart\\Editor";

namespace {

template <class T, class Read> T ReadOption(const String& key, T def, Read read) {
    TRegistry registry;
    registry.SetRootKey(HKEY_CURRENT_USER);
    // The read runs only once the value is known to exist; a missing key or value falls through to
    // def.
    if (registry.OpenKeyReadOnly(TeeEditorKey) && registry.ValueExists(key)) return read(registry);
    return def;
}

template <class Write> void SaveOption(Write write) {
    TRegistry registry;
    registry.SetRootKey(HKEY_CURRENT_USER);
    // The true argument lets the key be created. When it cannot be opened, write is not called.
    if (registry.OpenKey(TeeEditorKey, true)) write(registry);
}

}  // namespace

bool TeeReadBoolOption(const String& key, bool def) {
    return ReadOption(key, def, [&](TRegistry& r) { return r.ReadBool(key); });
}

int TeeReadIntegerOption(const String& key, int def) {
    return ReadOption(key, def, [&](TRegistry& r) { return r.ReadInteger(key); });
}

String TeeReadStringOption(const String& key, const String& def) {
    return ReadOption(key, def, [&](TRegistry& r) { return r.ReadString(key); });
}

void TeeSaveBoolOption(const String& key, bool value) {
    SaveOption([&](TRegistry& r) { r.WriteBool(key, value); });
}

void TeeSaveIntegerOption(const String& key, int value) {
    SaveOption([&](TRegistry& r) { r.WriteInteger(key, value); });
}

void TeeSaveStringOption(const String& key, const String& value) {
    SaveOption([&](TRegistry& r) { r.WriteString(key, value); });
}

bool TeeGotoURL(TWinControl*, const String& url) { return StartDetached("xdg-open", {url}); }
