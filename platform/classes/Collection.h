#pragma once
// TCollection: an owned, ordered list of items of one item class (descendants allowed).
// Items are created by the collection (Add/Insert) and freed by it; freeing an item removes it.

#include <vector>

#include "platform/classes/Persistent.h"

class TCollection;

class TCollectionItem : public TPersistent {
    WT_CLASS(TCollectionItem, TPersistent)
public:
    // Joins collection (when not null) at its end; the collection then owns the item.
    explicit TCollectionItem(TCollection* collection);
    ~TCollectionItem() override;
    void BeforeDestruction() override;

    TCollection* Collection() const { return collection_; }
    void SetCollection(TCollection* value);  // moves the item between collections
    int Index() const;                       // -1 without a collection
    virtual void SetIndex(int value);
    int ID() const { return id_; }
    virtual String GetDisplayName() { return ClassName(); }
    String GetNamePath() override;

protected:
    // Tells the collection that this item (or, with allItems, every item) changed.
    void Changed(bool allItems);
    TPersistent* GetOwner() override;

private:
    friend class TCollection;
    TCollection* collection_ = nullptr;
    int id_ = 0;
};

class TCollection : public TPersistent {
    WT_CLASS(TCollection, TPersistent)
public:
    explicit TCollection(TClass itemClass);
    ~TCollection() override;

    TClass ItemClass() const { return itemClass_; }
    int Count() const { return static_cast<int>(items_.size()); }
    TCollectionItem* Items(int index) const;  // EListError "List index out of bounds (%d)"
    TCollectionItem* Add();                   // an item of ItemClass
    TCollectionItem* Add(TClass itemClass);   // an item of a descendant of ItemClass
    TCollectionItem* Insert(int index);
    void Delete(int index);
    void Clear();
    TCollectionItem* FindItemID(int id) const;
    void Exchange(int a, int b);

    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }

    void Assign(TPersistent* source) override;
    String GetNamePath() override;
    // Raised by a change of item (or of all items when item is null), outside updates.
    TNotifyEvent OnChange;

protected:
    virtual void Update(TCollectionItem* item);
    virtual void Notify(TCollectionItem* /*item*/, bool /*added*/) {}

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* item);
    void RemoveItem(TCollectionItem* item);
    void Changed();

    TClass itemClass_ = nullptr;
    std::vector<TCollectionItem*> items_;
    int updateCount_ = 0;
    int nextId_ = 0;
};

// A collection that reports an owner (for name paths and editors).
class TOwnedCollection : public TCollection {
    WT_CLASS(TOwnedCollection, TCollection)
public:
    TOwnedCollection(TPersistent* owner, TClass itemClass) : TCollection(itemClass), owner_(owner) {}
    TPersistent* Owner() const { return owner_; }
protected:
    TPersistent* GetOwner() override { return owner_; }
private:
    TPersistent* owner_ = nullptr;
};
