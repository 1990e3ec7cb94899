#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/StdCtrls.h"

namespace {
TForm* ParentForm(TControl* c) {
    for (TControl* p = c; p; p = p->GetParent())
        if (auto* f = dynamic_cast<TForm*>(p)) return f;
    return nullptr;
}
}  // namespace

TButton::TButton(TComponent* owner) : TWinControl(owner, MakeControlImpl(new QPushButton, true)) {
    auto* b = static_cast<QPushButton*>(Impl()->Widget);
    b->setAutoDefault(false);
    SetBounds(0, 0, 75, 25);
    QObject::connect(b, &QPushButton::clicked, b, [this] {
        if (Impl() && Impl()->Control) RunHandler([this] { Click(); });
    });
}

void TButton::Click() {
    if (ModalResult != mrNone)
        if (TForm* f = ParentForm(this)) f->ModalResult = ModalResult;
    TWinControl::Click();
}

void TButton::TextChanged() { static_cast<QPushButton*>(Impl()->Widget)->setText(QStr(FText)); }
bool TButton::GetDefault() const { return static_cast<QPushButton*>(Impl()->Widget)->isDefault(); }
void TButton::SetDefault(bool v) { static_cast<QPushButton*>(Impl()->Widget)->setDefault(v); }

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner, MakeControlImpl(new QCheckBox, true)) {
    auto* b = static_cast<QCheckBox*>(Impl()->Widget);
    SetBounds(0, 0, 97, 17);
    QObject::connect(b, &QCheckBox::toggled, b, [this](bool on) {
        if (!Impl() || !Impl()->Control || FSyncing) return;
        FChecked = on;
        RunHandler([this] { Click(); });
    });
}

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
