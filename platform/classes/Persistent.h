#pragma once
// Root of the component model: class identity (a small metaclass per class, no RTTI),
// the class registry used by the stream reader, and TPersistent.
//
// A class takes part by naming itself and its parent first thing in its body:
//
//     class TChartPen : public TPen {
//         WT_CLASS(TChartPen, TPen)
//     public:
//         explicit TChartPen(TNotifyEvent onChange = {});
//         ...
//         static void DeclareProperties(TPropertyTable<TChartPen>& t);   // optional, see TypInfo.h
//     };
//
// ClassType(), ClassName(), InheritsFrom() and the published-property table then work;
// classes that readers create by name are registered at unit start-up with RegisterClass.

#include <functional>
#include <initializer_list>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/rtl/SysUtils.h"

class TObject;
class TPersistent;
class TComponent;
class TCollection;
class TFiler;
struct TClassInfo;
struct TPropInfo;
using TClass = const TClassInfo*;
using TPropList = std::vector<std::shared_ptr<const TPropInfo>>;
using TNotifyEvent = std::function<void(TObject* sender)>;
template <class T> class TPropertyTable;

// The properties of Declared that Assign copies, a run of them declared by one class.
struct TCopyRun {
    TClass Owner = nullptr;
    std::vector<const TPropInfo*> Props;
};

// What a class declares (see TypInfo.h), on top of its parent's lists.
struct TPropertyLists {
    TPropList Published;  // streamed and edited, in order
    TPropList Declared;   // every declared property, published or not: what Assign copies
    TPropList Defaults;   // the initial values the class itself gives
    // Declared's copied properties in their order, by runs of one owner: made once, as copies
    // are taken for every pen a series hands the canvas.
    std::vector<TCopyRun> CopyRuns;
};

// Raised by FindClass and by readers meeting a class that is not registered.
class EClassNotFound : public EReadError { public: using EReadError::EReadError; };
class EComponentError : public Exception { public: using Exception::Exception; };

// The metaclass: one per class, created on first use and never freed.
struct TClassInfo {
    const char* Name = "";
    TClass Parent = nullptr;
    const std::type_info* Type = nullptr;
    // Factories for the constructor shapes a class offers (null when it has none, or is abstract).
    TObject* (*NewPlain)() = nullptr;
    TObject* (*NewWithOwner)(TComponent* owner) = nullptr;
    TObject* (*NewInCollection)(TCollection* collection) = nullptr;
    // Adds the class's own declarations to its parent's; may be null.
    void (*DeclareOwn)(TPropertyLists& into) = nullptr;

    bool InheritsFrom(TClass other) const noexcept;
    // Published properties of the class and its ancestors, ancestors first; a class that
    // publishes a name again replaces the ancestor's entry in place (e.g. another default).
    const TPropList& Properties() const;
    const TPropInfo* FindProperty(const String& name) const;  // case-insensitive, or null
    // Every declared property, published or not, ancestors first.
    const TPropList& Declared() const;
    // The properties whose initial values this class itself gives (TPropertyDefaults).
    const TPropList& OwnDefaults() const;
    const std::vector<TCopyRun>& CopyRuns() const;

    // Factories raising EClassNotFound-free EInvalidOperation when the shape is missing.
    TComponent* CreateComponent(TComponent* owner) const;
    TPersistent* CreatePersistent() const;

private:
    const TPropertyLists& Lists() const;
    mutable std::unique_ptr<TPropertyLists> lists_;
};

namespace detail {
template <class Cls> TClassInfo MakeClassInfo(const char* name, TClass parent);  // TypInfo.h
}

// Declares identity inside a class body; leaves the access at private, like a bare class.
#define WT_CLASS(Cls, ParentCls)                                                          \
public:                                                                                   \
    using inherited = ParentCls;                                                          \
    static TClass StaticClass() {                                                         \
        static const TClassInfo info_ = ::detail::MakeClassInfo<Cls>(#Cls, ParentCls::StaticClass()); \
        return &info_;                                                                    \
    }                                                                                     \
    TClass ClassType() const override { return StaticClass(); }                           \
                                                                                          \
private:

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    static TClass StaticClass();
    virtual TClass ClassType() const { return StaticClass(); }
    // The metaclass name; for a class that did not declare WT_CLASS, its own C++ name.
    String ClassName() const;
    bool InheritsFrom(TClass cls) const noexcept { return ClassType()->InheritsFrom(cls); }
    template <class T> bool Is() const noexcept { return InheritsFrom(T::StaticClass()); }

    // Runs while the whole object is still alive, before any destructor; Free calls it.
    // Components detach from peers here (see TComponent). Do not rely on it after a bare delete.
    virtual void BeforeDestruction() {}
    // BeforeDestruction, then delete. Every owner frees through this path.
    void Free();
};

// Frees through BeforeDestruction; usable with std::unique_ptr.
struct TObjectFree {
    void operator()(TObject* o) const { if (o) o->Free(); }
};
template <class T> using TOwnedPtr = std::unique_ptr<T, TObjectFree>;
template <class T> void FreeAndNil(T*& p) {
    T* q = p;
    p = nullptr;
    if (q) q->Free();
}

class TPersistent : public TObject {
public:
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Copies the state of source: the declared properties the two share (CopyProperties);
    // else the default asks source->AssignTo and raises EConvertError "Cannot assign a %s to
    // a %s" when neither side knows the other.
    virtual void Assign(TPersistent* source);
    // Dotted path used in messages ("Form1.Chart1.Font"): owner's path plus this one's.
    virtual String GetNamePath();
    // Declares properties the published table cannot carry (TFiler::DefineProperty).
    virtual void DefineProperties(TFiler* /*filer*/) {}
protected:
    virtual void AssignTo(TPersistent* dest);
    virtual TPersistent* GetOwner() { return nullptr; }
    // Runs after the generic setter changed a declared property (a repaint, the owner's
    // notification); nothing by default.
    virtual void PropertyChanged() {}
    // The generic setter of declared properties: stores value only when it differs.
    template <class V, class W> void SetProperty(V& field, W&& value) {
        if (field == value) return;
        field = std::forward<W>(value);
        PropertyChanged();
    }
    // Copies every declared property of this object's class that source has too (those of the
    // classes both inherit from), without notification. False when they share none.
    bool CopyProperties(TPersistent* source);
    friend class TReader;
    friend class TWriter;
    template <class T> friend class TPropertyTable;
};

// The registry that readers use to create objects by class name (case-insensitive).
void RegisterClass(TClass cls);  // registering the same class twice is harmless
void RegisterClasses(std::initializer_list<TClass> classes);
void UnRegisterClass(TClass cls);
void UnRegisterClasses(std::initializer_list<TClass> classes);
TClass GetClass(const String& name);   // null when not registered
TClass FindClass(const String& name);  // EClassNotFound "Class %s not found"
// Every class registered now, in the order of their names: for walks that must meet every
// class a program makes known.
std::vector<TClass> RegisteredClasses();

// Class groups over the one registry: a group is named by its root class; classes that are
// grouped with a root (with their descendants) resolve as members of that group.
void StartClassGroup(TClass groupRoot);
// Makes the group of groupRoot the active one; returns the root of the group active before.
TClass ActivateClassGroup(TClass groupRoot);
TClass ActiveClassGroup();
// cls and its descendants belong to the group of alignWith.
void GroupDescendentsWith(TClass cls, TClass alignWith);
// The root of the group cls belongs to, or null when none.
TClass ClassGroupOf(TClass cls);

#include "platform/classes/TypInfo.h"
