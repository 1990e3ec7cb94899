#pragma once
// The registry stand-in: keys and typed values kept in one profile file of the user,
// "$XDG_CONFIG_HOME/wavetrellis-registry.ini" (else in "~/.config").
// Every change rewrites the file atomically; reading never creates it. Key paths use '\'.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/rtl/SysUtils.h"

class ERegistryException : public Exception { public: using Exception::Exception; };

using HKEY = uintptr_t;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr HKEY HKEY_USERS = 0x80000003u;

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

// The profile file's path (the environment is read at each call).
String RegistryFileName();

class TRegistry {
public:
    TRegistry();
    ~TRegistry();
    HKEY GetRootKey() const { return FRootKey; }
    void SetRootKey(HKEY v);
    // The key opened last, relative to the root ("" when none).
    String CurrentPath() const { return FCurrentPath; }

    // A leading '\' makes the path absolute; otherwise it is relative to the open key.
    // Without canCreate a missing key is not opened (false); with it the key is made.
    bool OpenKey(const String& key, bool canCreate);
    bool OpenKeyReadOnly(const String& key);
    bool CreateKey(const String& key);
    bool KeyExists(const String& key) const;
    bool DeleteKey(const String& key);  // with its subkeys
    void CloseKey();
    void GetKeyNames(std::vector<String>& names) const;
    void GetValueNames(std::vector<String>& names) const;

    bool ValueExists(const String& name) const;
    TRegDataType GetDataType(const String& name) const;
    bool DeleteValue(const String& name);
    // Reads raise ERegistryException when the value is missing or of another type
    // (ReadBool reads an integer: non-zero is true).
    bool ReadBool(const String& name) const;
    int ReadInteger(const String& name) const;
    String ReadString(const String& name) const;
    double ReadFloat(const String& name) const;
    std::vector<uint8_t> ReadBinaryData(const String& name) const;
    // Writes raise ERegistryException with no key open, on a read-only key, or when the file
    // cannot be written (the old file stays).
    void WriteBool(const String& name, bool value);
    void WriteInteger(const String& name, int value);
    void WriteString(const String& name, const String& value);
    void WriteExpandString(const String& name, const String& value);
    void WriteFloat(const String& name, double value);
    void WriteBinaryData(const String& name, const std::vector<uint8_t>& value);

private:
    String FullPath(const String& key) const;
    String ValueText(const String& name) const;  // raises when missing
    void WriteValue(const String& name, const String& text);
    HKEY FRootKey = HKEY_CURRENT_USER;
    String FCurrentPath;
    bool FOpen = false;
    bool FReadOnly = false;
};
