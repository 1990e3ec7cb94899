#pragma once
// TComponent: owned components, names, free notifications, streaming hooks.
//
// Destruction: free a component with Free() (or FreeAndNil / TOwnedPtr), never a bare delete
// when a descendant detaches in BeforeDestruction. Free runs BeforeDestruction on the whole
// object first: the most-derived override detaches from its peers and calls
// inherited::BeforeDestruction() last, which sets csDestroying, tells every component that
// asked for a free notification, frees the owned components (last created first) and leaves
// the owner. Only then do the destructors run. A bare delete (or a stack object) still does
// the base part of that in ~TComponent, but descendants' hooks no longer run there.
//
// The constructor inserts the component into its owner, which sends Notification(opInsert)
// to the owner and its components: receivers must not call virtual functions on the new
// component (it is still being constructed).

#include <cstdint>
#include <vector>

#include "platform/classes/Persistent.h"
#include "platform/classes/Sets.h"

enum TOperation { opInsert, opRemove };

enum TComponentStateItem {
    csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor, csUpdating, csFixups,
    csFreeNotification, csInline, csDesignInstance
};
using TComponentState = TSet<TComponentStateItem>;

class TComponent;
using TGetChildProc = std::function<void(TComponent* child)>;

class TComponent : public TPersistent {
    WT_CLASS(TComponent, TPersistent)
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    void BeforeDestruction() override;

    static void DeclareProperties(TPropertyTable<TComponent>& t);

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const;   // EListError when out of range
    int ComponentIndex() const;                // position in the owner's list, -1 without owner
    // Moves this within the owner's list (the order it is streamed in), clamped to the list; nothing without owner.
    void SetComponentIndex(int index);
    void InsertComponent(TComponent* c);       // takes c from its previous owner
    void RemoveComponent(TComponent* c);
    void DestroyComponents();                  // frees owned components, last first
    TComponent* FindComponent(const String& name) const;  // case-insensitive, null when none

    const String& Name() const { return name_; }
    // Empty, or an identifier unique among the owner's components (EComponentError otherwise).
    virtual void SetName(const String& name);
    int64_t Tag() const { return tag_; }
    void SetTag(int64_t v) { tag_ = v; }

    TComponentState ComponentState() const { return state_; }
    bool InState(TComponentStateItem s) const { return state_.Contains(s); }
    void SetDesigning(bool value, bool setChildren = true);
    void Destroying();  // sets csDestroying here and on every owned component

    // Links this and component: whichever is destroyed first sends the other
    // Notification(itself, opRemove). Needless between components of one owner.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);
    virtual void Notification(TComponent* component, TOperation operation);

    // Streaming: children written inside this component; the root's default children are
    // its owned components that have no parent. A child with a parent gets
    // SetParentComponent before its properties are read.
    virtual void GetChildren(const TGetChildProc& proc, TComponent* root);
    virtual bool HasParent() const { return false; }
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent* /*parent*/) {}
    virtual void SetChildOrder(TComponent* /*child*/, int /*order*/) {}
    // After the whole stream is read and references resolved; clears csLoading.
    virtual void Loaded();

    String GetNamePath() override;

    // Used by the reader and writer.
    void SetState(TComponentStateItem s, bool on);
    void SetComponentState(TComponentState s) { state_ = s; }

protected:
    TPersistent* GetOwner() override { return owner_; }
    virtual void ValidateRename(TComponent* component, const String& curName, const String& newName);
    virtual void ValidateInsert(TComponent* /*component*/) {}

private:
    void NotifyAll(TComponent* c, TOperation op);
    void DetachBase();
    void InsertFreeLink(TComponent* c);
    void RemoveFreeLink(TComponent* c);

    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    uint64_t removals_ = 0;   // components that left the list, for NotifyAll
    std::vector<TComponent*> freeNotifies_;
    String name_;
    int64_t tag_ = 0;
    TComponentState state_;
    bool detached_ = false;
};

bool IsValidIdent(const String& s);
