#pragma once
// Published properties as a tree of dotted paths ("Marks.Font.Color"), walked through the
// property tables, with each value as text for comparing objects.

#include <cinttypes>
#include <vector>

#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/Lists.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/SysUtils.h"

// A published property below an object: "Marks.Font.Color" names Color of the marks' font.
struct PropAt {
    TPersistent* Holder = nullptr;
    const TPropInfo* Prop = nullptr;
};

inline bool IsLeaf(TPersistent* holder, const TPropInfo& p) {
    if (p.Kind != TPropKind::Object) return true;
    TPersistent* sub = p.GetObj(holder);
    return !sub || sub->Is<TCollection>() || sub->Is<TStrings>();
}

// The dotted paths of every leaf property below obj, sub-objects walked in place.
inline void CollectPaths(TPersistent* obj, const String& prefix, std::vector<String>& out) {
    for (const auto& p : GetPropList(obj)) {
        if (!p->IsReadable()) continue;
        const String path = prefix + p->Name;
        if (IsLeaf(obj, *p)) out.push_back(path);
        else if (TPersistent* sub = p->GetObj(obj); !sub->Is<TComponent>()) CollectPaths(sub, path + ".", out);
    }
}

inline PropAt Resolve(TPersistent* obj, const String& path) {
    size_t start = 0;
    for (;;) {
        const size_t dot = path.find('.', start);
        const TPropInfo* p = GetPropInfo(obj, path.substr(start, dot == String::npos ? String::npos : dot - start));
        if (!p) return {};
        if (dot == String::npos) return {obj, p};
        obj = p->GetObj(obj);
        if (!obj) return {};
        start = dot + 1;
    }
}

// The value as text, for comparing a property across objects.
inline String ValueText(const PropAt& at) {
    const TPropInfo& p = *at.Prop;
    switch (p.Kind) {
    case TPropKind::Float: return Format("%.17g", p.GetFloat(at.Holder));
    case TPropKind::Text:
    case TPropKind::Event: return p.GetStr ? p.GetStr(at.Holder) : String();
    case TPropKind::Component: {
        auto* c = static_cast<TComponent*>(p.GetObj(at.Holder));
        return c ? c->Name() : String("(none)");
    }
    case TPropKind::Object: {
        TPersistent* sub = p.GetObj(at.Holder);
        if (auto* strings = dynamic_cast<TStrings*>(sub)) return strings->Text();
        if (auto* items = dynamic_cast<TCollection*>(sub)) return IntToStr(items->Count());
        return {};
    }
    default: return Format("%" PRId64, p.GetOrd(at.Holder));
    }
}

