#include "platform/rtl/Registry.h"

String RegistryFileName() { return {}; }
TRegistry::TRegistry() = default;
TRegistry::~TRegistry() = default;
void TRegistry::SetRootKey(HKEY v) { FRootKey = v; }
bool TRegistry::OpenKey(const String& key, bool canCreate) { return false; }
bool TRegistry::OpenKeyReadOnly(const String& key) { return false; }
bool TRegistry::CreateKey(const String& key) { return false; }
bool TRegistry::KeyExists(const String& key) const { return false; }
bool TRegistry::DeleteKey(const String& key) { return false; }
void TRegistry::CloseKey() { FOpen = false; }
void TRegistry::GetKeyNames(std::vector<String>& names) const { names.clear(); }
void TRegistry::GetValueNames(std::vector<String>& names) const { names.clear(); }
bool TRegistry::ValueExists(const String& name) const { return false; }
TRegDataType TRegistry::GetDataType(const String& name) const { return rdUnknown; }
bool TRegistry::DeleteValue(const String& name) { return false; }
bool TRegistry::ReadBool(const String& name) const { throw ERegistryException("not built yet"); }
int TRegistry::ReadInteger(const String& name) const { throw ERegistryException("not built yet"); }
String TRegistry::ReadString(const String& name) const { throw ERegistryException("not built yet"); }
double TRegistry::ReadFloat(const String& name) const { throw ERegistryException("not built yet"); }
std::vector<uint8_t> TRegistry::ReadBinaryData(const String& name) const { throw ERegistryException("not built yet"); }
void TRegistry::WriteBool(const String& name, bool value) {}
void TRegistry::WriteInteger(const String& name, int value) {}
void TRegistry::WriteString(const String& name, const String& value) {}
void TRegistry::WriteExpandString(const String& name, const String& value) {}
void TRegistry::WriteFloat(const String& name, double value) {}
void TRegistry::WriteBinaryData(const String& name, const std::vector<uint8_t>& value) {}
