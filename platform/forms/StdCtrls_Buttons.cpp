/*
 * Puts Qt button widgets and a group box behind the form library's control classes. A constructor
 * creates the native widget, hands it to the base class and sets default bounds; the clickable
 * controls also connect a Qt signal that reaches Click through RunHandler, provided
 * Impl()->Control is set. The check box and radio button hold their state twice, in FChecked and
 * in the widget, and FSyncing keeps a write made by code from coming back as a user action.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QRadioButton>
#include <QToolButton>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/graphics/Bitmap.h"

namespace {
// The search starts at c itself, so a form passed in is its own result; a control that sits on no
// form gives null.
TForm* ParentForm(TControl* c) {
    for (TControl* p = c; p; p = p->GetParent())
        if (auto* f = dynamic_cast<TForm*>(p)) return f;
    return nullptr;
}
// Paints the platform's button, then what the control draws over it.
class TNativeButton : public QPushButton {
public:
    TButton* Owner = nullptr;
protected:
    void paintEvent(QPaintEvent* e) override {
        // Owner stays null until the TButton constructor body runs, so a paint before that falls
        // back to Qt's own drawing.
        if (!Owner || !Owner->NativePaintsOver()) return QPushButton::paintEvent(e);
        PaintWithOverlay(
            this,
            [this](QPainter& p) {
                QStyleOptionButton option;
                initStyleOption(&option);
                style()->drawControl(QStyle::CE_PushButton, &option, &p, this);
            },
            [this](TCanvas& c) { Owner->NativePaintOver(c); });
    }
};
}  // namespace

TButton::TButton(TComponent* owner) : TWinControl(owner, MakeControlImpl(new TNativeButton, true)) {
    static_cast<TNativeButton*>(Impl()->Widget)->Owner = this;
    auto* b = static_cast<QPushButton*>(Impl()->Widget);
    // Inside a dialog Qt would otherwise let a focused button take over Enter; here only
    // SetDefault decides that.
    b->setAutoDefault(false);
    SetBounds(0, 0, 75, 25);
    QObject::connect(b, &QPushButton::clicked, b, [this] {
        if (Impl() && Impl()->Control) RunHandler([this] { Click(); });
    });
}

void TButton::Click() {
    // The form gets the result before the base Click runs, so code called from there already sees
    // it and can still replace it.
    if (ModalResult != mrNone)
        if (TForm* f = ParentForm(this)) f->ModalResult = ModalResult;
    TWinControl::Click();
}

void TButton::TextChanged() { static_cast<QPushButton*>(Impl()->Widget)->setText(QStr(FText)); }
void TButton::SetPaintsOver(bool v) {
    FPaintsOver = v;
    Impl()->Widget->update();
}

bool TButton::GetDefault() const { return static_cast<QPushButton*>(Impl()->Widget)->isDefault(); }
void TButton::SetDefault(bool v) { static_cast<QPushButton*>(Impl()->Widget)->setDefault(v); }

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner, MakeControlImpl(new QCheckBox, true)) {
    auto* b = static_cast<QCheckBox*>(Impl()->Widget);
    SetBounds(0, 0, 97, 17);
    // Qt emits toggled for user clicks and for setChecked alike, so FSyncing is what tells them
    // apart. FChecked is updated before Click so that a handler reads the new state.
    QObject::connect(b, &QCheckBox::toggled, b, [this](bool on) {
        if (!Impl() || !Impl()->Control || FSyncing) return;
        FChecked = on;
        RunHandler([this] { Click(); });
    });
}

// A real change raises Click exactly once: going from false to true sets FChecked, the toggled
// signal is swallowed by FSyncing, and the call at the end does the notifying. Setting the current
// value again does nothing.
void TCheckBox::SetChecked(bool v) {
    if (v == FChecked) return;
    FChecked = v;
    FSyncing = true;
    static_cast<QCheckBox*>(Impl()->Widget)->setChecked(v);
    FSyncing = false;
    Click();
}

void TCheckBox::Click() { TWinControl::Click(); }

void TCheckBox::TextChanged() { static_cast<QCheckBox*>(Impl()->Widget)->setText(QStr(FText)); }

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner, MakeControlImpl(new QGroupBox, false)) {
    SetBounds(0, 0, 185, 105);
}

void TGroupBox::TextChanged() { static_cast<QGroupBox*>(Impl()->Widget)->setTitle(QStr(FText)); }

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner, MakeControlImpl(new QRadioButton, true)) {
    auto* b = static_cast<QRadioButton*>(Impl()->Widget);
    b->setAutoExclusive(false);  // the siblings are unchecked here, whatever their native parent
    SetBounds(0, 0, 113, 17);
    // With auto-exclusive off, Qt unchecks a checked radio button when it is clicked. Apply(true,
    // true) checks it again, so a user can't clear the button by clicking it.
    QObject::connect(b, &QRadioButton::clicked, b, [this] {
        if (!Impl() || !Impl()->Control || FSyncing) return;
        RunHandler([this] { Apply(true, true); });
    });
}

void TRadioButton::SetChecked(bool v) { Apply(v, false); }

// The widget is written first, even when FChecked already equals v, because a click may have
// flipped it. A click on an unchecked button clears the siblings and raises Click; a click on a
// checked one passes the early return through byUser but leaves changed false, so no Click
// follows.
void TRadioButton::Apply(bool v, bool byUser) {
    FSyncing = true;
    static_cast<QRadioButton*>(Impl()->Widget)->setChecked(v);
    FSyncing = false;
    if (v == FChecked && !byUser) return;
    const bool changed = v != FChecked;
    FChecked = v;
    if (!v) return;
    // Only direct children of the same parent form a group. A sibling's SetChecked(false) returns
    // before this loop, so there is no recursion and the unchecked sibling raises no Click.
    if (TWinControl* parent = GetParent())
        for (int i = 0; i < parent->ControlCount(); ++i)
            if (auto* other = dynamic_cast<TRadioButton*>(parent->Controls(i)); other && other != this)
                other->SetChecked(false);
    // Comes last so that handlers find the siblings already cleared.
    if (changed) Click();
}

void TRadioButton::TextChanged() { static_cast<QRadioButton*>(Impl()->Widget)->setText(QStr(FText)); }

TSpeedButton::TSpeedButton(TComponent* owner)
    : TWinControl(owner, MakeControlImpl(new QToolButton, true)), FGlyph(std::make_unique<TBitmap>()) {
    auto* b = static_cast<QToolButton*>(Impl()->Widget);
    b->setAutoRaise(true);
    // Clicking the button leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    SetBounds(0, 0, 23, 22);
    QObject::connect(b, &QToolButton::clicked, b, [this] {
        if (Impl() && Impl()->Control) RunHandler([this] { Click(); });
    });
}

TSpeedButton::~TSpeedButton() = default;

// The bitmap is copied into FGlyph, so the button doesn't keep v. Null or an empty bitmap removes
// the icon and leaves a fresh empty FGlyph, never a null one.
void TSpeedButton::SetGlyph(TBitmap* v) {
    auto* b = static_cast<QToolButton*>(Impl()->Widget);
    if (!v || v->GetEmpty()) {
        FGlyph = std::make_unique<TBitmap>();
        b->setIcon(QIcon());
        return;
    }
    FGlyph->Assign(v);
    const QImage img(FGlyph->Bits(), FGlyph->GetWidth(), FGlyph->GetHeight(), FGlyph->RowStride(),
                     QImage::Format_RGB32);
    QPixmap pixmap = QPixmap::fromImage(img);
    // The bottom left pixel names the transparent colour: for a 16 by 16 glyph it is read at (0,
    // 15), and every pixel of that colour is masked out.
    const QColor key = img.pixelColor(0, img.height() - 1);
    pixmap.setMask(pixmap.createMaskFromColor(key, Qt::MaskInColor));
    b->setIcon(QIcon(pixmap));
    // Without this Qt would fit the icon to the style's default size.
    b->setIconSize(pixmap.size());
}

void TSpeedButton::SetFlat(bool v) {
    FFlat = v;
    static_cast<QToolButton*>(Impl()->Widget)->setAutoRaise(v);
}

void TSpeedButton::TextChanged() { static_cast<QToolButton*>(Impl()->Widget)->setText(QStr(FText)); }
