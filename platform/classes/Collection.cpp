/*
 * Keeps an ordered list of owned items whose membership has two ends, the entry in the list and
 * the item's own back pointer, changed together in InsertItem and RemoveItem. Items join from
 * their constructor and leave when freed, so Add, Delete and Clear work through creation and Free
 * without editing the vector themselves. Changes of membership or order end in Update, which
 * raises OnChange, unless an open update holds the count above zero.
 */
#include "platform/classes/Collection.h"

#include <algorithm>

#include "platform/rtl/ScopeExit.h"

TCollectionItem::TCollectionItem(TCollection* collection) {
    if (collection) collection->InsertItem(this);
}

TCollectionItem::~TCollectionItem() {
    if (collection_) collection_->RemoveItem(this);
}

// Leaves while the object is still whole, so an overridden Notify can use the item. The
// destructor's own call then finds collection_ null; it serves items deleted without Free.
void TCollectionItem::BeforeDestruction() {
    if (collection_) collection_->RemoveItem(this);
}

void TCollectionItem::SetCollection(TCollection* value) {
    if (value == collection_) return;
    if (collection_) collection_->RemoveItem(this);
    if (value) value->InsertItem(this);
}

int TCollectionItem::Index() const {
    if (!collection_) return -1;
    auto& v = collection_->items_;
    auto it = std::find(v.begin(), v.end(), this);
    return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

// The target is the place after removal: moving A to 2 in A B C D first leaves B C D and then
// gives B C A D. An index of 9 there is clamped to 3.
void TCollectionItem::SetIndex(int value) {
    int cur = Index();
    if (cur < 0 || value == cur) return;
    auto& v = collection_->items_;
    if (value < 0) value = 0;
    if (value >= static_cast<int>(v.size())) value = static_cast<int>(v.size()) - 1;
    v.erase(v.begin() + cur);
    v.insert(v.begin() + value, this);
    Changed(true);
}

String TCollectionItem::GetNamePath() {
    if (!collection_) return ClassName();
    return Format("%s[%d]", collection_->GetNamePath(), Index());
}

void TCollectionItem::Changed(bool allItems) {
    if (collection_ && collection_->updateCount_ == 0) collection_->Update(allItems ? nullptr : this);
}

TPersistent* TCollectionItem::GetOwner() { return collection_; }

TCollection::TCollection(TClass itemClass) : itemClass_(itemClass) {
    if (!itemClass_) itemClass_ = TCollectionItem::StaticClass();
}

TCollection::~TCollection() {
    // Not lowered again, so freeing the items raises no OnChange from a collection that is going
    // away.
    ++updateCount_;
    Clear();
}

TCollectionItem* TCollection::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", index));
    return items_[static_cast<size_t>(index)];
}

TCollectionItem* TCollection::Add() { return Add(itemClass_); }

TCollectionItem* TCollection::Add(TClass itemClass) {
    if (!itemClass || !itemClass->InheritsFrom(itemClass_) || !itemClass->NewInCollection)
        throw EInvalidOperation(Format("Cannot add a %s to a collection of %s",
                                       itemClass ? itemClass->Name : "nil", itemClass_->Name));
    // The item joins this collection from its constructor.
    TObject* o = itemClass->NewInCollection(this);
    return static_cast<TCollectionItem*>(static_cast<TPersistent*>(o));
}

TCollectionItem* TCollection::Insert(int index) {
    TCollectionItem* item = Add();
    item->SetIndex(index);
    return item;
}

void TCollection::Delete(int index) {
    Items(index)->Free();
}

void TCollection::Clear() {
    if (items_.empty()) return;
    TUpdateScope update(this);
    while (!items_.empty()) items_.back()->Free();
    update.End();
}

TCollectionItem* TCollection::FindItemID(int id) const {
    for (auto* i : items_)
        if (i->id_ == id) return i;
    return nullptr;
}

void TCollection::Exchange(int a, int b) {
    // Called for their range check alone, so a bad index throws before anything moves.
    Items(a);
    Items(b);
    std::swap(items_[static_cast<size_t>(a)], items_[static_cast<size_t>(b)]);
    Changed();
}

void TCollection::EndUpdate() {
    if (updateCount_ > 0) --updateCount_;
    Changed();
}

void TCollection::Assign(TPersistent* source) {
    if (source && source->Is<TCollection>()) {
        auto* src = static_cast<TCollection*>(source);
        TUpdateScope update(this);
        Clear();
        // Each copy is made in its source item's own class, and ids continue from nextId_ instead
        // of being copied.
        for (auto* item : src->items_) Add(item->ClassType())->Assign(item);
        update.End();
        return;
    }
    TPersistent::Assign(source);
}

String TCollection::GetNamePath() {
    TPersistent* owner = GetOwner();
    if (!owner) return ClassName();
    String base = owner->GetNamePath();
    return base.empty() ? ClassName() : base + ".Items";
}

void TCollection::Update(TCollectionItem*) {
    if (OnChange) OnChange(this);
}

void TCollection::InsertItem(TCollectionItem* item) {
    items_.push_back(item);
    item->collection_ = this;
    // Ids are not reused: after 0, 1 and 2, deleting 1 and adding gives id 3 at index 2.
    item->id_ = nextId_++;
    Notify(item, true);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    // Told while the item is still listed, so Index() still gives its place.
    Notify(item, false);
    items_.erase(it);
    item->collection_ = nullptr;
    Changed();
}

void TCollection::Changed() {
    if (updateCount_ == 0) Update(nullptr);
}
