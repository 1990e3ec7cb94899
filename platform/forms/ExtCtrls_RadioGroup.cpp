/*
 * Keeps a list of strings and a set of radio buttons in step, with FItemIndex recording the
 * checked one (-1 for none). A change to the list deletes and recreates the buttons and then
 * arranges them; a resize or a new column count only arranges them. A user's click on another
 * button and an assignment from the program both go through SetItemIndex, which updates the checks
 * and calls Click.
 */
#include <QGroupBox>
#include <QRadioButton>

#include <algorithm>

#include "platform/classes/Lists.h"
#include "platform/forms/ControlImpl.h"
#include "platform/forms/ExtCtrls.h"

namespace {
QGroupBox* Box(const TRadioGroup* g) { return static_cast<QGroupBox*>(g->Impl()->Widget); }

// A button's position in this list serves as its item index, which holds because Rebuild creates
// the buttons in item order.
QList<QRadioButton*> Buttons(const TRadioGroup* g) {
    return Box(g)->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
}
}  // namespace

TRadioGroup::TRadioGroup(TComponent* owner)
    : TWinControl(owner, MakeControlImpl(new QGroupBox, false)), FItems(std::make_unique<TStringList>()) {
    SetBounds(0, 0, 185, 105);
    FItems->OnChange = [this](TObject*) { Rebuild(); };
}

TRadioGroup::~TRadioGroup() { FItems->OnChange = nullptr; }

void TRadioGroup::TextChanged() { Box(this)->setTitle(QStr(FText)); }

void TRadioGroup::Resize() {
    TWinControl::Resize();
    ArrangeButtons();
}

void TRadioGroup::SetColumns(int v) {
    v = std::max(1, v);
    if (v == FColumns) return;
    FColumns = v;
    ArrangeButtons();
}

void TRadioGroup::Rebuild() {
    QGroupBox* box = Box(this);
    for (QRadioButton* b : Buttons(this)) delete b;
    for (int i = 0; i < FItems->Count(); ++i) {
        auto* b = new QRadioButton(QStr(FItems->Strings(i)), box);
        b->setAutoExclusive(false);  // the group keeps the one checked button itself
        b->setChecked(i == FItemIndex);
        b->show();
        // With b as the context the connection dies with the button, so a stale i cannot arrive
        // after a rebuild.
        QObject::connect(b, &QRadioButton::clicked, b, [this, i] {
            if (!Impl() || !Impl()->Control || FSyncing) return;
            RunHandler([this, i] { ClickItemAsUser(i); });
        });
    }
    // An index beyond the shortened list becomes -1 without a Click.
    if (FItemIndex >= FItems->Count()) FItemIndex = -1;
    ArrangeButtons();
}

void TRadioGroup::ArrangeButtons() {
    const QList<QRadioButton*> buttons = Buttons(this);
    const int count = static_cast<int>(buttons.size());
    if (count == 0) return;
    const int columns = std::min(FColumns, count);
    // Rounds up, and items run down a column first: 5 items in 2 columns make 3 rows, so item 4
    // lands in column 1, row 1.
    const int rows = (count + columns - 1) / columns;
    const int top = 18, left = 8;
    const int colWidth = std::max(1, (GetWidth() - 2 * left) / columns);
    const int rowHeight = std::max(1, (GetHeight() - top - 4) / rows);
    for (int i = 0; i < count; ++i)
        buttons[i]->setGeometry(left + (i / rows) * colWidth, top + (i % rows) * rowHeight, colWidth, std::min(rowHeight, 20));
}

void TRadioGroup::SetItemIndex(int v) {
    if (v < 0 || v >= FItems->Count()) v = -1;
    if (v == FItemIndex) return;
    FItemIndex = v;
    FSyncing = true;
    const QList<QRadioButton*> buttons = Buttons(this);
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) buttons[i]->setChecked(i == v);
    FSyncing = false;
    Click();
}

void TRadioGroup::ClickItemAsUser(int index) {
    if (index < 0 || index >= FItems->Count()) return;
    if (index == FItemIndex) {
        // A click on the checked button leaves it checked.
        FSyncing = true;
        Buttons(this)[index]->setChecked(true);
        FSyncing = false;
        return;
    }
    SetItemIndex(index);
}
