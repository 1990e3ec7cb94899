#pragma once
// Published properties: the reflection the stream reader and writer (and editors) work on.
//
// A class lists its published properties in a static Publish function, one short line each,
// in the order they are to be streamed. Inherited properties come first by themselves.
//
//     enum TPenStyle { psSolid, psDash, psDot };
//     inline const TEnumInfo TPenStyleInfo{"TPenStyle", {"psSolid", "psDash", "psDot"}};
//
//     class TDemo : public TComponent {
//         WT_CLASS(TDemo, TComponent)
//     public:
//         using TComponent::TComponent;
//         static void Publish(TPublisher<TDemo>& p) {
//             p.Bool("Visible", &TDemo::GetVisible, &TDemo::SetVisible, true);
//             p.Int("Width", &TDemo::GetWidth, &TDemo::SetWidth, 1);
//             p.Float("Angle", &TDemo::FAngle);                       // a field works too
//             p.Str("Title", &TDemo::GetTitle, &TDemo::SetTitle);
//             p.Enum("Style", &TDemo::GetStyle, &TDemo::SetStyle, TPenStyleInfo, psSolid);
//             p.Set("Options", &TDemo::GetOptions, &TDemo::SetOptions, TPenStyleInfo, 0);
//             p.Color("Color", &TDemo::GetColor, &TDemo::SetColor, 0x1FFFFFFF);
//             p.Object("Font", &TDemo::GetFont);                      // sub-object, owned
//             p.Component("Partner", &TDemo::GetPartner, &TDemo::SetPartner);
//             p.Event("OnChange");
//             p.Int("Cache", &TDemo::GetCache, &TDemo::SetCache).Stored(false);
//             p.Int("Depth", &TDemo::GetDepth, &TDemo::SetDepth, -1).Stored(&TDemo::IsDepthStored);
//         }
//     };
//
// Getters may be const member functions or fields (or callables taking T*); setters member
// functions, fields or callables taking (T*, value). Enumerations are numbered from 0 in the
// order of their names. A set is an integral bit mask (bit i = element i) or a TSet<E>.
// Colours and other integers with names (cursors) stream as identifiers through the
// identifier maps registered below, so this layer needs nothing from the graphics layer.

#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/classes/Persistent.h"
#include "platform/classes/Sets.h"

enum class TPropKind { Boolean, Integer, Float, Text, Enumeration, Set, Color, Object, Component, Event };

struct TEnumInfo {
    String TypeName;
    std::vector<String> Names;  // Names[i] is the identifier of ordinal i
};
String GetEnumName(const TEnumInfo& info, int64_t value);         // "" when out of range
int GetEnumValue(const TEnumInfo& info, const String& name);      // case-insensitive, -1 when unknown

// Named integer constants of a type ("TColor": clRed, clNone ...; "TCursor": crDefault ...).
// Several maps may be registered per type name; each answers what it knows.
using TIdentToInt = std::function<bool(const String& ident, int64_t& value)>;
using TIntToIdent = std::function<bool(int64_t value, String& ident)>;
void RegisterIntegerConsts(const String& typeName, TIdentToInt toInt, TIntToIdent toIdent);
void RegisterIntegerConsts(const String& typeName, std::vector<std::pair<String, int64_t>> table);
bool IdentToInt(const String& typeName, const String& ident, int64_t& value);
bool IntToIdent(const String& typeName, int64_t value, String& ident);

// One published property. Accessors work on the TPersistent of the declaring class.
struct TPropInfo {
    String Name;
    TPropKind Kind = TPropKind::Integer;
    const TEnumInfo* Enum = nullptr;   // Enumeration, Set
    String IdentType;                  // Color ("TColor") and named integers
    TClass RefClass = nullptr;         // Component: the class a referenced component must have

    // Ordinal kinds (Boolean, Integer, Enumeration, Set as bits, Color).
    std::function<int64_t(TPersistent*)> GetOrd;
    std::function<void(TPersistent*, int64_t)> SetOrd;   // EReadError when out of the type's range
    std::function<double(TPersistent*)> GetFloat;
    std::function<void(TPersistent*, double)> SetFloat;
    std::function<String(TPersistent*)> GetStr;         // String; Event (method name) when kept
    std::function<void(TPersistent*, const String&)> SetStr;
    std::function<TPersistent*(TPersistent*)> GetObj;   // Object, Component
    std::function<void(TPersistent*, TPersistent*)> SetObj;  // Component; Object when settable

    bool HasDefault = true;
    int64_t DefOrd = 0;
    double DefFloat = 0.0;
    String DefStr;
    std::function<bool(TPersistent*)> StoredFn;  // null: stored
    bool StoredConst = true;

    bool IsStored(TPersistent* obj) const { return StoredConst && (!StoredFn || StoredFn(obj)); }
    bool IsReadable() const;
    bool IsWritable() const;
    // True when the current value equals the declared default (never for NoDefault).
    bool IsDefault(TPersistent* obj) const;
};

// The property table of obj's class (ancestors first), and lookup by name.
const TPropList& GetPropList(const TObject* obj);
const TPropInfo* GetPropInfo(const TObject* obj, const String& name);

// Returned by each TPublisher call to refine the property just declared.
class TPropBuilder {
public:
    explicit TPropBuilder(TPropInfo& p) : p_(p) {}
    TPropBuilder& Stored(bool stored) { p_.StoredConst = stored; return *this; }
    template <class T, class Pred> TPropBuilder& Stored(Pred pred);
    TPropBuilder& NoDefault() { p_.HasDefault = false; return *this; }
    TPropInfo& Info() { return p_; }
private:
    TPropInfo& p_;
};

namespace detail {
template <class T, class G> decltype(auto) CallGet(const G& g, T* obj) {
    if constexpr (std::is_member_object_pointer_v<G>) return (obj->*g);
    else return std::invoke(g, obj);
}
template <class T, class S, class V> void CallSet(const S& s, T* obj, V&& v) {
    if constexpr (std::is_member_object_pointer_v<S>) obj->*s = std::forward<V>(v);
    else std::invoke(s, obj, std::forward<V>(v));
}
template <class T, class G> using GetResult = std::remove_cvref_t<decltype(CallGet<T>(std::declval<G>(), std::declval<T*>()))>;

template <class V> struct SetBits { using type = void; };
template <class E> struct SetBits<TSet<E>> { using type = E; };

template <class V> int64_t ToOrd(const V& v) {
    if constexpr (std::is_enum_v<V>) return static_cast<int64_t>(static_cast<std::underlying_type_t<V>>(v));
    else if constexpr (requires { v.Bits(); }) return static_cast<int64_t>(v.Bits());
    else return static_cast<int64_t>(v);
}
[[noreturn]] void RaiseOutOfRange(int64_t value);
template <class V> V FromOrd(int64_t x) {
    if constexpr (std::is_same_v<V, bool>) return x != 0;
    else if constexpr (std::is_enum_v<V>) {
        using U = std::underlying_type_t<V>;
        if (x < int64_t(std::numeric_limits<U>::min()) || (x > 0 && uint64_t(x) > uint64_t(std::numeric_limits<U>::max())))
            RaiseOutOfRange(x);
        return static_cast<V>(static_cast<U>(x));
    } else if constexpr (requires { V::FromBits(uint64_t{}); }) {
        return V::FromBits(static_cast<uint64_t>(x));
    } else {
        static_assert(std::is_integral_v<V>, "ordinal property of a non-ordinal type");
        if constexpr (std::is_unsigned_v<V>) {
            // Unsigned 32-bit values (colours) may arrive as their signed 32-bit image.
            if constexpr (sizeof(V) == 4) { if (x < 0 && x >= INT32_MIN) x = int64_t(uint32_t(int32_t(x))); }
            if (x < 0 || uint64_t(x) > uint64_t(std::numeric_limits<V>::max())) RaiseOutOfRange(x);
        } else {
            if constexpr (sizeof(V) == 4) {
                // ... and signed 32-bit values as their unsigned image.
                if (x > INT32_MAX && x <= int64_t(UINT32_MAX)) x = int64_t(int32_t(uint32_t(x)));
            }
            if (x < int64_t(std::numeric_limits<V>::min()) || x > int64_t(std::numeric_limits<V>::max())) RaiseOutOfRange(x);
        }
        return static_cast<V>(x);
    }
}
}  // namespace detail

namespace detail {
// A setter: a member pointer or a callable, not a default value.
template <class S> concept Accessor = std::is_member_pointer_v<S> || std::is_class_v<S>;
}  // namespace detail

template <class T>
class TPublisher {
public:
    explicit TPublisher(TPropList& list) : list_(list) {}

    template <class G, detail::Accessor S> TPropBuilder Bool(const char* name, G get, S set, bool def = false) {
        return Ord(name, TPropKind::Boolean, get, set, def ? 1 : 0);
    }
    template <class G> TPropBuilder Bool(const char* name, G field, bool def = false) { return Bool(name, field, field, def); }

    template <class G, detail::Accessor S> TPropBuilder Int(const char* name, G get, S set, int64_t def = 0) {
        return Ord(name, TPropKind::Integer, get, set, def);
    }
    template <class G> TPropBuilder Int(const char* name, G field, int64_t def = 0) { return Int(name, field, field, def); }

    // An integer whose well-known values stream as identifiers of typeName.
    template <class G, detail::Accessor S> TPropBuilder NamedInt(const char* name, const char* typeName, G get, S set, int64_t def = 0) {
        auto b = Ord(name, TPropKind::Integer, get, set, def);
        b.Info().IdentType = typeName;
        return b;
    }
    template <class G, class S> TPropBuilder Color(const char* name, G get, S set, int64_t def) {
        auto b = Ord(name, TPropKind::Color, get, set, def);
        b.Info().IdentType = "TColor";
        return b;
    }
    template <class G, class S, class D> TPropBuilder Enum(const char* name, G get, S set, const TEnumInfo& info, D def) {
        auto b = Ord(name, TPropKind::Enumeration, get, set, detail::ToOrd(def));
        b.Info().Enum = &info;
        return b;
    }
    template <class G, class S, class D = int64_t> TPropBuilder Set(const char* name, G get, S set, const TEnumInfo& info, D def = 0) {
        auto b = Ord(name, TPropKind::Set, get, set, detail::ToOrd(def));
        b.Info().Enum = &info;
        return b;
    }

    template <class G, detail::Accessor S> TPropBuilder Float(const char* name, G get, S set, double def = 0.0) {
        auto& p = Add(name, TPropKind::Float);
        p.DefFloat = def;
        p.GetFloat = [get](TPersistent* o) { return static_cast<double>(detail::CallGet<T>(get, Self(o))); };
        p.SetFloat = [set](TPersistent* o, double v) {
            using V = detail::GetResult<T, G>;
            detail::CallSet<T>(set, Self(o), static_cast<V>(v));
        };
        return TPropBuilder(p);
    }
    template <class G> TPropBuilder Float(const char* name, G field, double def = 0.0) { return Float(name, field, field, def); }

    template <class G, detail::Accessor S> TPropBuilder Str(const char* name, G get, S set, const char* def = "") {
        auto& p = Add(name, TPropKind::Text);
        p.DefStr = def;
        p.GetStr = [get](TPersistent* o) { return String(detail::CallGet<T>(get, Self(o))); };
        p.SetStr = [set](TPersistent* o, const String& v) { detail::CallSet<T>(set, Self(o), v); };
        return TPropBuilder(p);
    }
    template <class G> TPropBuilder Str(const char* name, G field, const char* def = "") { return Str(name, field, field, def); }

    // A sub-object the instance owns (font, pen, collection, string list): streamed by
    // its own properties under "Name.", a collection as a "< >" block.
    template <class G> TPropBuilder Object(const char* name, G get) {
        auto& p = Add(name, TPropKind::Object);
        p.GetObj = [get](TPersistent* o) -> TPersistent* { return detail::CallGet<T>(get, Self(o)); };
        return TPropBuilder(p);
    }
    template <class G, class S> TPropBuilder Object(const char* name, G get, S set) {
        auto b = Object(name, get);
        b.Info().SetObj = [set](TPersistent* o, TPersistent* v) {
            using P = detail::GetResult<T, G>;
            detail::CallSet<T>(set, Self(o), static_cast<P>(v));
        };
        return b;
    }

    // A reference to another component, streamed by name and resolved after the stream.
    template <class G, class S> TPropBuilder Component(const char* name, G get, S set) {
        using P = detail::GetResult<T, G>;
        using C = std::remove_pointer_t<P>;
        auto& p = Add(name, TPropKind::Component);
        p.RefClass = C::StaticClass();
        p.GetObj = [get](TPersistent* o) -> TPersistent* { return detail::CallGet<T>(get, Self(o)); };
        p.SetObj = [set](TPersistent* o, TPersistent* v) { detail::CallSet<T>(set, Self(o), static_cast<P>(static_cast<C*>(v))); };
        return TPropBuilder(p);
    }

    // An event: its handler name is read and dropped unless accessors keep it.
    TPropBuilder Event(const char* name) { return TPropBuilder(Add(name, TPropKind::Event)); }
    template <class G, class S> TPropBuilder Event(const char* name, G get, S set) {
        auto& p = Add(name, TPropKind::Event);
        p.GetStr = [get](TPersistent* o) { return String(detail::CallGet<T>(get, Self(o))); };
        p.SetStr = [set](TPersistent* o, const String& v) { detail::CallSet<T>(set, Self(o), v); };
        return TPropBuilder(p);
    }

private:
    static T* Self(TPersistent* o) { return static_cast<T*>(o); }

    TPropInfo& Add(const char* name, TPropKind kind) {
        auto p = std::make_shared<TPropInfo>();
        p->Name = name;
        p->Kind = kind;
        TPropInfo& ref = *p;
        for (auto& e : list_)
            if (SameText(e->Name, ref.Name)) { e = p; return ref; }
        list_.push_back(std::move(p));
        return ref;
    }
    template <class G, class S> TPropBuilder Ord(const char* name, TPropKind kind, G get, S set, int64_t def) {
        auto& p = Add(name, kind);
        p.DefOrd = def;
        p.GetOrd = [get](TPersistent* o) { return detail::ToOrd(detail::CallGet<T>(get, Self(o))); };
        p.SetOrd = [set](TPersistent* o, int64_t v) {
            using V = detail::GetResult<T, G>;
            detail::CallSet<T>(set, Self(o), detail::FromOrd<V>(v));
        };
        return TPropBuilder(p);
    }

    TPropList& list_;
};

template <class T, class Pred> TPropBuilder& TPropBuilder::Stored(Pred pred) {
    p_.StoredFn = [pred](TPersistent* o) -> bool { return std::invoke(pred, static_cast<T*>(o)); };
    return *this;
}

namespace detail {
template <class Cls> void PublishOwn(TPropList& into) {
    TPublisher<Cls> pub(into);
    Cls::Publish(pub);
}

template <class Cls> TClassInfo MakeClassInfo(const char* name, TClass parent) {
    TClassInfo ci;
    ci.Name = name;
    ci.Parent = parent;
    ci.Type = &typeid(Cls);
    if constexpr (!std::is_abstract_v<Cls>) {
        if constexpr (std::is_default_constructible_v<Cls>)
            ci.NewPlain = []() -> TObject* { return new Cls(); };
        if constexpr (std::is_constructible_v<Cls, TComponent*>)
            ci.NewWithOwner = [](TComponent* owner) -> TObject* { return new Cls(owner); };
        if constexpr (std::is_constructible_v<Cls, TCollection*>)
            ci.NewInCollection = [](TCollection* c) -> TObject* { return new Cls(c); };
    }
    // A Publish inherited from an ancestor takes that ancestor's publisher, so it does not match.
    if constexpr (requires(TPublisher<Cls>& p) { Cls::Publish(p); })
        ci.PublishOwn = &PublishOwn<Cls>;
    return ci;
}
}  // namespace detail
