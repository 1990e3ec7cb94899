/*
 * Keeps typed values under key paths in one text file and holds no copy of it between calls: a
 * query loads and parses the whole file, and a change loads it, edits the list and saves it whole.
 * Keys form a flat list of full paths starting with the root's name; a parent exists as soon as a
 * longer path runs through it. TRegistry remembers just the root, the open path and the read-only
 * flag, which FullPath turns into the path to look up. Value calls work on the open key, so one
 * must be opened first. Typed reads and writes meet in ValueText and WriteValue, which handle the
 * tagged text.
 */
#include "platform/rtl/Registry.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/rtl/FileUtils.h"

// The file: one section per key, "[HKEY_CURRENT_USER\Software\...]", one line per value,
// "name=t:data" with t the type (s string, e expandable string, i integer, b binary as hex).
// Names and data escape '\', '=', '[', ']' and line breaks with '\'.

namespace {

// Everything here is unescaped: Load unescapes and Save escapes, so the code between them compares
// and edits plain text.
struct TKeyData {
    String Path;  // with the root's name
    std::vector<std::pair<String, String>> Values;  // name, "t:data"
};

// Escaping '=' leaves the separator as the first raw '=' of a value line: the name "a=b" is
// written "a\eb".
String Escape(const String& s) {
    String out;
    for (char c : s) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '=': out += "\\e"; break;
            case '[': out += "\\o"; break;
            case ']': out += "\\c"; break;
            default: out += c;
        }
    }
    return out;
}

// Each escape is consumed as a pair, so an escaped backslash followed by 'n' stays a backslash and
// an 'n', not a line break. An unknown escape gives its second character, and a lone backslash at
// the end is kept.
String Unescape(const String& s) {
    String out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        switch (s[++i]) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 'e': out += '='; break;
            case 'o': out += '['; break;
            case 'c': out += ']'; break;
            default: out += s[i];
        }
    }
    return out;
}

std::vector<TKeyData> Load() {
    String text;
    std::vector<TKeyData> keys;
    const TReadResult r = ReadWholeFile(RegistryFileName(), text);
    if (r == TReadResult::Missing) return keys;
    // Failure must not look like an empty registry: the caller's next Save would then replace the
    // file with almost nothing.
    if (r == TReadResult::Failed) throw ERegistryException("Cannot read the registry file \"" + RegistryFileName() + "\"");
    size_t pos = 0;
    // A last line without '\n' is still handled: end becomes text.size() and pos one more, which
    // ends the loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == String::npos) end = text.size();
        String line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[' && line.back() == ']') {
            keys.push_back({Unescape(line.substr(1, line.size() - 2)), {}});
        } else if (!keys.empty()) {
            // Value lines before the first key header have no owner and are dropped.
            const size_t eq = line.find('=');
            if (eq != String::npos) keys.back().Values.push_back({Unescape(line.substr(0, eq)), Unescape(line.substr(eq + 1))});
        }
    }
    return keys;
}

void Save(const std::vector<TKeyData>& keys) {
    String text;
    for (const auto& k : keys) {
        text += '[';
        text += Escape(k.Path);
        text += "]\n";
        for (const auto& [n, v] : k.Values) {
            text += Escape(n);
            text += '=';
            text += Escape(v);
            text += '\n';
        }
        text += "\n";
    }
    const String file = RegistryFileName();
    const size_t slash = file.rfind('/');
    if (slash != String::npos && slash > 0) {
        // The configuration folder may not exist yet on a fresh account.
        const String dir = file.substr(0, slash);
        // Makes each parent in turn: for "/home/u/.config" it tries "/home", "/home/u", then the
        // whole path. Results are ignored because existing folders make mkdir fail; a folder that
        // is really missing shows up when the file is saved.
        for (size_t p = 1; p <= dir.size(); ++p)
            if (p == dir.size() || dir[p] == '/') ::mkdir(dir.substr(0, p).c_str(), 0700);
    }
    String message;
    if (!TrySaveFile(file, text, &message)) throw ERegistryException(message);
}

// The pointer goes into the vector, so adding or erasing keys invalidates it. Null does not mean
// the key is absent: a parent known only through its subkeys has no entry of its own.
TKeyData* Find(std::vector<TKeyData>& keys, const String& path) {
    for (auto& k : keys)
        if (SameText(k.Path, path)) return &k;
    return nullptr;
}

// The trailing '\' in the prefix keeps matches to whole path parts: a stored "HKEY_USERS\Soft\App"
// makes "HKEY_USERS\Soft" exist, but not "HKEY_USERS\So".
bool Exists(const std::vector<TKeyData>& keys, const String& path) {
    const String prefix = LowerCase(path) + "\\";
    for (const auto& k : keys) {
        const String p = LowerCase(k.Path);
        if (p == LowerCase(path) || p.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

String RootName(HKEY k) {
    switch (k) {
        case HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
        case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
        case HKEY_USERS: return "HKEY_USERS";
        default: return "HKEY_CURRENT_USER";
    }
}

// Drops leading, doubled and trailing separators and turns '/' into '\': "/Software//App/" gives
// "Software\App".
String Clean(const String& key) {
    String out;
    for (char c : key) {
        if (c == '/') c = '\\';
        if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == '\\') out.pop_back();
    return out;
}

// Writing and reading share these digits, so lower-case hex in the file is refused.
const char kHex[] = "0123456789ABCDEF";

}  // namespace

// A relative or empty XDG_CONFIG_HOME is passed over in favour of HOME, and "/tmp" stands in when
// HOME is unset or empty.
String RegistryFileName() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    String dir;
    if (xdg && *xdg == '/') dir = xdg;
    else {
        const char* home = std::getenv("HOME");
        dir = String(home && *home ? home : "/tmp") + "/.config";
    }
    return dir + "/wavetrellis-registry.ini";
}

TRegistry::TRegistry() = default;
TRegistry::~TRegistry() = default;

// The open path is relative to the root, so it cannot outlive a change of root.
void TRegistry::SetRootKey(HKEY v) {
    CloseKey();
    FRootKey = v;
}

// With "Software" open, "App" gives "HKEY_CURRENT_USER\Software\App", "\App" gives
// "HKEY_CURRENT_USER\App" and "" the open key itself. The leading separator is tested on the raw
// key because Clean removes it.
String TRegistry::FullPath(const String& key) const {
    const bool absolute = !key.empty() && (key[0] == '\\' || key[0] == '/');
    String rel = Clean(key);
    if (!rel.empty() && rel[0] == '\\') rel.erase(0, 1);
    String base = absolute || !FOpen ? String() : FCurrentPath;
    String path = base.empty() ? rel : rel.empty() ? base : base + "\\" + rel;
    return path.empty() ? RootName(FRootKey) : RootName(FRootKey) + "\\" + path;
}

// A false return leaves the previously open key open, since the state changes only after the
// lookup and any save succeeded.
bool TRegistry::OpenKey(const String& key, bool canCreate) {
    const String path = FullPath(key);
    auto keys = Load();
    if (!Exists(keys, path)) {
        if (!canCreate) return false;
        keys.push_back({path, {}});
        Save(keys);
    }
    // Strips the root's name and the '\' after it: "HKEY_CURRENT_USER" has 17 characters, so the
    // rest starts at 18. The root itself gives "".
    FCurrentPath = path.size() > RootName(FRootKey).size() ? path.substr(RootName(FRootKey).size() + 1) : String();
    FOpen = true;
    FReadOnly = false;
    return true;
}

// Never creates the key; the flag set here makes WriteValue throw and DeleteValue return false.
bool TRegistry::OpenKeyReadOnly(const String& key) {
    const String path = FullPath(key);
    if (!Exists(Load(), path)) return false;
    FCurrentPath = path.size() > RootName(FRootKey).size() ? path.substr(RootName(FRootKey).size() + 1) : String();
    FOpen = true;
    FReadOnly = true;
    return true;
}

// Does not open the key. True also when it already existed, in which case the file is not
// rewritten.
bool TRegistry::CreateKey(const String& key) {
    const String path = FullPath(key);
    auto keys = Load();
    if (Exists(keys, path)) return true;
    keys.push_back({path, {}});
    Save(keys);
    return true;
}

bool TRegistry::KeyExists(const String& key) const { return Exists(Load(), FullPath(key)); }

// Comparing with the '\' included spares siblings: deleting "App" leaves "Apple". The open path is
// not reset, so a later WriteValue to a deleted open key makes it again.
bool TRegistry::DeleteKey(const String& key) {
    const String path = LowerCase(FullPath(key));
    auto keys = Load();
    const size_t before = keys.size();
    std::erase_if(keys, [&](const TKeyData& k) {
        const String p = LowerCase(k.Path);
        return p == path || p.compare(0, path.size() + 1, path + "\\") == 0;
    });
    if (keys.size() == before) return false;
    Save(keys);
    return true;
}

void TRegistry::CloseKey() {
    FOpen = false;
    FReadOnly = false;
    FCurrentPath.clear();
}

// Lists direct children only, including those known just from deeper paths: with "Software" open,
// "HKEY_CURRENT_USER\Software\App\Fonts" gives "App". Names differing only in case appear once, in
// the first spelling met.
void TRegistry::GetKeyNames(std::vector<String>& names) const {
    names.clear();
    if (!FOpen) return;
    const String prefix = LowerCase(FullPath("")) + "\\";
    for (const auto& k : Load()) {
        if (LowerCase(k.Path).compare(0, prefix.size(), prefix) != 0) continue;
        String rest = k.Path.substr(prefix.size());
        rest = rest.substr(0, rest.find('\\'));
        bool have = false;
        for (const auto& n : names) have = have || SameText(n, rest);
        if (!have && !rest.empty()) names.push_back(rest);
    }
}

void TRegistry::GetValueNames(std::vector<String>& names) const {
    names.clear();
    if (!FOpen) return;
    auto keys = Load();
    if (const TKeyData* k = Find(keys, FullPath("")))
        for (const auto& v : k->Values) names.push_back(v.first);
}

bool TRegistry::ValueExists(const String& name) const {
    if (!FOpen) return false;
    auto keys = Load();
    const TKeyData* k = Find(keys, FullPath(""));
    if (!k) return false;
    for (const auto& v : k->Values)
        if (SameText(v.first, name)) return true;
    return false;
}

// The result is at least two characters long with ':' second, so callers may use v[0] and
// substr(2) unchecked. A value without that form counts as missing.
String TRegistry::ValueText(const String& name) const {
    if (FOpen) {
        auto keys = Load();
        if (const TKeyData* k = Find(keys, FullPath("")))
            for (const auto& v : k->Values)
                if (SameText(v.first, name) && v.second.size() >= 2 && v.second[1] == ':') return v.second;
    }
    throw ERegistryException("Invalid data type for '" + name + "'");
}

// A missing value gives rdUnknown, and so does an unreadable file, because Load throws the same
// exception type.
TRegDataType TRegistry::GetDataType(const String& name) const {
    try {
        switch (ValueText(name)[0]) {
            case 's': return rdString;
            case 'e': return rdExpandString;
            case 'i': return rdInteger;
            case 'b': return rdBinary;
            default: return rdUnknown;
        }
    } catch (const ERegistryException&) {
        return rdUnknown;
    }
}

bool TRegistry::DeleteValue(const String& name) {
    if (!FOpen || FReadOnly) return false;
    auto keys = Load();
    TKeyData* k = Find(keys, FullPath(""));
    if (!k) return false;
    const size_t before = k->Values.size();
    std::erase_if(k->Values, [&](const auto& v) { return SameText(v.first, name); });
    if (k->Values.size() == before) return false;
    Save(keys);
    return true;
}

int TRegistry::ReadInteger(const String& name) const {
    const String v = ValueText(name);
    if (v[0] != 'i') throw ERegistryException("Invalid data type for '" + name + "'");
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(v.c_str() + 2, &end, 10);
    // Unsigned 32-bit values are accepted and wrap: "i:4294967295" reads as -1. Trailing
    // characters and overflow of long long are refused.
    if (errno || *end || n < INT32_MIN || n > UINT32_MAX) throw ERegistryException("Invalid data type for '" + name + "'");
    return static_cast<int>(static_cast<uint32_t>(n));
}

bool TRegistry::ReadBool(const String& name) const { return ReadInteger(name) != 0; }

String TRegistry::ReadString(const String& name) const {
    const String v = ValueText(name);
    if (v[0] != 's' && v[0] != 'e') throw ERegistryException("Invalid data type for '" + name + "'");
    return v.substr(2);
}

std::vector<uint8_t> TRegistry::ReadBinaryData(const String& name) const {
    const String v = ValueText(name);
    // The "b:" tag is two characters, so whole bytes make the total length even.
    if (v[0] != 'b' || v.size() % 2) throw ERegistryException("Invalid data type for '" + name + "'");
    std::vector<uint8_t> out;
    for (size_t i = 2; i + 1 < v.size(); i += 2) {
        const char* a = std::strchr(kHex, v[i]);
        const char* b = std::strchr(kHex, v[i + 1]);
        // strchr also finds the terminating zero, so a zero character in the data needs the *a and
        // *b tests. For "4F" the byte is 4 * 16 + 15 = 79.
        if (!a || !b || !*a || !*b) throw ERegistryException("Invalid data type for '" + name + "'");
        out.push_back(static_cast<uint8_t>((a - kHex) * 16 + (b - kHex)));
    }
    return out;
}

// The bytes are the double's memory image as WriteFloat stored it, in the machine's own byte
// order.
double TRegistry::ReadFloat(const String& name) const {
    const auto b = ReadBinaryData(name);
    if (b.size() != sizeof(double)) throw ERegistryException("Invalid data type for '" + name + "'");
    double d;
    std::memcpy(&d, b.data(), sizeof d);
    return d;
}

void TRegistry::WriteValue(const String& name, const String& text) {
    if (!FOpen) throw ERegistryException("Failed to set data for '" + name + "': no key is open");
    if (FReadOnly) throw ERegistryException("Failed to set data for '" + name + "': the key is open for reading only");
    auto keys = Load();
    const String path = FullPath("");
    TKeyData* k = Find(keys, path);
    // The open key may have no entry yet, being known only through subkeys or deleted since it was
    // opened. The pointer is taken after push_back, which may move the elements.
    if (!k) {
        keys.push_back({path, {}});
        k = &keys.back();
    }
    for (auto& v : k->Values)
        if (SameText(v.first, name)) {
            // The stored name keeps its old spelling, while the type may change with the new tag.
            v.second = text;
            Save(keys);
            return;
        }
    k->Values.push_back({name, text});
    Save(keys);
}

// Stored as an integer, so GetDataType reports rdInteger.
void TRegistry::WriteBool(const String& name, bool value) { WriteInteger(name, value ? 1 : 0); }
void TRegistry::WriteInteger(const String& name, int value) { WriteValue(name, "i:" + std::to_string(value)); }
void TRegistry::WriteString(const String& name, const String& value) { WriteValue(name, "s:" + value); }
void TRegistry::WriteExpandString(const String& name, const String& value) { WriteValue(name, "e:" + value); }

void TRegistry::WriteBinaryData(const String& name, const std::vector<uint8_t>& value) {
    String t = "b:";
    for (uint8_t c : value) {
        t += kHex[c >> 4];
        t += kHex[c & 15];
    }
    WriteValue(name, t);
}

// Goes through the binary form, which keeps every bit of the double; GetDataType reports rdBinary.
void TRegistry::WriteFloat(const String& name, double value) {
    std::vector<uint8_t> b(sizeof value);
    std::memcpy(b.data(), &value, sizeof value);
    WriteBinaryData(name, b);
}
