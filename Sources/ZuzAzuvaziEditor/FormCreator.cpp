// Controls made for a filter's published properties.
#include <algorithm>
#include <cctype>

#include "Sources/ZuzAzuvaziEditor.h"
#include "platform/forms/PlaceControl.h"

String TeeEnumCaption(const String& identifier) {
    // Digits and underscores count as capitals here, since upper-casing leaves them unchanged;
    // they too end the prefix and get a blank before them.
    auto unchanged = [](char c) { return std::toupper(static_cast<unsigned char>(c)) == static_cast<unsigned char>(c); };
    size_t start = 0;
    while (start < identifier.size() && !unchanged(identifier[start])) ++start;
    String s = identifier.substr(start);
    if (s.empty()) return identifier;
    // The last character is not examined, so a capital at the very end stays attached: "psABC"
    // becomes "A BC". The index is advanced past each inserted blank so that the same letter is
    // not met again.
    for (size_t i = 1; i + 1 < s.size(); ++i)
        if (unchanged(s[i])) s.insert(i++, 1, ' ');
    return s;
}

// Items owns the new item, and the pointer returned stays valid until Items is cleared.
TFormItem* TFormCreator::AddItem(const String& propName, TNotifyEvent event) {
    auto* item = new TFormItem;
    item->PropName = propName;
    item->Event = std::move(event);
    Items.Add(item);
    return item;
}

// Creates the control at NextTop and stores its item in the tag, where ItemOf finds it again.
// NextTop is not advanced here; each Add method does so once its row is complete.
template <class C> C* TFormCreator::Place(const String& propName, int left, int width, int height, TNotifyEvent event) {
    auto* c = PlaceControl<C>(Parent, Parent, left, NextTop, width, height);
    c->SetTag(reinterpret_cast<intptr_t>(AddItem(propName, std::move(event))));
    return c;
}

void TFormCreator::AddCheckBox(const String& propName, const String& caption, TNotifyEvent onChange) {
    auto* box = Place<TCheckBox>(propName, 4, 75, 16, std::move(onChange));
    box->SetCaption(caption);
    // The value is set before OnClick is assigned, so showing the property does not count as a
    // change. The other Add methods keep the same order.
    box->SetChecked(GetPropInfo(Filter, propName)->GetOrd(Filter) != 0);
    box->OnClick = [this, box](TObject*) { ChangeProp(box, box->GetChecked() ? 1 : 0); };
    NextTop += box->GetHeight() + 2;
}

TScrollBar* TFormCreator::AddScroll(const String& propName, int min, int max) {
    auto* bar = Place<TScrollBar>(propName, 4, Parent->ClientWidth() - 8, 16);
    bar->SetParams(static_cast<int>(GetPropInfo(Filter, propName)->GetOrd(Filter)), min, max);
    bar->OnChange = [this, bar](TObject*) { ChangeProp(bar, bar->GetPosition()); };
    NextTop += bar->GetHeight() + 6;
    return bar;
}

void TFormCreator::SetScrollRange(TScrollBar* bar, int min, int max) {
    // The earlier value is restored, not simply set to false, because a filter may call this while
    // its controls are still being built. A position of 80 in a new range of 0 to 50 becomes 50.
    const bool creating = Creating;
    Creating = true;
    bar->SetParams(std::max(min, std::min(bar->GetPosition(), max)), min, max);
    Creating = creating;
}

void TFormCreator::AddCombo(const String& propName) {
    auto* combo = Place<TComboFlat>(propName, 4, Parent->ClientWidth() - 8, 16);
    const TPropInfo* info = GetPropInfo(Filter, propName);
    if (info->Enum)
        for (const String& name : info->Enum->Names) combo->Add(TeeEnumCaption(name));
    // The property's ordinal serves directly as the line index, so the names must be listed in
    // ordinal order from 0.
    combo->SetItemIndex(static_cast<int>(info->GetOrd(Filter)));
    combo->OnChange = [this, combo](TObject*) { ChangeProp(combo, combo->GetItemIndex()); };
    NextTop += combo->GetHeight() + 6;
}

void TFormCreator::AddColor(const String& propName, const String& caption) {
    auto* button = Place<TButtonColor>(propName, 4, 75, 25);
    button->SetCaption(caption);
    button->LinkProperty(Filter, propName);
    // The button writes the colour itself.
    button->OnClick = [this, button](TObject*) { Changed(button); };
    NextTop += button->GetHeight() + 6;
}

void TFormCreator::AddInteger(const String& propName, const String& caption, int min, int max) {
    auto* label = PlaceControl<TLabel>(Parent, Parent, 4, NextTop + 4, 36, 13);
    String text = caption.empty() ? propName : caption;
    // A caption without an access key gets its first letter as one, which leads to the edit
    // through the label's focus control.
    if (text.find('&') == String::npos) text = "&" + text;
    label->SetCaption(text);
    auto* edit = Place<TEdit>(propName, 44, Parent->ClientWidth() - 68, 16);
    label->SetFocusControl(edit);
    auto* upDown = PlaceControl<TUpDown>(Parent, Parent, edit->GetLeft() + edit->GetWidth(), NextTop, 15, 16);
    upDown->SetMin(min);
    upDown->SetMax(max);
    upDown->SetAssociate(edit);
    upDown->SetPosition(static_cast<int>(GetPropInfo(Filter, propName)->GetOrd(Filter)));
    // The up-down needs no handler: its arrows change the associated edit's text, and this event
    // writes the property.
    edit->OnChange = [this, edit](TObject*) { ChangeProp(edit, edit->GetText()); };
    NextTop += edit->GetHeight() + 6;
}

void TFormCreator::ChangeProp(TControl* sender, int64_t value) {
    if (Creating || !Filter) return;
    GetPropInfo(Filter, ItemOf(sender)->PropName)->SetOrd(Filter, value);
    Changed(sender);
}

void TFormCreator::ChangeProp(TControl* sender, const String& value) {
    int number = 0;
    // Text that is no whole number (an edit being cleared to type anew) writes nothing.
    if (!TryStrToInt(value, number)) return;
    ChangeProp(sender, number);
}

// The item's own handler runs before the general one, so whatever it adjusts is already in place
// when OnChange computes the preview. Creating is tested again because the colour button comes
// here without passing through ChangeProp.
void TFormCreator::Changed(TControl* sender) {
    if (Creating) return;
    if (TFormItem* item = ItemOf(sender); item && item->Event) item->Event(sender);
    if (OnChange) OnChange(Filter);
}
