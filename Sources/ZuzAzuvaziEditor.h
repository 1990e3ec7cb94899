#pragma once
// The filters editor: a picture's ordered filter list edited with a live preview, each
// filter's controls built by the filter itself through a form creator.

#include <vector>

#include "Sources/ReZadozu.h"
#include "Sources/TeePenDlg.h"
#include "Sources/ZuzAzuvazi.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Menus.h"

// A created control's binding: the property it writes and the filter's own handler.
class TFormItem : public TObject {
    WT_CLASS(TFormItem, TObject)
public:
    String PropName;
    TNotifyEvent Event;
};

// Owns its items.
class TFormItems : public TList {
    WT_CLASS(TFormItems, TList)
public:
    ~TFormItems() override { Clear(); }
    TFormItem* Get(int index) const { return static_cast<TFormItem*>(TList::Get(index)); }
protected:
    void Notify(void* item, TListNotification action) override {
        if (action == lnDeleted) delete static_cast<TFormItem*>(item);
    }
};

class TFormCreator : public TComponent, public IFormCreator {
    WT_CLASS(TFormCreator, TComponent)
public:
    explicit TFormCreator(TComponent* owner) : TComponent(owner) {}

    TWinControl* Parent = nullptr;   // receives the controls
    TNotifyEvent OnChange;           // after every property change, with the filter
    bool Creating = false;           // while a filter builds its controls: nothing is written
    int NextTop = 8;
    TTeeFilter* Filter = nullptr;
    TFormItems Items;

    void AddCheckBox(const String& propName, const String& caption, TNotifyEvent onChange) override;
    void AddColor(const String& propName, const String& caption) override;
    void AddCombo(const String& propName) override;
    void AddInteger(const String& propName, const String& caption, int min, int max) override;
    TScrollBar* AddScroll(const String& propName, int min, int max) override;
    // Keeps the position within the new range; the property is not written.
    void SetScrollRange(TScrollBar* bar, int min, int max) override;

    TFormItem* AddItem(const String& propName, TNotifyEvent event);
    // Writes value to the property the sender's item names, then tells the item's handler and
    // the change event; nothing while Creating.
    void ChangeProp(TControl* sender, int64_t value);
    void ChangeProp(TControl* sender, const String& value);

private:
    TFormItem* ItemOf(TControl* c) const { return reinterpret_cast<TFormItem*>(static_cast<intptr_t>(c->Tag())); }
    void Changed(TControl* sender);
    template <class C> C* Place(const String& propName, int left, int width, int height, TNotifyEvent event = {});
};

// "fsMyStyle" gives "My Style": the lower-case prefix dropped, a blank before each inner
// capital; an identifier with nothing left is kept.
String TeeEnumCaption(const String& identifier);

class TFiltersEditor : public TForm {
    WT_CLASS(TFiltersEditor, TForm)
public:
    explicit TFiltersEditor(TComponent* owner);
    ~TFiltersEditor() override;

    TFilterItems* FilterList = nullptr;  // edited in place
    TGraphic* Graphic = nullptr;         // previewed

    TSpeedButton* BAdd;
    TSpeedButton* BDelete;
    TSpeedButton* BMoveUp;
    TSpeedButton* BMoveDown;
    TCheckListBox* Filters;
    TSplitter* Splitter1;
    TPageControl* PageProps;
    TTabSheet* Properties;
    TTabSheet* TabRegion;
    TEdit* ELeft;
    TEdit* ETop;
    TEdit* EWidth;
    TEdit* EHeight;
    TUpDown* UDLeft;
    TUpDown* UDTop;
    TUpDown* UDWidth;
    TUpDown* UDHeight;
    TPageControl* PagePreview;
    TImage* Image;
    TCheckBox* CBPreview;
    TCheckBox* CBScaled;
    TButton* BOk;
    TPopupMenu* MenuFilters;
    TTimer* Timer1;
    TFormCreator* Creator;
    // Previews made so far (for tests of when the preview is recomputed).
    int Previews = 0;

    TTeeFilter* Selected() const;
    // Adds a filter of the menu item's class and selects it.
    void AddFilter(TClass filterClass);
    void FiltersClick();
    void Preview();

protected:
    void DoShow() override;

private:
    void UpdateButtons();
    void Move(int delta);
    void Delete();
    std::unique_ptr<TBitmap> FPreview;
    bool FChanging = true;
};

// Modal; true when closed with OK. The list is changed in place, whatever the result.
bool ShowFiltersEditor(TComponent* owner, TGraphic* graphic, TFilterItems* filters);
// The same for a picture's own filters; the picture is repainted after OK.
bool ShowFiltersEditor(TComponent* owner, TTeePicture* picture);

extern TUnit ZuzAzuvaziEditorUnit;
