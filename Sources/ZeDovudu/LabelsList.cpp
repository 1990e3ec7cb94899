/*
 * Keeps labels in a list of owned String pointers, where a null entry stands for an empty label.
 * Reads outside the list also give an empty label, so the list need only reach its last written
 * one. Removed entries pass through Notify, which frees their strings.
 */
#include "Sources/ZeDovudu/Series.h"

namespace {
String AsciiUpper(const String& s) {
    String r = s;
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}
}  // namespace

TLabelsList::~TLabelsList() {
    // The base destructor could no longer reach this class's Notify, so the strings are freed
    // here.
    Clear();
}

void TLabelsList::Notify(void* ptr, TListNotification action) {
    if (action == lnDeleted) delete static_cast<String*>(ptr);
}

String TLabelsList::GetLabel(int index) const {
    if (index < 0 || index >= Count()) return {};
    auto* s = static_cast<String*>(TList::Get(index));
    return s ? *s : String();
}

void TLabelsList::SetLabel(int index, const String& s) {
    if (index < 0) return;
    if (index < Count()) {
        TList::Put(index, s.empty() ? nullptr : new String(s));
    } else if (!s.empty()) {
        // Pads up to index so that Add lands on it: with 2 labels and index 5, the count becomes 5
        // and the new label is the sixth.
        SetCount(index);
        TList::Add(new String(s));
    }
    if (FOwner) FOwner->Repaint();
}

void TLabelsList::InsertLabel(int index, const String& s) {
    if (index < 0) return;
    if (s.empty()) {
        // A null keeps later labels aligned; an empty list stays empty.
        if (Count() > 0 && index <= Count()) TList::Insert(index, nullptr);
        else if (Count() > 0) SetCount(index + 1);
        return;
    }
    if (index > Count()) SetCount(index);
    TList::Insert(index, new String(s));
}

void TLabelsList::DeleteLabel(int index) {
    if (index >= 0 && index < Count()) TList::Delete(index);
}

int TLabelsList::IndexOfLabel(const String& s, bool caseSensitive) const {
    const String wanted = caseSensitive ? s : AsciiUpper(s);
    for (int i = 0; i < Count(); ++i) {
        const String l = GetLabel(i);
        if ((caseSensitive ? l : AsciiUpper(l)) == wanted) return i;
    }
    return -1;
}

void TLabelsList::Assign(const TLabelsList* other) {
    Clear();
    for (int i = 0; i < other->Count(); ++i) InsertLabel(i, other->GetLabel(i));
}

void TLabelsList::Clear() {
    TList::Clear();
}
