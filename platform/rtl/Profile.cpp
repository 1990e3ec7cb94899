#include "platform/rtl/Profile.h"

#include <cstring>
#include <vector>

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/ProfileText.h"
#include "platform/rtl/TextEncoding.h"

namespace {
// The file's text and the encoding it is written back in. Failed for a file that cannot be
// read or is no text, which a write must not replace nor add to.
TReadResult loadText(const String& file, String& text, TTextEncoding& encoding) {
    String bytes;
    const TReadResult read = ReadWholeFile(NativePath(file), bytes);
    text.clear();
    encoding = TTextEncoding::Plain;
    if (read != TReadResult::Ok) return read;
    return DecodeText(bytes, text, encoding) ? TReadResult::Ok : TReadResult::Failed;
}

// The file's text as lines; a missing or unreadable file reads as empty.
TProfileText load(const String& file) {
    String text;
    TTextEncoding encoding;
    loadText(file, text, encoding);
    return TProfileText(text);
}

// key == nullptr deletes the section, value == nullptr the key. False, text unchanged, for a
// name or value that would change the file's structure.
bool editText(const String& section, const String* key, const String* value, String& text) {
    if (!TProfileText::ValidSectionName(section)) return false;
    if (key && !TProfileText::ValidKeyName(*key)) return false;
    if (key && value && !TProfileText::ValidValue(*value)) return false;
    TProfileText profile(text);
    if (!key) profile.DeleteSection(section);
    else if (!value) profile.DeleteKey(section, *key);
    else profile.Set(section, *key, *value);
    text = profile.Text();
    return true;
}

bool writeEntry(const String& section, const String* key, const String* value, const String& file) {
    String text;
    TTextEncoding encoding;
    // A file that exists but cannot be read must not be replaced by one holding only this entry.
    if (loadText(file, text, encoding) == TReadResult::Failed) return false;
    String updated = text;
    if (!editText(section, key, value, updated)) return false;
    if (updated == text && !text.empty()) return true;
    return TrySaveFile(NativePath(file), EncodeText(updated, encoding));
}

// Copies text into buf as far as size allows, always terminated.
uint32_t copyTerminated(const String& text, char* buf, uint32_t size) {
    if (!buf || size == 0) return 0;
    size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buf, text.data(), n);
    buf[n] = '\0';
    return static_cast<uint32_t>(n);
}

// Copies "a\0b\0" and a final terminator; a list cut short still ends in two terminators.
uint32_t copyList(const String& list, char* buf, uint32_t size) {
    if (!buf || size == 0) return 0;
    if (size == 1) {
        buf[0] = '\0';
        return 0;
    }
    if (list.size() + 1 <= size) {
        std::memcpy(buf, list.data(), list.size());
        buf[list.size()] = '\0';
        if (list.empty() && size > 1) buf[1] = '\0';
        return static_cast<uint32_t>(list.size());
    }
    size_t n = size - 2;
    std::memcpy(buf, list.data(), n);
    buf[n] = '\0';
    buf[n + 1] = '\0';
    return static_cast<uint32_t>(n);
}

String joinList(const std::vector<String>& items) {
    String r;
    for (const String& s : items) {
        r += s;
        r += '\0';
    }
    return r;
}

String sectionList(const String& section, const TProfileText& profile) {
    std::vector<String> items;
    for (const TProfileText::Entry& e : profile.Entries(section)) items.push_back(e.Key + "=" + e.Value);
    return joinList(items);
}

String sectionText(const String& section, const TProfileText& profile) {
    String list = sectionList(section, profile);
    if (!list.empty()) list.pop_back();
    return list;
}
}  // namespace

String ReadProfileString(const String& section, const String& key, const String& def, const String& file) {
    String value;
    return load(file).Find(section, key, value) ? value : def;
}

String ReadProfileSection(const String& section, const String& file) { return sectionText(section, load(file)); }

String ReadProfileSectionOfText(const String& section, const String& text) {
    return sectionText(section, TProfileText(text));
}

bool WriteProfileStringToText(const String& section, const String& key, const String& value, String& text) {
    return editText(section, &key, &value, text);
}

bool WriteProfileString(const String& section, const String& key, const String& value, const String& file) {
    return writeEntry(section, &key, &value, file);
}

bool DeleteProfileKey(const String& section, const String& key, const String& file) {
    return writeEntry(section, &key, nullptr, file);
}

bool EraseProfileSection(const String& section, const String& file) {
    return writeEntry(section, nullptr, nullptr, file);
}

uint32_t GetPrivateProfileStringA(const char* section, const char* key, const char* def, char* buf, uint32_t size,
                                  const char* file) {
    const String fallback = TrimRight(def ? def : "");
    if (!file) return copyTerminated(fallback, buf, size);
    if (!section) return copyList(joinList(load(file).SectionNames()), buf, size);
    if (!key) {
        std::vector<String> keys;
        for (const TProfileText::Entry& e : load(file).Entries(section)) keys.push_back(e.Key);
        return copyList(joinList(keys), buf, size);
    }
    return copyTerminated(ReadProfileString(section, key, fallback, file), buf, size);
}

uint32_t GetPrivateProfileSectionA(const char* section, char* buf, uint32_t size, const char* file) {
    if (!section || !file) return copyList(String(), buf, size);
    return copyList(sectionList(section, load(file)), buf, size);
}

bool WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* file) {
    if (!section || !file) return false;
    String k = key ? key : "", v = value ? value : "";
    return writeEntry(section, key ? &k : nullptr, value ? &v : nullptr, file);
}
