/*
 * Implements a list box and a check list box over QListWidget. The lines are stored only in the
 * native list, and TListBoxStrings gives access to them as a TStrings. A mouse click reaches
 * Click, and a changed check reaches OnClickCheck, both through RunHandler. FSyncing is shared by
 * the strings object and the boxes: it is set around native changes made by code so that the
 * signal handlers ignore them.
 */
#include <QListWidget>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/StdCtrls.h"

namespace {
QListWidget* Native(const TCustomListBox* b) { return static_cast<QListWidget*>(b->Impl()->Widget); }

constexpr int ObjectRole = Qt::UserRole;

TObject* ObjectOf(const QListWidgetItem* item) {
    // A line without a stored object reads as 0 and so gives null.
    return reinterpret_cast<TObject*>(item->data(ObjectRole).value<quintptr>());
}
}  // namespace

// The box's lines, kept by the native list itself so that each line's selection and check
// travel with it.
class TListBoxStrings : public TStrings {
    WT_CLASS(TListBoxStrings, TStrings)
public:
    explicit TListBoxStrings(TCustomListBox* box) : FBox(box) {}
    int GetCount() const override { return Native(FBox)->count(); }
    String Get(int index) const override {
        checkIndex(index, GetCount());
        return StdStr(Native(FBox)->item(index)->text());
    }
    void Put(int index, const String& s) override {
        checkIndex(index, GetCount());
        Native(FBox)->item(index)->setText(QStr(s));
    }
    TObject* GetObject(int index) const override {
        checkIndex(index, GetCount());
        return ObjectOf(Native(FBox)->item(index));
    }
    void PutObject(int index, TObject* object) override {
        checkIndex(index, GetCount());
        Native(FBox)->item(index)->setData(ObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
    }
    // In a sorted box the line goes before the first one that compares greater, so equal lines
    // keep their order of arrival: adding "b" to a, b, b, c gives index 3. Otherwise it goes to
    // the end.
    int AddObject(const String& s, TObject* object) override {
        int index = GetCount();
        if (FBox->FSorted)
            for (int i = 0; i < GetCount(); ++i)
                if (CompareText(s, Get(i)) < 0) {
                    index = i;
                    break;
                }
        InsertObject(index, s, object);
        return index;
    }
    int Add(const String& s) override { return AddObject(s, nullptr); }
    void Insert(int index, const String& s) override { InsertObject(index, s, nullptr); }
    // The given index is used as it is, even in a sorted box; only AddObject looks for the sorted
    // place. An index equal to the count appends.
    void InsertObject(int index, const String& s, TObject* object) override {
        if (index < 0 || index > GetCount()) Error("List index out of bounds (%d)", index);
        auto* item = new QListWidgetItem(QStr(s));
        item->setData(ObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
        FBox->FSyncing = true;
        // The list owns the item from here on. Its object was set beforehand, while no list was
        // there to signal the change.
        Native(FBox)->insertItem(index, item);
        FBox->FSyncing = false;
        // Called once the line is in the list, because TCheckListBox looks it up by index to give
        // it a check box.
        FBox->ItemInserted(index);
    }
    void Delete(int index) override {
        checkIndex(index, GetCount());
        FBox->FSyncing = true;
        // takeItem passes ownership to the caller, so the item is deleted here; the attached
        // object is not.
        delete Native(FBox)->takeItem(index);
        FBox->FSyncing = false;
    }
    void Clear() override {
        FBox->FSyncing = true;
        Native(FBox)->clear();
        FBox->FSyncing = false;
    }
    void Exchange(int index1, int index2) override {
        checkIndex(index1, GetCount());
        checkIndex(index2, GetCount());
        if (index1 == index2) return;
        // The order matters for the indexes below. To exchange 1 and 3 in A B C D, taking D and
        // then B leaves A C; inserting D at 1 and B at 3 gives A D C B. Whole items move, so their
        // objects and check states go along.
        if (index1 > index2) std::swap(index1, index2);
        QListWidget* list = Native(FBox);
        FBox->FSyncing = true;
        QListWidgetItem* second = list->takeItem(index2);
        QListWidgetItem* first = list->takeItem(index1);
        list->insertItem(index1, second);
        list->insertItem(index2, first);
        FBox->FSyncing = false;
    }

private:
    TCustomListBox* FBox;
};

TCustomListBox::TCustomListBox(TComponent* owner)
    : TWinControl(owner, MakeControlImpl(new QListWidget, true)), FItems(std::make_unique<TListBoxStrings>(this)) {
    SetBounds(0, 0, 121, 97);
    InitFieldColor(clWindow);
    QListWidget* list = Native(this);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    QObject::connect(list, &QListWidget::itemClicked, list, [this](QListWidgetItem*) {
        if (Impl() && Impl()->Control && !FSyncing) RunHandler([this] { Click(); });
    });
}

TCustomListBox::~TCustomListBox() = default;

TStrings* TCustomListBox::Items() const { return FItems.get(); }

// Turning sorting on reorders the present lines; turning it off leaves them as they are.
void TCustomListBox::SetSorted(bool v) {
    if (v == FSorted) return;
    FSorted = v;
    if (v) {
        FSyncing = true;
        Native(this)->sortItems();
        FSyncing = false;
    }
}

void TCustomListBox::SetMultiSelect(bool v) {
    FMultiSelect = v;
    Native(this)->setSelectionMode(v ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

int TCustomListBox::GetItemIndex() const { return Native(this)->currentRow(); }

void TCustomListBox::SetItemIndex(int v) {
    QListWidget* list = Native(this);
    FSyncing = true;
    if (v < 0 || v >= list->count()) {
        // Qt keeps the selection and the current row apart, so both are cleared.
        list->clearSelection();
        list->setCurrentRow(-1);
    } else {
        // Drops every other selected line, also in a box with multiple selection.
        list->setCurrentRow(v, QItemSelectionModel::ClearAndSelect);
    }
    FSyncing = false;
}

bool TCustomListBox::Selected(int index) const {
    // item() returns null for an index out of range, which serves as the range check.
    QListWidgetItem* item = Native(this)->item(index);
    if (!item) throw EListError(Format("List index out of bounds (%d)", index));
    return item->isSelected();
}

void TCustomListBox::SetSelected(int index, bool v) {
    QListWidgetItem* item = Native(this)->item(index);
    if (!item) throw EListError(Format("List index out of bounds (%d)", index));
    FSyncing = true;
    item->setSelected(v);
    FSyncing = false;
}

int TCustomListBox::SelCount() const { return static_cast<int>(Native(this)->selectedItems().size()); }

// setCurrentRow emits no itemClicked, so Click is called directly. In a box with multiple
// selection the line is toggled and the others stay selected; otherwise it becomes the only one.
void TCustomListBox::ClickItemAsUser(int index) {
    QListWidget* list = Native(this);
    if (index < 0 || index >= list->count()) throw EListError(Format("List index out of bounds (%d)", index));
    list->setCurrentRow(index, FMultiSelect ? QItemSelectionModel::Toggle : QItemSelectionModel::ClearAndSelect);
    Click();
}

// --- check list ----------------------------------------------------------------------------

TCheckListBox::TCheckListBox(TComponent* owner) : TCustomListBox(owner) {
    QListWidget* list = Native(this);
    QObject::connect(list, &QListWidget::itemChanged, list, [this](QListWidgetItem* item) {
        if (!Impl() || !Impl()->Control || FSyncing) return;
        // The row is looked up before the handler starts, so only an index is passed on.
        const int row = Native(this)->row(item);
        RunHandler([this, row] {
            // Makes the changed line current first, so that OnClickCheck can find it through the
            // item index.
            SetItemIndex(row);
            if (OnClickCheck) OnClickCheck(this);
        });
    });
}

// Qt shows a check box only for an item that has a check state, so it is set explicitly, to
// unchecked. The line is already in the list and would signal the change, hence FSyncing.
void TCheckListBox::ItemInserted(int index) {
    QListWidgetItem* item = Native(this)->item(index);
    FSyncing = true;
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    FSyncing = false;
}

bool TCheckListBox::Checked(int index) const {
    QListWidgetItem* item = Native(this)->item(index);
    if (!item) throw EListError(Format("List index out of bounds (%d)", index));
    return item->checkState() == Qt::Checked;
}

// Sets the check silently, without moving the current line or calling OnClickCheck.
void TCheckListBox::SetChecked(int index, bool v) {
    QListWidgetItem* item = Native(this)->item(index);
    if (!item) throw EListError(Format("List index out of bounds (%d)", index));
    FSyncing = true;
    item->setCheckState(v ? Qt::Checked : Qt::Unchecked);
    FSyncing = false;
}

void TCheckListBox::ToggleCheckAsUser(int index) {
    QListWidgetItem* item = Native(this)->item(index);
    if (!item) throw EListError(Format("List index out of bounds (%d)", index));
    // FSyncing is left alone on purpose of the signal: itemChanged reaches the handler from the
    // constructor, which selects the line and calls OnClickCheck, as a click on the check box
    // would.
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}
