/*
 * Run-time support for published properties: enumeration names, identifiers for integer constants,
 * and the questions asked of a TPropInfo before its value is read or written. Constants live in
 * one process-wide registry keyed by type name, filled by RegisterIntegerConsts and searched by
 * IdentToInt and IntToIdent. The TPropInfo methods choose the accessor by Kind, so Kind and the
 * bound accessors must agree.
 */
#include "platform/classes/TypInfo.h"

#include <cmath>
#include <map>

String GetEnumName(const TEnumInfo& info, int64_t value) {
    // The sign is tested first, since the cast to size_t would turn -1 into a huge index.
    if (value < 0 || value >= static_cast<int64_t>(info.Names.size())) return "";
    return info.Names[static_cast<size_t>(value)];
}

int GetEnumValue(const TEnumInfo& info, const String& name) {
    for (size_t i = 0; i < info.Names.size(); ++i)
        if (SameText(info.Names[i], name)) return static_cast<int>(i);
    return -1;
}

namespace {
struct ConstMap {
    TIdentToInt toInt;
    TIntToIdent toIdent;
};
// Type names differing only in case share one entry, in line with the SameText comparison used for
// identifiers.
struct NoCase {
    bool operator()(const String& a, const String& b) const { return CompareText(a, b) < 0; }
};
std::map<String, std::vector<ConstMap>, NoCase>& ConstMaps() {
    // Built on first call, so registrations made by static initializers in other source files find
    // it ready, whatever their order.
    static std::map<String, std::vector<ConstMap>, NoCase> m;
    return m;
}
}  // namespace

void RegisterIntegerConsts(const String& typeName, TIdentToInt toInt, TIntToIdent toIdent) {
    // Maps are added, never replaced, and lookups ask them in order of registration, so the
    // earliest one that knows an answer wins.
    ConstMaps()[typeName].push_back({std::move(toInt), std::move(toIdent)});
}

void RegisterIntegerConsts(const String& typeName, std::vector<std::pair<String, int64_t>> table) {
    // Both lambdas hold the same table, which lives as long as either of them. The first match
    // wins: with {"a", 1} and {"b", 1}, both names give 1, but 1 gives back "a".
    auto shared = std::make_shared<std::vector<std::pair<String, int64_t>>>(std::move(table));
    RegisterIntegerConsts(
        typeName,
        [shared](const String& ident, int64_t& v) {
            for (auto& e : *shared)
                if (SameText(e.first, ident)) { v = e.second; return true; }
            return false;
        },
        [shared](int64_t v, String& ident) {
            for (auto& e : *shared)
                if (e.second == v) { ident = e.first; return true; }
            return false;
        });
}

bool IdentToInt(const String& typeName, const String& ident, int64_t& value) {
    auto it = ConstMaps().find(typeName);
    if (it == ConstMaps().end()) return false;
    // Either direction may be registered empty; such a map is passed over.
    for (auto& m : it->second)
        if (m.toInt && m.toInt(ident, value)) return true;
    return false;
}

bool IntToIdent(const String& typeName, int64_t value, String& ident) {
    auto it = ConstMaps().find(typeName);
    if (it == ConstMaps().end()) return false;
    for (auto& m : it->second)
        if (m.toIdent && m.toIdent(value, ident)) return true;
    return false;
}

bool TPropInfo::IsReadable() const {
    switch (Kind) {
    case TPropKind::Float: return bool(GetFloat);
    case TPropKind::Text:
    case TPropKind::Event: return bool(GetStr);
    case TPropKind::Object:
    case TPropKind::Component: return bool(GetObj);
    default: return bool(GetOrd);
    }
}

bool TPropInfo::IsWritable() const {
    switch (Kind) {
    case TPropKind::Float: return bool(SetFloat);
    case TPropKind::Text:
    case TPropKind::Event: return bool(SetStr);
    case TPropKind::Object: return bool(GetObj);  // written into, not replaced
    case TPropKind::Component: return bool(SetObj);
    default: return bool(SetOrd);
    }
}

bool TPropInfo::IsDefault(TPersistent* obj) const {
    // The readability test guarantees that the getter called below is bound.
    if (!HasDefault || !IsReadable()) return false;
    switch (Kind) {
    case TPropKind::Float: {
        double v = GetFloat(obj);
        // Bit-exact, so -0.0 and NaN payloads survive a round trip.
        return std::signbit(v) == std::signbit(DefFloat) && (v == DefFloat);
    }
    case TPropKind::Text: return GetStr(obj) == DefStr;
    case TPropKind::Event: return GetStr(obj).empty();
    // A sub-object has no single value to compare, so it never counts as default.
    case TPropKind::Object: return false;
    case TPropKind::Component: return GetObj(obj) == nullptr;
    default: return GetOrd(obj) == DefOrd;
    }
}

const TPropList& GetPropList(const TObject* obj) { return obj->ClassType()->Properties(); }

const TPropInfo* GetPropInfo(const TObject* obj, const String& name) {
    return obj->ClassType()->FindProperty(name);
}

namespace detail {
void RaiseOutOfRange(int64_t value) {
    throw EReadError(Format("Invalid property value %lld: out of range", static_cast<long long>(value)));
}
void KeepEnumInRange(TPropInfo& p) {
    // Does nothing until both Enum and SetOrd are set, so it must be called after them.
    if (p.Kind != TPropKind::Enumeration || !p.Enum || !p.SetOrd) return;
    // The old setter is moved into the wrapper that replaces it. Names is held by address, so the
    // TEnumInfo must outlive the property. With two names, 0 and 1 pass and 2 raises EReadError
    // before the inner setter runs, leaving the object untouched.
    p.SetOrd = [set = std::move(p.SetOrd), names = &p.Enum->Names](TPersistent* o, int64_t value) {
        if (value < 0 || uint64_t(value) >= names->size()) RaiseOutOfRange(value);
        set(o, value);
    };
}
}  // namespace detail
