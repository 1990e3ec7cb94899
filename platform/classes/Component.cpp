/*
 * Builds the ownership tree of components and undoes the ties of one that is destroyed. Owner and
 * child are tied by the owner's list and the child's owner_ pointer, and joining or leaving is
 * announced to the owner and its other components. Components that do not share an owner can be
 * linked in pairs through freeNotifies_, with one entry on each side. DetachBase breaks both kinds
 * of tie, once per object, called from BeforeDestruction or else from the destructor.
 */
#include "platform/classes/Component.h"

#include <algorithm>

TComponent* TClassInfo::CreateComponent(TComponent* owner) const {
    // The static_cast below checks nothing, so the class must first be shown to descend from
    // TComponent.
    if (!NewWithOwner || !InheritsFrom(TComponent::StaticClass()))
        throw EInvalidOperation(Format("Cannot create a %s with an owner", Name));
    return static_cast<TComponent*>(NewWithOwner(owner));
}

// ASCII letters, digits and underscores, not starting with a digit: Series1 and _x pass, 1Series
// and Form1.Chart do not. With dots kept out, TReader::FindByName can take a dot as the end of the
// root's name.
bool IsValidIdent(const String& s) {
    if (s.empty()) return false;
    auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!alpha(s[0])) return false;
    for (char c : s)
        if (!alpha(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

// Through accessors, so Assign copies neither: a name is one component's own, and which
// components copy their tag is for them to say (CopiedThrough).
void TComponent::DeclareProperties(TPropertyTable<TComponent>& t) {
    t.Str("Name", &TComponent::Name, &TComponent::SetName).Stored(false);
    t.Int("Tag", &TComponent::Tag, &TComponent::SetTag, 0).NotCopied();
}

TComponent::TComponent(TComponent* owner) {
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    DetachBase();
}

void TComponent::BeforeDestruction() {
    DetachBase();
}

// The order matters: csDestroying is set on the whole subtree before anyone is told, and the owner
// is left last, so owned components are freed while this one still knows its owner.
void TComponent::DetachBase() {
    if (detached_) return;
    detached_ = true;
    Destroying();
    // Each receiver may drop other links while it is told; take them one at a time.
    while (!freeNotifies_.empty()) {
        TComponent* c = freeNotifies_.back();
        freeNotifies_.pop_back();
        // Both halves of the link are gone before the call, so neither list names the other while
        // Notification runs.
        c->RemoveFreeLink(this);
        c->Notification(this, opRemove);
    }
    DestroyComponents();
    if (owner_) owner_->RemoveComponent(this);
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount())
        throw EListError(Format("List index out of bounds (%d)", index));
    return components_[static_cast<size_t>(index)];
}

int TComponent::ComponentIndex() const {
    if (!owner_) return -1;
    auto& v = owner_->components_;
    auto it = std::find(v.begin(), v.end(), this);
    return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

void TComponent::SetComponentIndex(int index) {
    const int current = ComponentIndex();
    if (current < 0) return;
    auto& v = owner_->components_;
    index = std::clamp(index, 0, static_cast<int>(v.size()) - 1);
    if (index == current) return;
    v.erase(v.begin() + current);
    v.insert(v.begin() + index, this);
}

void TComponent::InsertComponent(TComponent* c) {
    if (!c || c->owner_ == this) return;
    // Both checks may throw, so they come before any change and a refused component stays with its
    // former owner. The empty current name makes c's name count as new here, which forces the
    // search for a duplicate.
    ValidateRename(c, "", c->name_);
    ValidateInsert(c);
    if (c->owner_) c->owner_->RemoveComponent(c);
    components_.push_back(c);
    c->owner_ = this;
    if (state_.Contains(csDesigning)) c->SetDesigning(true);
    NotifyAll(c, opInsert);
}

void TComponent::RemoveComponent(TComponent* c) {
    if (!c || c->owner_ != this) return;
    NotifyAll(c, opRemove);
    // Searched for only after the notifications, since a receiver may have changed the list
    // meanwhile.
    auto it = std::find(components_.begin(), components_.end(), c);
    if (it != components_.end()) {
        components_.erase(it);
        ++removals_;
    }
    c->owner_ = nullptr;
}

void TComponent::NotifyAll(TComponent* c, TOperation op) {
    Notification(c, op);
    // A receiver may free components; walk a copy and skip the ones that left. Looked up only
    // once one has left: hundreds of series made on a form of hundreds made it quadratic.
    std::vector<TComponent*> others = components_;
    // Whatever takes a component off the list raises removals_, so while the count stands still
    // each pointer in the copy is still owned and needs no search.
    const uint64_t removalsBefore = removals_;
    for (TComponent* o : others) {
        if (o == c) continue;
        if (removals_ != removalsBefore && std::find(components_.begin(), components_.end(), o) == components_.end())
            continue;
        o->Notification(c, op);
    }
}

void TComponent::DestroyComponents() {
    // Each leaves this list itself, still knowing its owner while its hooks run.
    while (!components_.empty()) {
        TComponent* c = components_.back();
        c->Free();
        // For a component that did not take itself off the list; without this the loop would free
        // it again. Only the address is compared, as the object is gone.
        if (!components_.empty() && components_.back() == c) {
            components_.pop_back();
            ++removals_;
        }
    }
}

TComponent* TComponent::FindComponent(const String& name) const {
    if (name.empty()) return nullptr;
    for (TComponent* c : components_)
        if (SameText(c->name_, name)) return c;
    return nullptr;
}

void TComponent::SetName(const String& name) {
    if (name == name_) return;
    if (!name.empty() && !IsValidIdent(name))
        throw EComponentError(Format("'%s' is not a valid component name", name));
    if (owner_) owner_->ValidateRename(this, name_, name);
    else ValidateRename(nullptr, name_, name);
    name_ = name;
}

void TComponent::ValidateRename(TComponent* component, const String& curName, const String& newName) {
    // A change of case alone, chart1 to Chart1, skips the search. SetName passes a null component
    // when there is no owner, so no duplicate is looked for then.
    if (component && !newName.empty() && !SameText(curName, newName)) {
        TComponent* other = FindComponent(newName);
        if (other && other != component)
            throw EComponentError(Format("A component named %s already exists", newName));
    }
}

void TComponent::SetDesigning(bool value, bool setChildren) {
    SetState(csDesigning, value);
    if (setChildren)
        for (TComponent* c : components_) c->SetDesigning(value, true);
}

void TComponent::Destroying() {
    if (state_.Contains(csDestroying)) return;
    state_.Include(csDestroying);
    for (TComponent* c : components_) c->Destroying();
}

// Asking twice adds one entry, so the other side is told once and RemoveFreeLink need erase only
// one match.
void TComponent::InsertFreeLink(TComponent* c) {
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), c) == freeNotifies_.end())
        freeNotifies_.push_back(c);
}

void TComponent::RemoveFreeLink(TComponent* c) {
    auto it = std::find(freeNotifies_.begin(), freeNotifies_.end(), c);
    if (it != freeNotifies_.end()) freeNotifies_.erase(it);
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this) return;
    // Components of one owner already hear of each other's removal through it.
    if (owner_ && component->owner_ == owner_) return;
    InsertFreeLink(component);
    component->InsertFreeLink(this);
    state_.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component) return;
    RemoveFreeLink(component);
    component->RemoveFreeLink(this);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove && component) RemoveFreeLink(component);
}

void TComponent::GetChildren(const TGetChildProc& proc, TComponent* root) {
    if (root != this) return;
    // The copy lets proc add or remove components during the walk, but proc must not free one
    // still to come.
    std::vector<TComponent*> list = components_;
    for (TComponent* c : list)
        if (!c->HasParent()) proc(c);
}

void TComponent::Loaded() {
    state_.Exclude(csLoading);
}

String TComponent::GetNamePath() {
    return name_;
}

void TComponent::SetState(TComponentStateItem s, bool on) {
    if (on) state_.Include(s);
    else state_.Exclude(s);
}
