/*
 * Offers the sixteen standard colours in a drop-down list, with a swatch and a name for each
 * entry. The colour values live only in the native combo box's item data, so lookup by index and
 * selection by colour both read them back from there.
 */
#include <QComboBox>
#include <QPixmap>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/ExtCtrls.h"

namespace {
struct TNamedColor { const char* Name; TColor Color; };
// The platform's standard colours, in its order.
constexpr TNamedColor kStandard[] = {
    {"Black", clBlack}, {"Maroon", clMaroon}, {"Green", clGreen}, {"Olive", clOlive},
    {"Navy", clNavy}, {"Purple", clPurple}, {"Teal", clTeal}, {"Gray", clGray},
    {"Silver", clSilver}, {"Red", clRed}, {"Lime", clLime}, {"Yellow", clYellow},
    {"Blue", clBlue}, {"Fuchsia", clFuchsia}, {"Aqua", clAqua}, {"White", clWhite},
};

QComboBox* Native(const TColorBox* c) { return static_cast<QComboBox*>(c->Impl()->Widget); }
}  // namespace

TColorBox::TColorBox(TComponent* owner) : TCustomComboBox(owner) {
    SetStyle(csDropDownList);
    for (const auto& c : kStandard) AddColor(c.Name, c.Color);
    SetItemIndex(0);
}

void TColorBox::AddColor(const String& name, TColor c) {
    QPixmap swatch(16, 12);
    swatch.fill(ToQColor(c));
    // Stored as quint32 because Colors reads that same type back.
    Native(this)->addItem(QIcon(swatch), QStr(name), QVariant::fromValue<quint32>(c));
}

TColor TColorBox::Colors(int index) const {
    if (index < 0 || index >= Native(this)->count())
        throw EStringListError(Format("List index out of bounds (%d)", index));
    return Native(this)->itemData(index).value<quint32>();
}

TColor TColorBox::GetSelected() const {
    const int i = Native(this)->currentIndex();
    // No selection gives clBlack, the same answer as a selected Black.
    return i >= 0 ? Colors(i) : clBlack;
}

void TColorBox::SetSelected(TColor c) {
    for (int i = 0; i < Native(this)->count(); ++i)
        if (Colors(i) == c) {
            SetItemIndex(i);
            return;
        }
    // A colour not in the list clears the selection; among duplicates the first entry wins.
    SetItemIndex(-1);
}
