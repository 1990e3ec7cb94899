/*
 * Builds the run-time class descriptions and the tables that depend on them. A class is identified
 * by the address of its TClassInfo, so inheritance tests and group lookups follow Parent pointers
 * and compare addresses. Property lists are built on first request, starting from the parent's
 * lists, and then serve both name lookup and Assign. The name registry and the class groups are
 * separate process-wide tables, and a class must be registered before GetClass or FindClass can
 * return it.
 */
#include "platform/classes/Persistent.h"

#include <algorithm>

#include <cxxabi.h>

#include <cstdlib>
#include <map>

namespace {

TClassInfo MakeRootInfo(const char* name, TClass parent, const std::type_info& type) {
    TClassInfo ci;
    ci.Name = name;
    ci.Parent = parent;
    ci.Type = &type;
    return ci;
}

// The demangler allocates its result with malloc, hence std::free, which also accepts the null
// left by a failure; the raw type name is returned then.
String Demangled(const std::type_info& t) {
    int status = 0;
    char* s = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    String out = (status == 0 && s) ? String(s) : String(t.name());
    std::free(s);
    return out;
}

}  // namespace

TClass TObject::StaticClass() {
    static const TClassInfo info = [] {
        TClassInfo ci = MakeRootInfo("TObject", nullptr, typeid(TObject));
        ci.NewPlain = []() -> TObject* { return new TObject(); };
        return ci;
    }();
    return &info;
}

TClass TPersistent::StaticClass() {
    static const TClassInfo info = [] {
        TClassInfo ci = MakeRootInfo("TPersistent", TObject::StaticClass(), typeid(TPersistent));
        ci.NewPlain = []() -> TObject* { return new TPersistent(); };
        return ci;
    }();
    return &info;
}

String TObject::ClassName() const {
    TClass c = ClassType();
    // A class without its own ClassType inherits its ancestor's info, so the recorded type differs
    // from the dynamic one and the C++ name is used instead.
    if (c->Type && *c->Type != typeid(*this)) return Demangled(typeid(*this));
    return c->Name;
}

void TObject::Free() {
    // Must precede delete: once destructors start, the virtual call would no longer reach the
    // derived overrides.
    BeforeDestruction();
    delete this;
}

// A class inherits from itself, and a null argument gives false because the walk stops before
// comparing null.
bool TClassInfo::InheritsFrom(TClass other) const noexcept {
    for (TClass c = this; c; c = c->Parent)
        if (c == other) return true;
    return false;
}

// The result is cached in lists_ only once complete, so an exception from DeclareOwn leaves
// nothing half built and the next call starts again.
const TPropertyLists& TClassInfo::Lists() const {
    if (!lists_) {
        auto lists = std::make_unique<TPropertyLists>();
        if (Parent) {
            // Defaults are not taken from the parent, which keeps OwnDefaults limited to this
            // class.
            lists->Published = Parent->Properties();
            lists->Declared = Parent->Declared();
        }
        if (DeclareOwn) DeclareOwn(*lists);
        // Keeps the first occurrence of each entry that has an initial value to apply, in
        // declaration order.
        TPropList own;
        for (const auto& p : lists->Defaults)
            if (p->Init && p->InitFromDefault && std::find(own.begin(), own.end(), p) == own.end()) own.push_back(p);
        lists->Defaults = std::move(own);
        for (const auto& p : lists->Declared) {
            if (!p->Copy) continue;
            // A new run starts whenever the owner changes: copyable properties owned by A, A, B
            // give one run of two and one of one.
            if (lists->CopyRuns.empty() || lists->CopyRuns.back().Owner != p->Owner)
                lists->CopyRuns.push_back({p->Owner, {}});
            // The raw pointer stays valid because Declared, in the same lists object, shares
            // ownership of the property.
            lists->CopyRuns.back().Props.push_back(p.get());
        }
        lists_ = std::move(lists);
    }
    return *lists_;
}

const TPropList& TClassInfo::Properties() const { return Lists().Published; }
const TPropList& TClassInfo::Declared() const { return Lists().Declared; }
const TPropList& TClassInfo::OwnDefaults() const { return Lists().Defaults; }
const std::vector<TCopyRun>& TClassInfo::CopyRuns() const { return Lists().CopyRuns; }

const TPropInfo* TClassInfo::FindProperty(const String& name) const {
    for (auto& p : Properties())
        if (SameText(p->Name, name)) return p.get();
    return nullptr;
}

TPersistent* TClassInfo::CreatePersistent() const {
    // The inheritance test is what makes the static_cast below valid, since NewPlain returns a
    // bare TObject.
    if (!NewPlain || !InheritsFrom(TPersistent::StaticClass()))
        throw EInvalidOperation(Format("Cannot create a %s", Name));
    return static_cast<TPersistent*>(NewPlain());
}

void TPersistent::Assign(TPersistent* source) {
    if (source) {
        // The source's AssignTo gets its turn only when no copyable property is shared; its
        // default raises the conversion error.
        if (!CopyProperties(source)) source->AssignTo(this);
        return;
    }
    throw EConvertError(Format("Cannot assign a %s to a %s", "nil", ClassName()));
}

bool TPersistent::CopyProperties(TPersistent* source) {
    bool shared = false;
    // Declarations come grouped by class, ancestors first.
    for (const TCopyRun& run : ClassType()->CopyRuns()) {
        // One test covers a whole run. If B and C both derive from A, assigning a C to a B copies
        // A's run and skips B's.
        if (!source->InheritsFrom(run.Owner)) continue;
        shared = true;
        // Self-assignment copies nothing but still reports shared properties, so Assign does not
        // fall through to AssignTo.
        if (source != this)
            for (const TPropInfo* p : run.Props) p->Copy(this, source);
    }
    return shared;
}

void TPersistent::AssignTo(TPersistent* dest) {
    throw EConvertError(Format("Cannot assign a %s to a %s", ClassName(),
                               dest ? dest->ClassName() : String("nil")));
}

String TPersistent::GetNamePath() {
    return ClassName();
}

// Registry ---------------------------------------------------------------------------

namespace {
struct NoCase {
    bool operator()(const String& a, const String& b) const { return CompareText(a, b) < 0; }
};
std::map<String, TClass, NoCase>& Registry() {
    static std::map<String, TClass, NoCase> r;
    return r;
}
}  // namespace

void RegisterClass(TClass cls) {
    // Names differing only in case share one entry, and the latest registration wins.
    if (cls) Registry()[cls->Name] = cls;
}

void RegisterClasses(std::initializer_list<TClass> classes) {
    for (TClass c : classes) RegisterClass(c);
}

void UnRegisterClass(TClass cls) {
    if (!cls) return;
    auto it = Registry().find(cls->Name);
    // Erases only if the name still maps to this class, so a different class registered later
    // under that name stays.
    if (it != Registry().end() && it->second == cls) Registry().erase(it);
}

void UnRegisterClasses(std::initializer_list<TClass> classes) {
    for (TClass c : classes) UnRegisterClass(c);
}

TClass GetClass(const String& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

std::vector<TClass> RegisteredClasses() {
    std::vector<TClass> classes;
    for (const auto& entry : Registry()) classes.push_back(entry.second);
    return classes;
}

TClass FindClass(const String& name) {
    TClass c = GetClass(name);
    if (!c) throw EClassNotFound(Format("Class %s not found", name));
    return c;
}

// Class groups ------------------------------------------------------------------------

namespace {
struct ClassGroups {
    std::vector<TClass> Roots;
    std::vector<std::pair<TClass, TClass>> Members;  // (class, group root)
    TClass Active = nullptr;
};
ClassGroups& Groups() {
    static ClassGroups g;
    return g;
}
}  // namespace

void StartClassGroup(TClass groupRoot) {
    if (!groupRoot) return;
    auto& roots = Groups().Roots;
    if (std::find(roots.begin(), roots.end(), groupRoot) == roots.end()) roots.push_back(groupRoot);
}

TClass ActivateClassGroup(TClass groupRoot) {
    const TClass previous = Groups().Active;
    // A class outside any group leaves the active group unchanged; the previous root is returned
    // either way.
    if (TClass root = ClassGroupOf(groupRoot)) Groups().Active = root;
    return previous;
}

TClass ActiveClassGroup() { return Groups().Active; }

void GroupDescendentsWith(TClass cls, TClass alignWith) {
    const TClass root = ClassGroupOf(alignWith);
    if (!cls || !root) return;
    // Regrouping overwrites the existing entry, so a class has at most one.
    for (auto& m : Groups().Members)
        if (m.first == cls) {
            m.second = root;
            return;
        }
    Groups().Members.emplace_back(cls, root);
}

// The nearest ancestor decides, and at each level an explicit membership beats being a root. A
// class derived from root R but grouped with root S therefore resolves to S, as do its
// descendants.
TClass ClassGroupOf(TClass cls) {
    const auto& g = Groups();
    for (TClass c = cls; c; c = c->Parent) {
        for (const auto& m : g.Members)
            if (m.first == c) return m.second;
        for (TClass root : g.Roots)
            if (root == c) return root;
    }
    return nullptr;
}
