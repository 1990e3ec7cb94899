/*
 * Implements a combo box control on top of a QComboBox subclass that adds hooks for opening,
 * closing and painting. The items live in the native widget alone, and TComboItems reads and edits
 * them there. User actions arrive as Qt signals or hooks and go through RunHandler to Change,
 * CloseUp or OnDropDown; code that changes the text, index or items sets FSyncing around the
 * native calls so that they don't look like user input. In the owner-drawn style both the list
 * rows and the closed box are painted through NativeDrawItem.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/graphics/Bitmap.h"

namespace {
// Reports the closing of the list after the selection has been applied. The toolkit also
// asks to hide the list when the box is disabled or hidden, open or not; only a list that
// is on screen closes.
// An item drawn by the control on a picture of the item's size.
void DrawItemPicture(TCustomComboBox* box, QPainter* painter, const QRect& r, int index, TOwnerDrawState state) {
    // A rectangle without area has nothing to draw, and no bitmap is created for it.
    if (r.width() <= 0 || r.height() <= 0) return;
    TBitmap picture(r.width(), r.height());
    // The control draws in coordinates that start at 0, 0 and the result is then moved into place:
    // a row 100 wide and 16 high at y 32 is drawn as 0, 0, 100, 16 and lands at y 32.
    box->NativeDrawItem(index, *picture.Canvas(), Rect(0, 0, r.width(), r.height()), state);
    painter->drawImage(r.topLeft(), QImage(picture.Bits(), r.width(), r.height(), picture.RowStride(),
                                           QImage::Format_RGB32));
}

// Draws each list row through the control. It keeps a plain pointer to the box and is parented to
// the native widget.
class TOwnerDrawDelegate : public QStyledItemDelegate {
public:
    TOwnerDrawDelegate(TCustomComboBox* box, QObject* parent) : QStyledItemDelegate(parent), FBox(box) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        TOwnerDrawState state;
        if (option.state & QStyle::State_Selected) state.Include(odSelected);
        if (option.state & QStyle::State_HasFocus) state.Include(odFocused);
        if (!(option.state & QStyle::State_Enabled)) state.Include(odDisabled);
        DrawItemPicture(FBox, painter, option.rect, index.row(), state);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        // The height comes from the control, so SetItemHeight has to make the view lay its rows
        // out again before a new value shows.
        return QSize(option.rect.width(), FBox->GetItemHeight());
    }
private:
    TCustomComboBox* FBox;
};

class TNativeCombo : public QComboBox {
public:
    std::function<void()> OnHide;
    std::function<void()> OnShow;
    TCustomComboBox* Owner = nullptr;
    bool OwnerDraw = false;
    // Zero means that the list is as wide as the box.
    int DropDownWidth = 0;
    bool ListShown() const { return view()->window()->isVisible(); }
    void showPopup() override {
        // Runs before the list is measured and shown, so a handler can still fill or change the
        // items.
        if (OnShow) OnShow();
        // The list is never narrower than the box: with a box 145 wide, a DropDownWidth of 200
        // gives 200 and one of 100 gives 145.
        view()->setMinimumWidth(std::max(DropDownWidth, width()));
        QComboBox::showPopup();
    }
    void paintEvent(QPaintEvent*) override {
        if (Owner && Owner->NativePaintsOver()) {
            PaintWithOverlay(
                this, [this](QPainter& p) { PaintLook(p); }, [this](TCanvas& c) { Owner->NativePaintOver(c); });
            return;
        }
        QPainter painter(this);
        PaintLook(painter);
    }
    // The platform's box, with the current item drawn by the control when it draws its items.
    void PaintLook(QPainter& painter) {
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        style()->drawComplexControl(QStyle::CC_ComboBox, &opt, &painter, this);
        if (!OwnerDraw || !Owner) {
            style()->drawControl(QStyle::CE_ComboBoxLabel, &opt, &painter, this);
            return;
        }
        // Only the text field is handed to the control; the frame and arrow were already drawn by
        // the style. currentIndex() is -1 when nothing is selected, and NativeDrawItem then fills
        // the background only.
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
        TOwnerDrawState state{odComboBoxEdit};
        if (hasFocus()) state += TOwnerDrawState{odSelected, odFocused};
        if (!isEnabled()) state.Include(odDisabled);
        DrawItemPicture(Owner, &painter, field, currentIndex(), state);
    }
    void hidePopup() override {
        // Must be read before the base call, after which the list is no longer visible.
        const bool closing = ListShown();
        QComboBox::hidePopup();
        // Qt hides the list before it reports the picked item, so the zero timer lets Change run
        // ahead of CloseUp. With this as its context, the timer is dropped if the widget is
        // destroyed first.
        if (closing && OnHide) QTimer::singleShot(0, this, [this] { if (OnHide) OnHide(); });
    }
};

TNativeCombo* Native(const TCustomComboBox* c) { return static_cast<TNativeCombo*>(c->Impl()->Widget); }

// Accepts 0 to count - 1, so an empty list rejects every index.
void CheckIndex(int index, int count) {
    if (index < 0 || index >= count) throw EStringListError(Format("List index out of bounds (%d)", index));
}
}  // namespace

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TWinControl(owner, MakeControlImpl(new TNativeCombo, true)) {
    auto* cb = Native(this);
    cb->Owner = this;
    // Creates the line edit, which is null in a box that is not editable; the lineEdit() calls
    // below depend on it.
    cb->setEditable(true);
    // Otherwise Qt would add typed text to the items when Enter is pressed.
    cb->setInsertPolicy(QComboBox::NoInsert);
    SetWholeLengthLimit(cb->lineEdit(), 0);
    SetBounds(0, 0, 145, 21);
    InitFieldColor(clWindow);
    cb->OnHide = [this] { if (Impl() && Impl()->Control) RunHandler([this] { CloseUp(); }); };
    cb->OnShow = [this] {
        if (Impl() && Impl()->Control && OnDropDown) RunHandler([this] { OnDropDown(this); });
    };
    // Qt emits activated for a choice by the user, even of the item already current, and not for
    // setCurrentIndex.
    QObject::connect(cb, &QComboBox::activated, cb, [this](int) {
        if (Impl() && Impl()->Control && !FSyncing) RunHandler([this] { Change(); });
    });
    QObject::connect(cb->lineEdit(), &QLineEdit::textEdited, cb, [this](const QString&) {
        if (Impl() && Impl()->Control && !FSyncing) RunHandler([this] { Change(); });
    });
}

void TCustomComboBox::Change() {
    if (OnChange) OnChange(this);
}

void TCustomComboBox::CloseUp() {
    if (OnCloseUp) OnCloseUp(this);
}

// Typing doesn't update FText, so the text is read from the widget.
String TCustomComboBox::GetText() const { return StdStr(Native(this)->currentText()); }

// An editable box accepts text that matches no item, while a fixed list loses its selection, since
// findText then returns -1. Neither case calls Change.
void TCustomComboBox::TextChanged() {
    auto* cb = Native(this);
    FSyncing = true;
    if (cb->isEditable()) {
        const int i = cb->findText(QStr(FText), Qt::MatchExactly);
        if (i >= 0) cb->setCurrentIndex(i);
        cb->setEditText(QStr(FText));
    } else {
        cb->setCurrentIndex(cb->findText(QStr(FText), Qt::MatchExactly));
    }
    FSyncing = false;
}

// Typing leaves Qt's current index behind, so the index counts only if its text still matches.
// With items "one" and "two" and index 0, typing "two" gives 1 and typing "three" gives -1.
// Checking the current index first keeps the chosen one among items with equal text.
int TCustomComboBox::GetItemIndex() const {
    auto* cb = Native(this);
    const int i = cb->currentIndex();
    if (i >= 0 && cb->itemText(i) == cb->currentText()) return i;
    return cb->isEditable() ? cb->findText(cb->currentText(), Qt::MatchExactly) : i;
}

void TCustomComboBox::SetItemIndex(int v) {
    auto* cb = Native(this);
    FSyncing = true;
    // An index out of range clears the selection and the text instead of throwing.
    if (v < 0 || v >= cb->count()) {
        cb->setCurrentIndex(-1);
        if (cb->isEditable()) cb->setEditText(QString());
    } else {
        cb->setCurrentIndex(v);
        if (cb->isEditable()) cb->setEditText(cb->itemText(v));
    }
    // Copies the resulting text back so that FText agrees with the widget.
    FText = StdStr(cb->currentText());
    FSyncing = false;
}

void TCustomComboBox::SetStyle(TComboBoxStyle v) {
    FStyle = v;
    const bool editable = v == csDropDown || v == csSimple;
    auto* native = Native(this);
    // Has to come before the lineEdit() calls below, as it creates or removes the line edit.
    native->setEditable(editable);
    native->OwnerDraw = v == csOwnerDrawFixed;
    native->setItemDelegate(native->OwnerDraw ? new TOwnerDrawDelegate(this, native)
                                              : new QStyledItemDelegate(native));
    if (editable) {
        auto* cb = Native(this);
        cb->setInsertPolicy(QComboBox::NoInsert);
        SetWholeLengthLimit(cb->lineEdit(), 0);
        QObject::connect(cb->lineEdit(), &QLineEdit::textEdited, cb, [this](const QString&) {
            if (Impl() && Impl()->Control && !FSyncing) RunHandler([this] { Change(); });
        });
    }
}

int TCustomComboBox::GetDropDownWidth() const {
    const auto* cb = Native(this);
    return std::max(cb->DropDownWidth, cb->width());
}

void TCustomComboBox::SetDropDownWidth(int v) { Native(this)->DropDownWidth = std::max(0, v); }

void TCustomComboBox::SetItemHeight(int v) {
    // At least one pixel, so rows and the bitmap in DrawItemImage always have a height.
    FItemHeight = std::max(1, v);
    Native(this)->view()->doItemsLayout();
}

void TCustomComboBox::SetPaintsOver(bool v) {
    FPaintsOver = v;
    Native(this)->update();
}

// An OnDrawItem handler replaces the default drawing completely, background included. Without one,
// an index outside the items gets the background alone.
void TCustomComboBox::NativeDrawItem(int index, TCanvas& canvas, const TRect& rect, TOwnerDrawState state) {
    if (OnDrawItem) {
        OnDrawItem(this, index, &canvas, rect, state);
        return;
    }
    canvas.Brush()->SetColor(state.Contains(odSelected) ? clHighlight : clWindow);
    canvas.FillRect(rect);
    if (index >= 0 && index < FItems.Count()) canvas.TextOut(rect.Left + 2, rect.Top, FItems.Strings(index));
}

// Renders an item off screen through the same path as the list and passes the bitmap to the
// caller. The width is that of the open list.
std::unique_ptr<TBitmap> TCustomComboBox::DrawItemImage(int index, TOwnerDrawState state) {
    auto picture = std::make_unique<TBitmap>(GetDropDownWidth(), FItemHeight);
    NativeDrawItem(index, *picture->Canvas(), Rect(0, 0, picture->GetWidth(), FItemHeight), state);
    return picture;
}

int TCustomComboBox::GetDropDownCount() const { return Native(this)->maxVisibleItems(); }
void TCustomComboBox::SetDropDownCount(int v) { Native(this)->setMaxVisibleItems(v > 0 ? v : 1); }

void TCustomComboBox::SetDroppedDown(bool v) {
    if (v) Native(this)->showPopup();
    else Native(this)->hidePopup();
}

bool TCustomComboBox::GetDroppedDown() const { return Native(this)->ListShown(); }

// A bad index throws even while the list is closed; a good one then does nothing. With the list
// open, Return goes to the view, so Qt closes the list and reports the choice as for a real key
// press. CloseUp follows only once the event loop runs.
void TCustomComboBox::ChooseItemAsUser(int index) {
    auto* cb = Native(this);
    CheckIndex(index, cb->count());
    if (!cb->ListShown()) return;
    QAbstractItemView* list = cb->view();
    list->setCurrentIndex(cb->model()->index(index, cb->modelColumn(), cb->rootModelIndex()));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(list, &press);
}

int TComboItems::Count() const { return Native(FBox)->count(); }

String TComboItems::Strings(int index) const {
    CheckIndex(index, Count());
    return StdStr(Native(FBox)->itemText(index));
}

int TComboItems::Add(const String& s) { return AddObject(s, nullptr); }

int TComboItems::AddObject(const String& s, TObject* object) {
    const int index = Count();
    InsertObject(index, s, object);
    return index;
}

void TComboItems::Insert(int index, const String& s) { InsertObject(index, s, nullptr); }

// An index equal to Count() appends.
void TComboItems::InsertObject(int index, const String& s, TObject* object) {
    if (index < 0 || index > Count()) throw EStringListError(Format("List index out of bounds (%d)", index));
    auto* cb = Native(FBox);
    // Qt makes the first item put into an empty box current, which would overwrite what an
    // editable box shows.
    const QString keep = cb->currentText();
    FBox->FSyncing = true;
    // The pointer is stored as an integer in the item's data. Delete and Clear drop it without
    // deleting the object.
    cb->insertItem(index, QStr(s), QVariant::fromValue(reinterpret_cast<quintptr>(object)));
    if (cb->isEditable()) cb->setEditText(keep);
    FBox->FSyncing = false;
}

TObject* TComboItems::Objects(int index) const {
    CheckIndex(index, Count());
    return reinterpret_cast<TObject*>(Native(FBox)->itemData(index).value<quintptr>());
}

void TComboItems::Delete(int index) {
    CheckIndex(index, Count());
    auto* cb = Native(FBox);
    FBox->FSyncing = true;
    cb->removeItem(index);
    FBox->FSyncing = false;
}

void TComboItems::Clear() {
    FBox->FSyncing = true;
    Native(FBox)->clear();
    FBox->FSyncing = false;
}

int TComboItems::IndexOf(const String& s) const {
    auto* cb = Native(FBox);
    // Returns the first match. The comparison is SameText, not the exact Qt match used by
    // TextChanged, so the two searches need not agree.
    for (int i = 0; i < cb->count(); ++i)
        if (SameText(StdStr(cb->itemText(i)), s)) return i;
    return -1;
}
