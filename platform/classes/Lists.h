#pragma once
// The platform's containers: TList of untyped pointers and the string lists TStrings and
// TStringList (a text with an optional object per line).

#include <functional>
#include <vector>

#include "platform/classes/Persistent.h"

class TStream;

enum TListNotification { lnAdded, lnExtracted, lnDeleted };
using TListSortCompare = std::function<int(void* item1, void* item2)>;

// Indexes are range-checked: EListError "List index out of bounds (%d)". Items are not owned;
// a descendant that owns them overrides Notify and frees on lnDeleted. Free (through
// BeforeDestruction) clears the list while the descendant still exists; a descendant destroyed
// with a bare delete must call Clear in its own destructor.
class TList : public TObject {
    WT_CLASS(TList, TObject)
public:
    TList() = default;
    ~TList() override = default;
    void BeforeDestruction() override;

    int Add(void* item);
    void Insert(int index, void* item);
    void Delete(int index);
    int Remove(void* item);      // index the item had, or -1
    void* Extract(void* item);   // removes without lnDeleted (lnExtracted); null when absent
    void Clear();
    int IndexOf(void* item) const;

    int Count() const { return static_cast<int>(items_.size()); }
    void SetCount(int count);    // grows with nulls, shrinks through Delete
    int Capacity() const { return static_cast<int>(items_.capacity()); }
    void SetCapacity(int capacity);
    void* Get(int index) const;
    void Put(int index, void* item);
    void* Items(int index) const { return Get(index); }
    void* First() const { return Get(0); }
    void* Last() const { return Get(Count() - 1); }

    void Exchange(int index1, int index2);
    void Move(int curIndex, int newIndex);
    void Pack();  // drops the null items
    void Sort(const TListSortCompare& compare);

    std::vector<void*>::const_iterator begin() const { return items_.begin(); }
    std::vector<void*>::const_iterator end() const { return items_.end(); }

protected:
    // Called after an item (never null) entered or left the list.
    virtual void Notify(void* /*ptr*/, TListNotification /*action*/) {}
    [[noreturn]] static void Error(const char* format, int64_t data);

private:
    void checkIndex(int index) const;
    std::vector<void*> items_;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

// Text as lines with an object per line. Lines are compared without regard to ASCII case unless
// a list says otherwise; names and values are "name=value" lines.
class TStrings : public TPersistent {
    WT_CLASS(TStrings, TPersistent)
public:
    // What a concrete list provides.
    virtual int GetCount() const = 0;
    virtual String Get(int index) const = 0;
    virtual void Put(int index, const String& s);
    virtual TObject* GetObject(int /*index*/) const { return nullptr; }
    virtual void PutObject(int /*index*/, TObject* /*object*/) {}
    virtual void Insert(int index, const String& s) = 0;
    virtual void InsertObject(int index, const String& s, TObject* object);
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    virtual int Add(const String& s);
    virtual int AddObject(const String& s, TObject* object);
    virtual int IndexOf(const String& s) const;
    virtual void Exchange(int index1, int index2);
    void Move(int curIndex, int newIndex);
    void Append(const String& s) { Add(s); }
    void AddStrings(TStrings* strings);

    int Count() const { return GetCount(); }
    String Strings(int index) const { return Get(index); }
    void SetStrings(int index, const String& s) { Put(index, s); }
    TObject* Objects(int index) const { return GetObject(index); }
    void SetObjects(int index, TObject* object) { PutObject(index, object); }
    int IndexOfObject(TObject* object) const;

    int IndexOfName(const String& name) const;
    String Names(int index) const;           // text before the first '=', empty without one
    String ValueFromIndex(int index) const;  // text after the first '='
    String Values(const String& name) const;
    // An empty value removes the line.
    void SetValues(const String& name, const String& value);

    // Every line followed by CR LF. Setting splits at CR LF, LF or CR.
    virtual String GetText() const;
    virtual void SetText(const String& text);
    String Text() const { return GetText(); }
    // Lines separated by ','; a line holding a blank, a comma, a quote or a control character is
    // quoted with '"'. Setting also splits at blanks outside quotes.
    String GetCommaText() const;
    void SetCommaText(const String& text);
    String CommaText() const { return GetCommaText(); }

    // Changes inside the bracket send one notice at its end (see TStringList).
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }

    bool Equals(TStrings* strings) const;  // same lines, case-sensitive
    void Assign(TPersistent* source) override;
    void DefineProperties(TFiler* filer) override;  // "Strings", a list of texts

    void LoadFromStream(TStream* stream);  // from the position to the end; a UTF-8 mark is skipped
    void SaveToStream(TStream* stream) const;
    void LoadFromFile(const String& fileName);        // EFOpenError
    void SaveToFile(const String& fileName) const;    // atomically; EFCreateError

protected:
    virtual void SetUpdateState(bool /*updating*/) {}
    virtual int CompareStrings(const String& s1, const String& s2) const { return CompareText(s1, s2); }
    [[noreturn]] static void Error(const char* format, int64_t data);  // EStringListError
    void checkIndex(int index, int count) const;

private:
    int updateCount_ = 0;
};

class TStringList;
using TStringListSortCompare = std::function<int(TStringList* list, int index1, int index2)>;

// Objects are not owned. OnChanging runs before and OnChange after every change, once per
// outermost BeginUpdate/EndUpdate bracket inside one.
class TStringList : public TStrings {
    WT_CLASS(TStringList, TStrings)
public:
    TStringList() = default;
    ~TStringList() override = default;

    int GetCount() const override { return static_cast<int>(items_.size()); }
    String Get(int index) const override;
    void Put(int index, const String& s) override;        // EStringListError on a sorted list
    TObject* GetObject(int index) const override;
    void PutObject(int index, TObject* object) override;
    int Add(const String& s) override;
    int AddObject(const String& s, TObject* object) override;
    void Insert(int index, const String& s) override;     // EStringListError on a sorted list
    void InsertObject(int index, const String& s, TObject* object) override;
    void Delete(int index) override;
    void Clear() override;
    void Exchange(int index1, int index2) override;
    int IndexOf(const String& s) const override;

    // Binary search of a sorted list: true and the first equal line's index, or false and
    // the index where s would go.
    bool Find(const String& s, int& index) const;
    void Sort();
    void CustomSort(const TStringListSortCompare& compare);

    bool Sorted() const { return sorted_; }
    void SetSorted(bool value);
    // Adding a line a sorted list holds already: dupIgnore keeps the list, dupError raises
    // EStringListError "String list does not allow duplicates", dupAccept adds it.
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates value) { duplicates_ = value; }
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool value);

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    virtual void Changed();
    virtual void Changing();
    void SetUpdateState(bool updating) override;
    int CompareStrings(const String& s1, const String& s2) const override;

private:
    struct Item {
        String Text;
        TObject* Object = nullptr;
    };
    void insertItem(int index, const String& s, TObject* object);

    std::vector<Item> items_;
    bool sorted_ = false;
    TDuplicates duplicates_ = dupIgnore;
    bool caseSensitive_ = false;
};
