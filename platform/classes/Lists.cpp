/*
 * Implements a list of untyped pointers and the string lists. TList reports items entering and
 * leaving through Notify, which is where a descendant can take ownership. TStrings builds text,
 * name=value, comma text and streaming on a few virtual methods such as Get, Insert and Delete, so
 * they work for any concrete list. TStringList stores the lines and can keep them sorted, which
 * Find needs for its binary search. Its changes are wrapped in Changing and Changed, and the
 * update count in TStrings silences these inside a bracket.
 */
#include "platform/classes/Lists.h"

#include <algorithm>
#include <climits>

#include "platform/classes/Filer.h"
#include "platform/classes/Streams.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/ScopeExit.h"

namespace {
const char* const kIndexError = "List index out of bounds (%d)";

bool needsQuotes(const String& s) {
    // The unsigned cast matters: bytes of UTF-8 text from 0x80 up would be negative as signed char
    // and count as control characters.
    for (char c : s)
        if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == ',') return true;
    return false;
}

// Inner quotes are doubled, so a"b becomes "a""b", the form SetCommaText reads back.
String quoted(const String& s) {
    String r(1, '"');
    for (char c : s) {
        if (c == '"') r += '"';
        r += c;
    }
    r += '"';
    return r;
}

bool isBlankOrControl(char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; }
}  // namespace

// ---- TList ----

void TList::Error(const char* format, int64_t data) { throw EListError(Format(format, static_cast<int>(data))); }

void TList::checkIndex(int index) const {
    if (index < 0 || index >= Count()) Error(kIndexError, index);
}

void TList::BeforeDestruction() {
    Clear();
    TObject::BeforeDestruction();
}

int TList::Add(void* item) {
    items_.push_back(item);
    // Null items are stored but never announced, so a Notify override need not test for null.
    if (item) Notify(item, lnAdded);
    return Count() - 1;
}

void TList::Insert(int index, void* item) {
    if (index < 0 || index > Count()) Error(kIndexError, index);
    items_.insert(items_.begin() + index, item);
    if (item) Notify(item, lnAdded);
}

void TList::Delete(int index) {
    checkIndex(index);
    // The pointer is kept aside because Notify runs after the erase, when the list no longer holds
    // the item. An owning descendant may free it there.
    void* item = items_[index];
    items_.erase(items_.begin() + index);
    if (item) Notify(item, lnDeleted);
}

int TList::Remove(void* item) {
    int i = IndexOf(item);
    if (i >= 0) Delete(i);
    return i;
}

// Hands the item over to the caller: the notice is lnExtracted, so an owner that frees on
// lnDeleted leaves it alive. Searching for null removes the first null slot and returns null as
// well, the same result as when nothing is found.
void* TList::Extract(void* item) {
    int i = IndexOf(item);
    if (i < 0) return nullptr;
    void* found = items_[i];
    items_.erase(items_.begin() + i);
    if (found) Notify(found, lnExtracted);
    return found;
}

void TList::Clear() {
    // Goes through Delete for each item, so owners get their lnDeleted; clearing the vector
    // directly would skip that.
    SetCount(0);
    items_.shrink_to_fit();
}

int TList::IndexOf(void* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TList::SetCount(int count) {
    if (count < 0) Error("List count out of bounds (%d)", count);
    if (count > Count()) {
        items_.resize(count, nullptr);
        return;
    }
    // From the end, so that a Notify that looks at the list sees the items before it.
    for (int i = Count() - 1; i >= count; --i) Delete(i);
}

void TList::SetCapacity(int capacity) {
    if (capacity < Count()) Error("List capacity out of bounds (%d)", capacity);
    // A capacity between the count and the present one changes nothing; memory is given back only
    // by Clear.
    if (capacity > Capacity()) items_.reserve(capacity);
}

void* TList::Get(int index) const {
    checkIndex(index);
    return items_[index];
}

void TList::Put(int index, void* item) {
    checkIndex(index);
    void* old = items_[index];
    // Without this test, an owning list would free the item on lnDeleted while still holding it.
    if (old == item) return;
    items_[index] = item;
    if (old) Notify(old, lnDeleted);
    if (item) Notify(item, lnAdded);
}

void TList::Exchange(int index1, int index2) {
    checkIndex(index1);
    checkIndex(index2);
    std::swap(items_[index1], items_[index2]);
}

void TList::Move(int curIndex, int newIndex) {
    if (curIndex == newIndex) return;
    checkIndex(curIndex);
    checkIndex(newIndex);
    void* item = items_[curIndex];
    // Works on the vector directly, since the item does not leave the list and must not be
    // announced as deleted. newIndex is the final position: moving 0 to 2 in A B C D leaves B C D
    // and then B C A D.
    items_.erase(items_.begin() + curIndex);
    items_.insert(items_.begin() + newIndex, item);
}

void TList::Pack() { items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end()); }

void TList::Sort(const TListSortCompare& compare) {
    if (!compare) return;
    // Equal items keep their order. compare returns a negative number when the first item goes
    // first, and it must be consistent.
    std::stable_sort(items_.begin(), items_.end(), [&compare](void* a, void* b) { return compare(a, b) < 0; });
}

// ---- TStrings ----

void TStrings::Error(const char* format, int64_t data) { throw EStringListError(Format(format, static_cast<int>(data))); }

void TStrings::checkIndex(int index, int count) const {
    if (index < 0 || index >= count) Error(kIndexError, index);
}

void TStrings::Put(int index, const String& s) {
    // Fetched before Delete, which takes the object away with the line.
    TObject* object = GetObject(index);
    TUpdateScope update(this);
    Delete(index);
    InsertObject(index, s, object);
    update.End();
}

void TStrings::InsertObject(int index, const String& s, TObject* object) {
    Insert(index, s);
    PutObject(index, object);
}

int TStrings::Add(const String& s) {
    int index = GetCount();
    Insert(index, s);
    return index;
}

int TStrings::AddObject(const String& s, TObject* object) {
    int index = Add(s);
    // Uses the index Add returned, because a list may place the line elsewhere than at its end.
    PutObject(index, object);
    return index;
}

int TStrings::IndexOf(const String& s) const {
    for (int i = 0, n = GetCount(); i < n; ++i)
        if (CompareStrings(Get(i), s) == 0) return i;
    return -1;
}

int TStrings::IndexOfObject(TObject* object) const {
    for (int i = 0, n = GetCount(); i < n; ++i)
        if (GetObject(i) == object) return i;
    return -1;
}

void TStrings::Exchange(int index1, int index2) {
    TUpdateScope update(this);
    // Both lines and objects are read before the first Put overwrites one of them.
    String s1 = Get(index1), s2 = Get(index2);
    TObject* o1 = GetObject(index1);
    TObject* o2 = GetObject(index2);
    Put(index1, s2);
    PutObject(index1, o2);
    Put(index2, s1);
    PutObject(index2, o1);
    update.End();
}

void TStrings::Move(int curIndex, int newIndex) {
    if (curIndex == newIndex) return;
    // The target must be an existing index, as it names the position after the line has been taken
    // out.
    checkIndex(newIndex, GetCount());
    // Checked before the line is taken out: the insert would refuse it and lose it.
    if (auto* list = dynamic_cast<TStringList*>(this); list && list->Sorted())
        Error("Operation not allowed on sorted list", 0);
    TUpdateScope update(this);
    String s = Get(curIndex);
    TObject* object = GetObject(curIndex);
    Delete(curIndex);
    InsertObject(newIndex, s, object);
    update.End();
}

void TStrings::AddStrings(TStrings* strings) {
    if (!strings) return;
    TUpdateScope update(this);
    // The count is taken once, so a list added to itself does not chase its own growing end.
    for (int i = 0, n = strings->GetCount(); i < n; ++i) AddObject(strings->Get(i), strings->GetObject(i));
    update.End();
}

int TStrings::IndexOfName(const String& name) const {
    for (int i = 0, n = GetCount(); i < n; ++i) {
        String s = Get(i);
        size_t eq = s.find('=');
        // Lines without '=' are passed over, and the name is compared by the list's own case rule.
        if (eq != String::npos && CompareStrings(s.substr(0, eq), name) == 0) return i;
    }
    return -1;
}

String TStrings::Names(int index) const {
    String s = Get(index);
    size_t eq = s.find('=');
    return eq == String::npos ? String() : s.substr(0, eq);
}

String TStrings::ValueFromIndex(int index) const {
    String s = Get(index);
    size_t eq = s.find('=');
    // Only the first '=' divides: a=b=c has the name a and the value b=c.
    return eq == String::npos ? String() : s.substr(eq + 1);
}

String TStrings::Values(const String& name) const {
    int i = IndexOfName(name);
    return i < 0 ? String() : ValueFromIndex(i);
}

void TStrings::SetValues(const String& name, const String& value) {
    int i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0) Delete(i);
        return;
    }
    String line = name;
    line += '=';
    line += value;
    if (i < 0) {
        Add(line);
        return;
    }
    if (auto* list = dynamic_cast<TStringList*>(this); list && list->Sorted()) {
        // A sorted list takes no Put: the line may move.
        TUpdateScope update(this);
        // The object moves along with the new text, as it does with Put on an unsorted list.
        TObject* object = GetObject(i);
        Delete(i);
        AddObject(line, object);
        update.End();
        return;
    }
    Put(i, line);
}

String TStrings::GetText() const {
    String r;
    for (int i = 0, n = GetCount(); i < n; ++i) {
        r += Get(i);
        // The last line gets a break too. SetText adds no empty line for it, so the text reads
        // back as the same lines.
        r += "\r\n";
    }
    return r;
}

void TStrings::SetText(const String& text) {
    TUpdateScope update(this);
    Clear();
    size_t pos = 0;
    while (pos < text.size()) {
        size_t brk = text.find_first_of("\r\n", pos);
        if (brk == String::npos) brk = text.size();
        Add(text.substr(pos, brk - pos));
        pos = brk;
        // CR LF counts as one break because both tests run in this order. LF followed by CR counts
        // as two, with an empty line between.
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;
    }
    update.End();
}

String TStrings::GetCommaText() const {
    const int n = GetCount();
    // An empty list gives empty text, so a single empty line needs the quotes to be told apart
    // from it. With more lines the commas show the empty ones.
    if (n == 1 && Get(0).empty()) return "\"\"";
    String r;
    for (int i = 0; i < n; ++i) {
        if (i > 0) r += ',';
        String s = Get(i);
        r += needsQuotes(s) ? quoted(s) : s;
    }
    return r;
}

// For example, the text a, "b,c" d gives the three lines a, then b,c and then d: the quotes
// protect the comma, and the blank before d separates.
void TStrings::SetCommaText(const String& text) {
    TUpdateScope update(this);
    Clear();
    const size_t n = text.size();
    size_t p = 0;
    while (p < n && isBlankOrControl(text[p])) ++p;
    while (p < n) {
        String item;
        if (text[p] == '"') {
            // A doubled quote stands for one; a missing closing quote takes the rest.
            for (++p; p < n; ++p) {
                if (text[p] == '"') {
                    if (p + 1 < n && text[p + 1] == '"') {
                        item += '"';
                        ++p;
                    } else {
                        ++p;
                        break;
                    }
                } else {
                    item += text[p];
                }
            }
        } else {
            size_t start = p;
            while (p < n && static_cast<unsigned char>(text[p]) > ' ' && text[p] != ',') ++p;
            item = text.substr(start, p - start);
        }
        Add(item);
        while (p < n && isBlankOrControl(text[p])) ++p;
        if (p < n && text[p] == ',') {
            // A comma that ends the text announces one more, empty line, so a, reads as the line a
            // and an empty one.
            if (p + 1 == n) Add(String());
            ++p;
            while (p < n && isBlankOrControl(text[p])) ++p;
        }
    }
    update.End();
}

void TStrings::BeginUpdate() {
    // Runs before the count goes up, because Changing in TStringList sends its notice only while
    // the count is zero.
    if (updateCount_ == 0) SetUpdateState(true);
    ++updateCount_;
}

void TStrings::EndUpdate() {
    // A surplus EndUpdate is ignored, so the count cannot become negative. Below, the count drops
    // first so that Changed finds it at zero and sends the notice.
    if (updateCount_ == 0) return;
    if (--updateCount_ == 0) SetUpdateState(false);
}

bool TStrings::Equals(TStrings* strings) const {
    if (!strings) return false;
    const int n = GetCount();
    if (n != strings->GetCount()) return false;
    // Only the text counts; objects are not compared.
    for (int i = 0; i < n; ++i)
        if (Get(i) != strings->Get(i)) return false;
    return true;
}

void TStrings::Assign(TPersistent* source) {
    if (auto* strings = dynamic_cast<TStrings*>(source)) {
        // Assigning a list to itself must stop here, since Clear would empty the source before it
        // is copied.
        if (strings == this) return;
        TUpdateScope update(this);
        Clear();
        AddStrings(strings);
        update.End();
        return;
    }
    TPersistent::Assign(source);
}

void TStrings::DefineProperties(TFiler* filer) {
    bool hasData = GetCount() > 0;
    // With an ancestor the list is written only when its lines differ. That includes an empty list
    // whose ancestor has lines, so the removal is recorded too.
    if (auto* ancestor = dynamic_cast<TStrings*>(filer->Ancestor())) hasData = !Equals(ancestor);
    filer->DefineProperty(
        "Strings",
        [this](TReader* reader) {
            reader->ReadListBegin();
            TUpdateScope update(this);
            // The stored lines replace those already there. Only texts are stored, not objects.
            Clear();
            while (!reader->EndOfList()) Add(reader->ReadString());
            update.End();
            reader->ReadListEnd();
        },
        [this](TWriter* writer) {
            writer->WriteListBegin();
            for (int i = 0, n = GetCount(); i < n; ++i) writer->WriteString(Get(i));
            writer->WriteListEnd();
        },
        hasData);
}

void TStrings::LoadFromStream(TStream* stream) {
    String text;
    char buf[65536];
    // Read may deliver less than a full buffer; the loop goes on until it returns zero or less.
    for (int64_t got; (got = stream->Read(buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(got));
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    SetText(text);
}

void TStrings::SaveToStream(TStream* stream) const {
    String text = GetText();
    stream->WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

void TStrings::LoadFromFile(const String& fileName) {
    String text;
    // The file is read completely before the lines are touched, so a failed load leaves the list
    // as it was.
    if (ReadWholeFile(NativePath(fileName), text) != TReadResult::Ok)
        throw EFOpenError(Format("Cannot open file \"%s\". No such file or it cannot be read", fileName));
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    SetText(text);
}

void TStrings::SaveToFile(const String& fileName) const { SaveFile(fileName, GetText()); }

// ---- TStringList ----

String TStringList::Get(int index) const {
    checkIndex(index, GetCount());
    return items_[index].Text;
}

TObject* TStringList::GetObject(int index) const {
    checkIndex(index, GetCount());
    return items_[index].Object;
}

void TStringList::Put(int index, const String& s) {
    // A new text could break the order that Find relies on. PutObject needs no such check, since
    // the order depends on the text alone.
    if (sorted_) Error("Operation not allowed on sorted list", 0);
    checkIndex(index, GetCount());
    Changing();
    items_[index].Text = s;
    Changed();
}

void TStringList::PutObject(int index, TObject* object) {
    checkIndex(index, GetCount());
    Changing();
    items_[index].Object = object;
    Changed();
}

int TStringList::Add(const String& s) { return AddObject(s, nullptr); }

int TStringList::AddObject(const String& s, TObject* object) {
    int index = GetCount();
    // Find sets index either way: to the equal line, or to where the new one belongs. Adding b to
    // the sorted lines a, c gives index 1. An unsorted list skips the call and keeps the end as
    // its index.
    if (sorted_ && Find(s, index)) {
        // The existing line stays as it is, and the object passed in is not stored.
        if (duplicates_ == dupIgnore) return index;
        if (duplicates_ == dupError) Error("String list does not allow duplicates", 0);
    }
    insertItem(index, s, object);
    return index;
}

void TStringList::Insert(int index, const String& s) { InsertObject(index, s, nullptr); }

void TStringList::InsertObject(int index, const String& s, TObject* object) {
    if (sorted_) Error("Operation not allowed on sorted list", 0);
    if (index < 0 || index > GetCount()) Error(kIndexError, index);
    insertItem(index, s, object);
}

// Does no checks of its own; callers must pass an index from 0 to the count that also fits the
// order of a sorted list.
void TStringList::insertItem(int index, const String& s, TObject* object) {
    Changing();
    items_.insert(items_.begin() + index, Item{s, object});
    Changed();
}

void TStringList::Delete(int index) {
    checkIndex(index, GetCount());
    Changing();
    items_.erase(items_.begin() + index);
    Changed();
}

void TStringList::Clear() {
    // Clearing an empty list is no change and sends no notices.
    if (items_.empty()) return;
    Changing();
    items_.clear();
    Changed();
}

void TStringList::Exchange(int index1, int index2) {
    checkIndex(index1, GetCount());
    checkIndex(index2, GetCount());
    Changing();
    std::swap(items_[index1], items_[index2]);
    Changed();
}

int TStringList::IndexOf(const String& s) const {
    if (!sorted_) return TStrings::IndexOf(s);
    int index = 0;
    return Find(s, index) ? index : -1;
}

// Works only if the lines are in the order of CompareStrings. Among equal lines it finds the
// first, so an accepted duplicate is inserted in front of them.
bool TStringList::Find(const String& s, int& index) const {
    auto it = std::lower_bound(items_.begin(), items_.end(), s,
                               [this](const Item& item, const String& v) { return CompareStrings(item.Text, v) < 0; });
    index = static_cast<int>(it - items_.begin());
    return it != items_.end() && CompareStrings(it->Text, s) == 0;
}

void TStringList::Sort() {
    CustomSort([](TStringList* list, int i, int j) {
        return list->CompareStrings(list->items_[i].Text, list->items_[j].Text);
    });
}

void TStringList::CustomSort(const TStringListSortCompare& compare) {
    if (!compare || GetCount() < 2) return;
    Changing();
    // The comparison sees indexes, so sort an index permutation and apply it afterwards.
    std::vector<int> order(items_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(this, a, b) < 0; });
    std::vector<Item> sorted;
    sorted.reserve(items_.size());
    // Items are moved only after the last comparison, so compare sees the lines in their old
    // places and one that throws leaves them intact. The lines c, a, b give the order 1, 2, 0 and
    // come out as a, b, c.
    for (int i : order) sorted.push_back(std::move(items_[i]));
    items_ = std::move(sorted);
    Changed();
}

void TStringList::SetSorted(bool value) {
    if (value == sorted_) return;
    // Sorts before the flag is set, so Find never works on unordered lines. Duplicates already in
    // the list stay, and switching off keeps the present order.
    if (value) Sort();
    sorted_ = value;
}

void TStringList::SetCaseSensitive(bool value) {
    if (value == caseSensitive_) return;
    caseSensitive_ = value;
    // The case rule decides the order, so a sorted list must be arranged anew before the next
    // Find.
    if (sorted_) Sort();
}

int TStringList::CompareStrings(const String& s1, const String& s2) const {
    if (caseSensitive_) return s1 < s2 ? -1 : (s1 == s2 ? 0 : 1);
    return CompareText(s1, s2);
}

void TStringList::Changing() {
    if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

void TStringList::Changed() {
    if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::SetUpdateState(bool updating) {
    // Called for the outermost bracket only, when the update count is zero, so these calls do
    // reach the event handlers.
    if (updating) Changing();
    else Changed();
}
