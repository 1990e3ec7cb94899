#pragma once
// Published properties: the reflection the stream reader and writer (and editors) work on.
//
// A class declares each property once, in its static DeclareProperties, one line each, in the
// order they are streamed; inherited properties come first by themselves. A line binds the
// property's name to the plain member that holds it, with its declared default and, where it
// has one, its stored rule. Everything else comes from that line: the published entry, the
// setter streams and editors call (the generic one stores only a change and then calls
// PropertyChanged; a property with a rule of its own names its setter), the member's initial
// value, the stored rule, and the copy that Assign makes.
//
//     enum TDemoStyle { dsSolid, dsDash };
//     inline const TEnumInfo TDemoStyleInfo{"TDemoStyle", {"dsSolid", "dsDash"}};
//
//     class TDemo : public TPersistent {
//         WT_CLASS(TDemo, TPersistent)
//     public:
//         static void DeclareProperties(TPropertyTable<TDemo>& t) {
//             t.Bool("Visible", &TDemo::FVisible, true);
//             t.Enum("Style", &TDemo::FStyle, TDemoStyleInfo, dsSolid);
//             t.Int("Width", &TDemo::FWidth, 1).Setter(&TDemo::SetWidth);   // a rule of its own
//             t.Color("Color", &TDemo::FColor, clBlack).DefaultIn(&TDemo::FDefaultColor);
//             t.Object("Pen", &TDemo::FPen);                                // owned, copied into
//             t.ObjectOnDemand("Shadow", &TDemo::FShadow, &TDemo::GetShadow);
//             t.Int("Size", &TDemo::GetSize, &TDemo::SetSize).Stored(false); // computed
//             t.Bool("Mono", &TDemo::GetMono, &TDemo::SetMono).CopiedThrough<TDemo>(); // in a part
//             t.Copied("Cache", &TDemo::FCache);                            // never streamed
//             t.Int("Serial", &TDemo::FSerial).NotCopied();                 // Assign leaves it
//             t.Event("OnChange");
//         }
//         bool GetVisible() const { return FVisible; }
//         void SetVisible(bool v) { SetProperty(FVisible, v); }
//         void SetWidth(int v) { SetProperty(FWidth, std::max(v, 0)); }
//         ...
//     protected:
//         void PropertyChanged() override { Repaint(); }
//     private:
//         bool FVisible;            // the declared defaults are the initial values
//         TDemoStyle FStyle;
//         ...
//         TPropertyDefaults<TDemo> FDefaults{this};  // last member: sets them
//     };
//
// DefaultIn names a member holding the stored default of this one object (an owner may give
// its part another default); the declared default is its initial value too. ObjectOnDemand is
// a sub-object made on first read: stored once it exists, copied or freed by Assign.
//
// A descendant publishes an inherited declaration by name, in place when it is published
// already, else at the end, optionally with another default: t.Publish("Visible", false).
// After t.Unpublished() a class declares properties only for descendants to publish (the
// "custom" bases whose published descendants choose the order). A class with no own rule for
// Assign needs none: TPersistent::Assign copies every declared property the source shares.
//
// Getters and setters may also be const member functions or callables taking T* (and the
// value); such a property is not copied nor given a default at construction. Enumerations are
// numbered from 0 in the order of their names. A set is an integral bit mask (bit i = element
// i), a TSet<E> or a struct holding its mask in an integral member Bits. Colours and other integers with names (cursors) stream as identifiers
// through the identifier maps registered below, so this layer needs nothing from the graphics
// layer.

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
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


// How an editor offers a property: its control, range and caption (the filters dialog builds
// a filter's controls from these, in table order, those marked Last after the others).
enum class TEditControl : uint8_t { None, CheckBox, Color, Combo, Integer, Scroll };
struct TPropEdit {
    TEditControl Control = TEditControl::None;
    int Min = 0, Max = 0;
    const String* Caption = nullptr;  // a catalogue text, read as the editor is made
    bool Last = false;
    // A range that follows the object's other settings; the editor reads it again whenever a
    // check box of the object changes.
    std::function<void(TPersistent* obj, int& min, int& max)> Range;
};

// One property. Accessors work on the TPersistent of the declaring class.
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
    // A property bound to a member of class Owner: Copy is Assign's copy from another object
    // of that class; Init gives the member the default of decl (this entry as the object's
    // class declares it) when the object is made, unless InitFromDefault is off.
    TClass Owner = nullptr;
    std::function<void(TPersistent* dest, TPersistent* source)> Copy;
    // Assign leaves the target's own value, by a rule of the class (not only for want of Copy).
    bool KeptByAssign = false;
    std::function<void(TPersistent* obj, const TPropInfo& decl)> Init;
    bool InitFromDefault = true;
    TPropEdit Edit;

    bool IsStored(TPersistent* obj) const { return StoredConst && (!StoredFn || StoredFn(obj)); }
    bool IsReadable() const;
    bool IsWritable() const;
    // True when the current value equals the declared default (never for NoDefault).
    bool IsDefault(TPersistent* obj) const;
};

// The property table of obj's class (ancestors first), and lookup by name.
const TPropList& GetPropList(const TObject* obj);
const TPropInfo* GetPropInfo(const TObject* obj, const String& name);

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

template <class V> int64_t ToOrd(const V& v) {
    if constexpr (std::is_enum_v<V>) return static_cast<int64_t>(static_cast<std::underlying_type_t<V>>(v));
    else if constexpr (requires { v.Bits(); }) return static_cast<int64_t>(v.Bits());
    else if constexpr (requires { v.Bits + 0; }) return static_cast<int64_t>(v.Bits);
    else return static_cast<int64_t>(v);
}
[[noreturn]] void RaiseOutOfRange(int64_t value);
// An enumeration takes only the ordinals its names give: any other would be a value its type
// does not have. Applied again whenever the property's setter is bound anew.
void KeepEnumInRange(TPropInfo& p);
template <class V> V FromOrd(int64_t x) {
    if constexpr (std::is_same_v<V, bool>) return x != 0;
    else if constexpr (std::is_enum_v<V>) {
        using U = std::underlying_type_t<V>;
        if (x < int64_t(std::numeric_limits<U>::min()) || (x > 0 && uint64_t(x) > uint64_t(std::numeric_limits<U>::max())))
            RaiseOutOfRange(x);
        return static_cast<V>(static_cast<U>(x));
    } else if constexpr (requires { V::FromBits(uint64_t{}); }) {
        return V::FromBits(static_cast<uint64_t>(x));
    } else if constexpr (requires(V r) { r.Bits + 0; }) {
        // A set kept in a plain bit field (the platform's shift state).
        V r{};
        r.Bits = FromOrd<decltype(r.Bits)>(x);
        return r;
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
// An ordinal as a member of type V (a double streamed as an integer too).
template <class V> V OrdValue(int64_t d) {
    if constexpr (std::is_floating_point_v<V>) return static_cast<V>(d);
    else return FromOrd<V>(d);
}

// A setter: a member pointer or a callable, not a default value.
template <class S> concept Accessor = std::is_member_pointer_v<S> || std::is_class_v<S>;
// A data member (not a member function).
template <class P> concept DataMember = std::is_member_object_pointer_v<P>;
// What an owning member holds: a raw pointer or a smart one.
template <class P> TPersistent* Held(const P& p) {
    if constexpr (std::is_pointer_v<P>) return p;
    else return p.get();
}
}  // namespace detail

// How a kind of property travels: as an ordinal (Boolean, Integer, Enumeration, Set, Color),
// a Float, or a String.
enum class TValueForm { Ordinal, Floating, Text };

// Returned by each TPropertyTable call to refine the property just declared.
class TPropBuilder {
public:
    TPropBuilder(TPropertyLists& lists, std::shared_ptr<TPropInfo> p) : lists_(lists), p_(std::move(p)) {}
    // Stored always (true, whatever an inherited rule said) or never (false).
    TPropBuilder& Stored(bool stored) {
        p_->StoredConst = stored;
        p_->StoredFn = nullptr;
        return *this;
    }
    template <class T, class Pred> TPropBuilder& Stored(Pred pred);
    // No declared default: written whenever stored; a member keeps its own initial value.
    TPropBuilder& NoDefault() {
        p_->HasDefault = false;
        p_->InitFromDefault = false;
        return *this;
    }
    // Written whatever its value; the declared default is only the initial value (one that
    // differs from what a stream without the property would mean).
    TPropBuilder& NoStoredDefault() {
        p_->HasDefault = false;
        return *this;
    }
    // The stored default of each object is its member *instanceDefault, which an owner may set
    // to give its part another default; the declared default is the initial value of both.
    template <class C, class W> TPropBuilder& DefaultIn(W C::*instanceDefault);
    // Assign leaves it: the target keeps its own value.
    TPropBuilder& NotCopied() {
        p_->Copy = nullptr;
        p_->KeptByAssign = true;
        return *this;
    }
    // Assign copies it through its getter and setter: a property of class T kept in a part of
    // the object (the canvas, a picture) rather than in a member of its own.
    template <class T> TPropBuilder& CopiedThrough() {
        TPropInfo& p = *p_;
        p.Owner = T::StaticClass();
        p.KeptByAssign = false;
        if (p.GetOrd) p.Copy = [get = p.GetOrd, set = p.SetOrd](TPersistent* d, TPersistent* s) { set(d, get(s)); };
        else if (p.GetFloat) p.Copy = [get = p.GetFloat, set = p.SetFloat](TPersistent* d, TPersistent* s) { set(d, get(s)); };
        else p.Copy = [get = p.GetStr, set = p.SetStr](TPersistent* d, TPersistent* s) { set(d, get(s)); };
        return *this;
    }
    // Objects get the declared default through the setter as they are made (a property kept
    // by a part of the object, such as the platform's control); TPropertyDefaults sets it.
    TPropBuilder& SetAtStart() {
        p_->Init = [](TPersistent* o, const TPropInfo& decl) {
            if (decl.SetOrd) decl.SetOrd(o, decl.DefOrd);
            else if (decl.SetFloat) decl.SetFloat(o, decl.DefFloat);
            else if (decl.SetStr) decl.SetStr(o, decl.DefStr);
        };
        InitHere();
        return *this;
    }
    // What an editor shows for it (see TPropEdit).
    TPropBuilder& EditScroll(int min, int max) { return Edit(TEditControl::Scroll, nullptr, min, max); }
    TPropBuilder& EditInteger(const String& caption, int min, int max) {
        return Edit(TEditControl::Integer, &caption, min, max);
    }
    TPropBuilder& EditCheckBox(const String& caption) { return Edit(TEditControl::CheckBox, &caption); }
    TPropBuilder& EditColor(const String& caption) { return Edit(TEditControl::Color, &caption); }
    // The caption is kept by address: it must outlive the table, never a temporary.
    TPropBuilder& EditInteger(String&&, int, int) = delete;
    TPropBuilder& EditCheckBox(String&&) = delete;
    TPropBuilder& EditColor(String&&) = delete;
    TPropBuilder& EditCombo() { return Edit(TEditControl::Combo); }
    // ... after the class's other controls.
    TPropBuilder& EditLast() {
        p_->Edit.Last = true;
        return *this;
    }
    // ... with the range of an object of class T given by its functions min and max.
    template <class T> TPropBuilder& EditRange(int (T::*min)() const, int (T::*max)() const) {
        p_->Edit.Range = [min, max](TPersistent* o, int& lo, int& hi) {
            const T* t = static_cast<const T*>(o);
            lo = (t->*min)();
            hi = (t->*max)();
        };
        return *this;
    }
    TPropInfo& Info() { return *p_; }

protected:
    TPropBuilder& Edit(TEditControl control, const String* caption = nullptr, int min = 0, int max = 0) {
        TPropEdit& e = p_->Edit;
        e.Control = control;
        e.Caption = caption;
        e.Min = min;
        e.Max = max;
        return *this;
    }

    // This class gives the member its initial value (see TPropertyDefaults).
    void InitHere() { lists_.Defaults.push_back(p_); }

    TPropertyLists& lists_;
    std::shared_ptr<TPropInfo> p_;
};

template <class T> class TPropertyTable;

// Sets a sub-object made on demand (held in the smart pointer held) from value: nil frees
// it; anything else is copied into it, made by make() when missing.
template <class P, class Make> void SetOnDemand(P& held, TPersistent* value, Make make) {
    if (!value) held.reset();
    else if (value != held.get()) make()->Assign(value);
}

// Refines a property of class T bound to a member of type V that travels in form F.
template <class T, class V, TValueForm F> class TFieldBuilder : public TPropBuilder {
public:
    using TPropBuilder::TPropBuilder;
    // Streams and editors set the property through set, which has a rule of its own.
    template <class S> TFieldBuilder& Setter(S set) {
        TPropertyTable<T>::template BindSetter<F, V>(*p_, set);
        detail::KeepEnumInRange(*p_);
        return *this;
    }
    // Streams and editors read and write it through get and set, in the type get returns
    // (a member kept in another form than it is streamed).
    template <class G, class S> TFieldBuilder& Accessors(G get, S set) {
        TPropertyTable<T>::template BindGetter<F>(*p_, get);
        TPropertyTable<T>::template BindSetter<F, detail::GetResult<T, G>>(*p_, set);
        detail::KeepEnumInRange(*p_);
        return *this;
    }
};

template <class T>
class TPropertyTable {
public:
    explicit TPropertyTable(TPropertyLists& lists) : lists_(lists) {}

    template <class V> using OrdinalField = TFieldBuilder<T, V, TValueForm::Ordinal>;

    // --- a property bound to a data member of T (or of an ancestor) ---------------------------
    template <class V, class C> requires detail::DataMember<V C::*>
    OrdinalField<V> Bool(const char* name, V C::*field, bool def = false) {
        return Field(name, TPropKind::Boolean, field, def ? 1 : 0);
    }
    template <class V, class C> requires detail::DataMember<V C::*>
    OrdinalField<V> Int(const char* name, V C::*field, int64_t def = 0) {
        return Field(name, TPropKind::Integer, field, def);
    }
    // An integer whose well-known values stream as identifiers of typeName.
    template <class V, class C> requires detail::DataMember<V C::*>
    OrdinalField<V> NamedInt(const char* name, const char* typeName, V C::*field, int64_t def = 0) {
        auto b = Field(name, TPropKind::Integer, field, def);
        b.Info().IdentType = typeName;
        return b;
    }
    template <class V, class C> requires detail::DataMember<V C::*>
    OrdinalField<V> Color(const char* name, V C::*field, int64_t def) {
        auto b = Field(name, TPropKind::Color, field, def);
        b.Info().IdentType = "TColor";
        return b;
    }
    template <class V, class C, class D> requires detail::DataMember<V C::*>
    OrdinalField<V> Enum(const char* name, V C::*field, const TEnumInfo& info, D def) {
        auto b = Field(name, TPropKind::Enumeration, field, detail::ToOrd(def));
        b.Info().Enum = &info;
        detail::KeepEnumInRange(b.Info());
        return b;
    }
    template <class V, class C, class D = int64_t> requires detail::DataMember<V C::*>
    OrdinalField<V> Set(const char* name, V C::*field, const TEnumInfo& info, D def = 0) {
        auto b = Field(name, TPropKind::Set, field, detail::ToOrd(def));
        b.Info().Enum = &info;
        return b;
    }
    template <class V, class C> requires detail::DataMember<V C::*>
    TFieldBuilder<T, V, TValueForm::Floating> Float(const char* name, V C::*field, double def = 0.0) {
        auto b = Member<TValueForm::Floating>(name, TPropKind::Float, field);
        TPropInfo& p = b.Info();
        p.DefFloat = def;
        p.GetFloat = [field](TPersistent* o) { return static_cast<double>(Self(o)->*field); };
        p.SetFloat = [field](TPersistent* o, double value) { Store(Self(o), field, static_cast<V>(value)); };
        p.Init = [field](TPersistent* o, const TPropInfo& decl) { Self(o)->*field = static_cast<V>(decl.DefFloat); };
        return b;
    }
    template <class V, class C> requires detail::DataMember<V C::*>
    TFieldBuilder<T, V, TValueForm::Text> Str(const char* name, V C::*field, const char* def = "") {
        auto b = Member<TValueForm::Text>(name, TPropKind::Text, field);
        TPropInfo& p = b.Info();
        p.DefStr = def;
        p.GetStr = [field](TPersistent* o) { return String(Self(o)->*field); };
        p.SetStr = [field](TPersistent* o, const String& value) { Store(Self(o), field, V(value)); };
        p.Init = [field](TPersistent* o, const TPropInfo& decl) { Self(o)->*field = V(decl.DefStr); };
        return b;
    }
    // State that Assign copies and streams never carry.
    template <class V, class C> requires detail::DataMember<V C::*>
    void Copied(const char* name, V C::*field) {
        auto p = std::make_shared<TPropInfo>();
        p->Name = name;
        p->HasDefault = false;
        p->InitFromDefault = false;
        BindCopy(*p, field);
        Put(lists_.Declared, p);
    }

    // --- a property read and written through accessors (not copied, no initial value) ---------
    template <class G, detail::Accessor S> TPropBuilder Bool(const char* name, G get, S set, bool def = false) {
        return Ord(name, TPropKind::Boolean, get, set, def ? 1 : 0);
    }
    template <class G, detail::Accessor S> TPropBuilder Int(const char* name, G get, S set, int64_t def = 0) {
        return Ord(name, TPropKind::Integer, get, set, def);
    }
    template <class G, detail::Accessor S>
    TPropBuilder NamedInt(const char* name, const char* typeName, G get, S set, int64_t def = 0) {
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
        detail::KeepEnumInRange(b.Info());
        return b;
    }
    template <class G, class S, class D = int64_t> TPropBuilder Set(const char* name, G get, S set, const TEnumInfo& info, D def = 0) {
        auto b = Ord(name, TPropKind::Set, get, set, detail::ToOrd(def));
        b.Info().Enum = &info;
        return b;
    }
    template <class G, detail::Accessor S> TPropBuilder Float(const char* name, G get, S set, double def = 0.0) {
        auto p = Add(name, TPropKind::Float);
        p->DefFloat = def;
        BindGetter<TValueForm::Floating>(*p, get);
        BindSetter<TValueForm::Floating, detail::GetResult<T, G>>(*p, set);
        return TPropBuilder(lists_, p);
    }
    template <class G, detail::Accessor S> TPropBuilder Str(const char* name, G get, S set, const char* def = "") {
        auto p = Add(name, TPropKind::Text);
        p->DefStr = def;
        BindGetter<TValueForm::Text>(*p, get);
        BindSetter<TValueForm::Text, String>(*p, set);
        return TPropBuilder(lists_, p);
    }

    // --- sub-objects, references and events ----------------------------------------------------
    // A sub-object the instance owns (font, pen, collection, string list), streamed by its own
    // properties under "Name.", a collection as a "< >" block. Given as the owning member (a
    // raw or smart pointer, never null), Assign copies into it; given as a getter, it is not
    // copied.
    template <class G> TPropBuilder Object(const char* name, G get) {
        auto p = Add(name, TPropKind::Object);
        if constexpr (detail::DataMember<G>) {
            p->GetObj = [get](TPersistent* o) -> TPersistent* { return detail::Held(Self(o)->*get); };
            p->Owner = T::StaticClass();
            p->Copy = [get](TPersistent* dest, TPersistent* source) {
                detail::Held(Self(dest)->*get)->Assign(detail::Held(Self(source)->*get));
            };
        } else {
            p->GetObj = [get](TPersistent* o) -> TPersistent* { return detail::CallGet<T>(get, Self(o)); };
        }
        return TPropBuilder(lists_, p);
    }
    template <class G, class S> TPropBuilder Object(const char* name, G get, S set) {
        auto b = Object(name, get);
        b.Info().SetObj = [set](TPersistent* o, TPersistent* value) {
            using P = detail::GetResult<T, G>;
            detail::CallSet<T>(set, Self(o), static_cast<P>(value));
        };
        return b;
    }
    // A sub-object made by its getter make on first read and held in the smart pointer field:
    // stored only once it exists; Assign copies the source's or frees this one's, and so does
    // a stream with nil.
    template <class P, class C, class G> TPropBuilder ObjectOnDemand(const char* name, P C::*field, G make) {
        auto p = Add(name, TPropKind::Object);
        p->GetObj = [make](TPersistent* o) -> TPersistent* { return detail::CallGet<T>(make, Self(o)); };
        p->StoredFn = [field](TPersistent* o) { return Self(o)->*field != nullptr; };
        auto set = [field, make](TPersistent* o, TPersistent* value) {
            SetOnDemand(Self(o)->*field, value, [&] { return detail::CallGet<T>(make, Self(o)); });
        };
        p->SetObj = set;
        p->Owner = T::StaticClass();
        p->Copy = [field, set](TPersistent* dest, TPersistent* source) { set(dest, (Self(source)->*field).get()); };
        return TPropBuilder(lists_, p);
    }

    // A reference to another component, streamed by name and resolved after the stream.
    template <class G, class S> TPropBuilder Component(const char* name, G get, S set) {
        using P = detail::GetResult<T, G>;
        using C = std::remove_pointer_t<P>;
        auto p = Add(name, TPropKind::Component);
        p->RefClass = C::StaticClass();
        p->GetObj = [get](TPersistent* o) -> TPersistent* { return detail::CallGet<T>(get, Self(o)); };
        p->SetObj = [set](TPersistent* o, TPersistent* value) { detail::CallSet<T>(set, Self(o), static_cast<P>(static_cast<C*>(value))); };
        return TPropBuilder(lists_, p);
    }

    // An event: its handler name is read and dropped unless accessors keep it.
    TPropBuilder Event(const char* name) { return TPropBuilder(lists_, Add(name, TPropKind::Event)); }
    template <class G, class S> TPropBuilder Event(const char* name, G get, S set) {
        auto p = Add(name, TPropKind::Event);
        p->GetStr = [get](TPersistent* o) { return String(detail::CallGet<T>(get, Self(o))); };
        p->SetStr = [set](TPersistent* o, const String& value) { detail::CallSet<T>(set, Self(o), value); };
        return TPropBuilder(lists_, p);
    }

    // --- inherited declarations ----------------------------------------------------------------
    // Publishes the inherited declaration name here: in place when an ancestor published it,
    // else at the end.
    TPropBuilder Publish(const char* name) {
        auto p = Redeclare(name);
        Put(lists_.Published, p);
        return TPropBuilder(lists_, p);
    }
    // ... with another default, which is also the initial value objects of this class get.
    template <class D> TPropBuilder Publish(const char* name, D def) {
        auto p = Redeclare(name);
        Put(lists_.Published, p);
        // An object's own default (DefaultIn) stays its stored default.
        if (!p->InitFromDefault) p->HasDefault = p->InitFromDefault = true;
        if constexpr (std::is_convertible_v<D, String>) p->DefStr = def;
        else if (p->Kind == TPropKind::Float) p->DefFloat = static_cast<double>(def);
        else p->DefOrd = detail::ToOrd(def);
        lists_.Defaults.push_back(p);
        return TPropBuilder(lists_, p);
    }
    // What follows is declared for descendants to publish.
    void Unpublished() { unpublished_ = true; }

    // --- used by the builders ------------------------------------------------------------------
    template <TValueForm F, class G> static void BindGetter(TPropInfo& p, G get) {
        if constexpr (F == TValueForm::Floating)
            p.GetFloat = [get](TPersistent* o) { return static_cast<double>(detail::CallGet<T>(get, Self(o))); };
        else if constexpr (F == TValueForm::Text)
            p.GetStr = [get](TPersistent* o) { return String(detail::CallGet<T>(get, Self(o))); };
        else
            p.GetOrd = [get](TPersistent* o) { return detail::ToOrd(detail::CallGet<T>(get, Self(o))); };
    }
    // V: the type the setter takes.
    template <TValueForm F, class V, class S> static void BindSetter(TPropInfo& p, S set) {
        if constexpr (F == TValueForm::Floating)
            p.SetFloat = [set](TPersistent* o, double value) { detail::CallSet<T>(set, Self(o), static_cast<V>(value)); };
        else if constexpr (F == TValueForm::Text)
            p.SetStr = [set](TPersistent* o, const String& value) { detail::CallSet<T>(set, Self(o), value); };
        else
            p.SetOrd = [set](TPersistent* o, int64_t value) { detail::CallSet<T>(set, Self(o), detail::OrdValue<V>(value)); };
    }

private:
    static T* Self(TPersistent* o) { return static_cast<T*>(o); }

    // The generic setter: stores only a change, then tells the object.
    template <class V, class C, class W> static void Store(T* o, V C::*field, W&& v) {
        if (o->*field == v) return;
        o->*field = std::forward<W>(v);
        static_cast<TPersistent*>(o)->PropertyChanged();
    }

    static void Put(TPropList& list, const std::shared_ptr<TPropInfo>& p) {
        for (auto& e : list)
            if (SameText(e->Name, p->Name)) { e = p; return; }
        list.push_back(p);
    }
    std::shared_ptr<TPropInfo> Add(const char* name, TPropKind kind) {
        auto p = std::make_shared<TPropInfo>();
        p->Name = name;
        p->Kind = kind;
        // Declared anew through accessors, an inherited member is still Assign's to copy.
        for (const auto& e : lists_.Declared)
            if (SameText(e->Name, p->Name)) {
                p->Owner = e->Owner;
                p->Copy = e->Copy;
                p->Init = e->Init;
            }
        Put(lists_.Declared, p);
        if (!unpublished_) Put(lists_.Published, p);
        return p;
    }
    std::shared_ptr<TPropInfo> Redeclare(const char* name) {
        for (auto& e : lists_.Declared)
            if (SameText(e->Name, name)) {
                auto p = std::make_shared<TPropInfo>(*e);
                e = p;
                return p;
            }
        throw std::logic_error(std::string("No declared property ") + name + " to publish");
    }
    template <class V, class C> static void BindCopy(TPropInfo& p, V C::*field) {
        p.Owner = T::StaticClass();
        p.Copy = [field](TPersistent* dest, TPersistent* source) { Self(dest)->*field = Self(source)->*field; };
    }
    template <TValueForm F, class V, class C>
    TFieldBuilder<T, V, F> Member(const char* name, TPropKind kind, V C::*field) {
        static_assert(std::is_base_of_v<C, T>, "a member of the class or of an ancestor");
        auto p = Add(name, kind);
        BindCopy(*p, field);
        lists_.Defaults.push_back(p);
        return TFieldBuilder<T, V, F>(lists_, p);
    }
    template <class V, class C> OrdinalField<V> Field(const char* name, TPropKind kind, V C::*field, int64_t def) {
        auto b = Member<TValueForm::Ordinal>(name, kind, field);
        TPropInfo& p = b.Info();
        p.DefOrd = def;
        p.GetOrd = [field](TPersistent* o) { return detail::ToOrd(Self(o)->*field); };
        p.SetOrd = [field](TPersistent* o, int64_t value) { Store(Self(o), field, detail::OrdValue<V>(value)); };
        p.Init = [field](TPersistent* o, const TPropInfo& decl) { Self(o)->*field = detail::OrdValue<V>(decl.DefOrd); };
        return b;
    }
    template <class G, class S> TPropBuilder Ord(const char* name, TPropKind kind, G get, S set, int64_t def) {
        auto p = Add(name, kind);
        p->DefOrd = def;
        BindGetter<TValueForm::Ordinal>(*p, get);
        BindSetter<TValueForm::Ordinal, detail::GetResult<T, G>>(*p, set);
        return TPropBuilder(lists_, p);
    }

    TPropertyLists& lists_;
    bool unpublished_ = false;
};

template <class T, class Pred> TPropBuilder& TPropBuilder::Stored(Pred pred) {
    p_->StoredFn = [pred](TPersistent* o) -> bool { return std::invoke(pred, static_cast<T*>(o)); };
    return *this;
}

template <class C, class W> TPropBuilder& TPropBuilder::DefaultIn(W C::*instanceDefault) {
    TPropInfo& p = *p_;
    p.HasDefault = false;
    p.StoredFn = [get = p.GetOrd, instanceDefault](TPersistent* o) {
        return get(o) != detail::ToOrd(static_cast<C*>(o)->*instanceDefault);
    };
    p.Init = [init = p.Init, instanceDefault](TPersistent* o, const TPropInfo& decl) {
        if (init) init(o, decl);
        static_cast<C*>(o)->*instanceDefault = detail::OrdValue<W>(decl.DefOrd);
    };
    InitHere();
    return *this;
}

// The last member of a class whose declarations give defaults: gives its members those
// defaults (and the ones it declares anew for inherited properties) as an object is made,
// before the constructor's body runs.
template <class T> class TPropertyDefaults {
public:
    explicit TPropertyDefaults(T* self) {
        for (const auto& p : T::StaticClass()->OwnDefaults()) p->Init(self, *p);
    }
};

namespace detail {
template <class Cls> void DeclareOwn(TPropertyLists& into) {
    TPropertyTable<Cls> table(into);
    Cls::DeclareProperties(table);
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
    // A declaration inherited from an ancestor takes that ancestor's table, so it does not match.
    if constexpr (requires(TPropertyTable<Cls>& t) { Cls::DeclareProperties(t); })
        ci.DeclareOwn = &DeclareOwn<Cls>;
    return ci;
}
}  // namespace detail
