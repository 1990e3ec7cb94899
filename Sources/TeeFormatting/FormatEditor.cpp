// The value format editor.
#include <algorithm>
#include <memory>

#include "Sources/TeeFormatting.h"
#include "Sources/TeePenDlg.h"
#include "Sources/VezUdivo.h"
#include "platform/forms/PlaceControl.h"

namespace {
bool Lists(TComboFlat* combo, const String& text) { return combo->Items().IndexOf(text) >= 0; }

// FormatFloat's grammar, whatever the locale shows: the locale's separators come in only when
// a number is formatted.
constexpr char kThousands = ',';
constexpr char kDecimal = '.';

// The currency as it stands in a format: quoted where FormatFloat would read part of it as
// a placeholder, separator or section ("kr." would otherwise carry a decimal point).
String CurrencyInFormat(const String& currency) {
    // "$" goes in bare. "kr." is caught by its point and gets double quotes, and a currency that
    // itself holds a double quote gets single ones.
    if (currency.find_first_of("0#.,;%'\"Ee") == String::npos) return currency;
    return currency.find('"') == String::npos ? "\"" + currency + "\"" : "'" + currency + "'";
}

// Removes the first occurrence of part; true when there was one (never for an empty part).
bool RemoveFirst(String& s, const String& part) {
    // find() locates an empty string at position 0, so without this test an empty currency would
    // count as found and tick the currency box.
    if (part.empty()) return false;
    const size_t at = s.find(part);
    if (at == String::npos) return false;
    s.erase(at, part.size());
    return true;
}
}  // namespace

TFormatEditor::TFormatEditor(TComponent* owner) : TForm(owner) {
    SetCaption("Numeric Format");
    SetClientWidth(274);
    SetClientHeight(269);
    SetPosition(poScreenCenter);
    RBInteger = PlaceControl<TRadioButton>(this, this, 8, 8, 113, 17, "&Number");
    Label1 = PlaceControl<TLabel>(this, this, 24, 34, 48, 13, "D&ecimals:");
    Edit1 = PlaceControl<TEdit>(this, this, 80, 30, 33, 21);
    UpDown1 = PlaceControl<TUpDown>(this, this, 113, 30, 15, 21);
    UpDown1->SetMax(20);
    UpDown1->SetAssociate(Edit1);
    CBFixedDecimals = PlaceControl<TCheckBox>(this, this, 136, 32, 97, 17, "F&ixed");
    Label2 = PlaceControl<TLabel>(this, this, 24, 60, 30, 13, "&Fixed:");
    Edit2 = PlaceControl<TEdit>(this, this, 80, 56, 33, 21);
    UpDown2 = PlaceControl<TUpDown>(this, this, 113, 56, 15, 21);
    UpDown2->SetMax(20);
    UpDown2->SetAssociate(Edit2);
    CBThousands = PlaceControl<TCheckBox>(this, this, 24, 84, 97, 17, "&Thousands");
    CBPercent = PlaceControl<TCheckBox>(this, this, 136, 84, 97, 17, "&Percent");
    CBCurrency = PlaceControl<TCheckBox>(this, this, 24, 104, 97, 17, "C&urrency");
    RBDate = PlaceControl<TRadioButton>(this, this, 8, 132, 89, 17, "&Date Time:");
    CBDate = PlaceControl<TComboFlat>(this, this, 104, 130, 160, 21);
    RBGeo = PlaceControl<TRadioButton>(this, this, 8, 162, 89, 17, "&Geographic:");
    CBGeo = PlaceControl<TComboFlat>(this, this, 104, 160, 160, 21);
    RBCustom = PlaceControl<TRadioButton>(this, this, 8, 192, 89, 17, "&Custom:");
    CBCustom = PlaceControl<TComboFlat>(this, this, 104, 190, 160, 21);
    BOk = PlaceControl<TButton>(this, this, 104, 234, 75, 25, "OK");
    BOk->ModalResult = mrOk;
    BOk->SetDefault(true);
    BCancel = PlaceControl<TButton>(this, this, 189, 234, 75, 25, "Cancel");
    BCancel->ModalResult = mrCancel;
    BCancel->SetCancel(true);
    Label1->SetFocusControl(Edit1);
    Label2->SetFocusControl(Edit2);
    for (TComboFlat* c : {CBDate, CBGeo, CBCustom}) {
        c->SetStyle(csDropDown);
        c->SetEnabled(false);
        // Capturing c by value gives each handler its own combo after the loop variable is gone.
        // Typing or picking keeps Format equal to the text of the combo last changed.
        c->OnChange = [this, c](TObject*) { Format = c->GetText(); };
    }
    for (const char* f : {"mm-yyyy", "mm-dd-yy", "dd-mm-yyyy", "mmm", "ddd", "MM"}) CBDate->Add(f);
    // The locale's formats go through AddDate because they may equal one of the fixed entries
    // above.
    AddDate(FormatSettings().ShortDateFormat);
    AddDate(FormatSettings().ShortTimeFormat);

    for (TRadioButton* r : {RBDate, RBGeo, RBCustom}) r->OnClick = [this](TObject*) { RadioClick(); };
    RBInteger->OnClick = [this](TObject*) {
        // The other three are cleared first, because RadioClick takes one that is still checked as
        // the choice and unchecks RBInteger again.
        if (RBInteger->GetChecked())
            for (TRadioButton* r : {RBDate, RBGeo, RBCustom}) r->SetChecked(false);
        RadioClick();
    };
    CBThousands->OnClick = [this](TObject*) { RadioClick(); };
    CBCurrency->OnClick = [this](TObject*) { RadioClick(); };
    CBPercent->OnClick = [this](TObject*) {
        // Percent excludes thousands and currency. Both are cleared as well as disabled, because
        // TheFormat reads their checks without asking whether the boxes are enabled.
        const bool percent = CBPercent->GetChecked();
        CBThousands->SetEnabled(!percent);
        CBCurrency->SetEnabled(!percent);
        if (percent) {
            CBThousands->SetChecked(false);
            CBCurrency->SetChecked(false);
        }
    };
}

void TFormatEditor::AddDate(const String& text) {
    if (!Lists(CBDate, text)) CBDate->Add(text);
}

void TFormatEditor::AddGeo(const String& text) {
    if (!Lists(CBGeo, text)) CBGeo->Add(text);
}

// While FChanging is set RadioClick returns at once, so a check made by ReadFormat neither alters
// FDate and FGeo nor fills a combo or moves the focus. The flag is not a counter: a nested call
// would clear it too early.
void TFormatEditor::CheckQuietly(TRadioButton* button) {
    FChanging = true;
    button->SetChecked(true);
    FChanging = false;
}

// Brings the flags, the enabled combos and the focus in line with the radio buttons. TheFormat
// depends on this, since it recognises the custom choice by CBCustom being enabled and not by its
// radio button.
void TFormatEditor::RadioClick() {
    if (FChanging) return;
    FDate = RBDate->GetChecked();
    FGeo = RBGeo->GetChecked();
    if (RBDate->GetChecked() || RBGeo->GetChecked() || RBCustom->GetChecked()) {
        // Unchecking RBInteger may run its click handler, which ends in this method again; the
        // flag stops that inner call.
        FChanging = true;
        RBInteger->SetChecked(false);
        FChanging = false;
    }
    CBDate->SetEnabled(RBDate->GetChecked());
    CBGeo->SetEnabled(RBGeo->GetChecked());
    CBCustom->SetEnabled(RBCustom->GetChecked());
    if (RBDate->GetChecked()) {
        // An empty date box gets the locale's short date, so that choosing dates yields a usable
        // format at once.
        if (CBDate->GetText().empty()) CBDate->SetText(FormatSettings().ShortDateFormat);
        if (CBDate->CanFocus()) CBDate->SetFocus();
    } else if (RBGeo->GetChecked()) {
        if (CBGeo->GetText().empty() && CBGeo->Items().Count() > 0) CBGeo->SetText(CBGeo->Items().Strings(0));
        if (CBGeo->CanFocus()) CBGeo->SetFocus();
    } else {
        // Reached for the number and the custom choice alike: percent is available for a number
        // and locked while the custom text rules.
        CBPercent->SetEnabled(!CBCustom->GetEnabled());
        if (CBCustom->GetEnabled() && CBCustom->CanFocus()) CBCustom->SetFocus();
    }
}

// Builds a number format from left to right: currency, integer digits, decimals, percent. With
// currency "$", thousands, one fixed digit and two fixed decimals the result is "$#,##0.00". The
// custom text takes precedence over the other choices, and with nothing chosen the result is
// empty.
String TFormatEditor::TheFormat() const {
    if (CBCustom->GetEnabled()) return CBCustom->GetText();
    if (RBInteger->GetChecked()) {
        const int fixed = UpDown2->GetPosition(), decimals = UpDown1->GetPosition();
        const String thousands(1, kThousands);
        String f = CBCurrency->GetChecked() ? CurrencyInFormat(FormatSettings().CurrencyString) : String();
        if (fixed == 0) f += CBThousands->GetChecked() ? "#,###" : "#";
        else if (CBThousands->GetChecked()) {
            // Five fixed digits give "00" + "," + "000", that is "00,000". Up to three are padded
            // with '#' to a full group: two give "#,#00" and three give "#,000".
            if (fixed > 3) f += String(static_cast<size_t>(fixed - 3), '0') + thousands + "000";
            else f += "#" + thousands + String(static_cast<size_t>(3 - fixed), '#') + String(static_cast<size_t>(fixed), '0');
        } else {
            f += String(static_cast<size_t>(fixed), '0');
        }
        // Two decimals add ".00" when fixed and ".##" otherwise; zero decimals add no point at
        // all.
        if (decimals > 0)
            f += String(1, kDecimal) +
                 String(static_cast<size_t>(decimals), CBFixedDecimals->GetChecked() ? '0' : '#');
        if (CBPercent->GetChecked()) f += "%";
        return f;
    }
    if (RBDate->GetChecked()) return CBDate->GetText();
    if (RBGeo->GetChecked()) return CBGeo->GetText();
    return String();
}

// The lists must be filled before ReadFormat runs, because it recognises a geographic format by
// finding it in CBGeo.
void TFormatEditor::DoShow() {
    AddGeo("ddd\xC2\xB0 mm' ss\".zzz");
    CBGeo->Add("ddd mm' ss\".zzz");
    CBGeo->Add("ddd deg mm' ss\".zzz");
    CBGeo->Add("ddd mm' ss\".zzz");
    for (const char* g : {"ddd mm ss.zzz", "ddd mm ss", "ddd mm", "ddd\xC2\xB0", "ddd"}) CBGeo->Add(g);
    for (const char* c : {"#.#", "0.0%"}) CBCustom->Add(c);
    ReadFormat();
    TeeTranslateControl(this);
    TForm::DoShow();
}

// Sorts Format into one of the four choices. Dates and geographic formats are known by their flag
// or by being listed. Otherwise the percent, currency, thousands and decimal parts are taken off
// one by one, and what remains must be plain digit placeholders to count as a number; anything
// else becomes custom text.
void TFormatEditor::ReadFormat() {
    auto choose = [this](TComboFlat* combo, TRadioButton* radio) {
        // The combo is enabled by hand because CheckQuietly keeps RadioClick from doing it. An
        // unlisted format is added, so that the list offers it again after the user has tried
        // another entry.
        combo->SetEnabled(true);
        if (!Lists(combo, Format)) combo->Add(Format);
        combo->SetText(Format);
        CheckQuietly(radio);
    };
    if (FDate || Lists(CBDate, Format)) {
        // With dates not allowed the radio button is hidden and the format falls through to the
        // later tests, so "dd-mm-yyyy" ends up as custom text.
        if (RBDate->GetVisible()) {
            choose(CBDate, RBDate);
            return;
        }
    }
    if (FGeo || Lists(CBGeo, Format)) {
        choose(CBGeo, RBGeo);
        return;
    }
    const String& currency = FormatSettings().CurrencyString;
    // The parts are removed from a copy, because the custom choice below needs Format whole.
    String f = Format;
    // Percent comes first: currency and thousands are ticked below only if their boxes are
    // enabled, and that is what the percent handler controls.
    CBPercent->SetChecked(f.find('%') != String::npos);
    RemoveFirst(f, "%");
    // The quoted spelling is tried first. Removing a bare "kr." from its quoted form would leave
    // the two quotes behind and turn a number format into a custom one.
    const bool hasCurrency = RemoveFirst(f, CurrencyInFormat(currency)) || RemoveFirst(f, currency);
    CBCurrency->SetChecked(hasCurrency && CBCurrency->GetEnabled());
    CBThousands->SetChecked(RemoveFirst(f, String(1, kThousands)) && CBThousands->GetEnabled());
    // "#,##0.00" arrives here as "###0.00": two placeholders follow the point, so decimals become
    // 2, and the first of them is '0', so they are fixed. Erasing the point with its digits leaves
    // "###0".
    if (const size_t at = f.find(kDecimal); at != String::npos) {
        CheckQuietly(RBInteger);
        size_t n = 0;
        while (at + 1 + n < f.size() && (f[at + 1 + n] == '#' || f[at + 1 + n] == '0')) ++n;
        UpDown1->SetPosition(static_cast<int>(n));
        CBFixedDecimals->SetChecked(n > 0 && f[at + 1] == '0');
        f.erase(at, n + 1);
    }
    // Text left over, such as a literal or a second section, makes the format custom. An empty
    // remainder passes as a number without fixed digits.
    if (f.find_first_not_of("#0") != String::npos) {
        choose(CBCustom, RBCustom);
        return;
    }
    CheckQuietly(RBInteger);
    // Each '0' left is one digit always shown, so "###0" gives 1 and TheFormat can build "#,##0"
    // again.
    UpDown2->SetPosition(static_cast<int>(std::count(f.begin(), f.end(), '0')));
}

String TFormatEditor::Change(TComponent* owner, const String& format, bool allowDates) {
    std::unique_ptr<TFormatEditor> editor(new TFormatEditor(owner));
    editor->AfterConstruction();
    // Format and the visibility of the date controls have to be set before the form is shown,
    // because ReadFormat uses both from DoShow.
    editor->Format = format;
    editor->RBDate->SetVisible(allowDates);
    editor->CBDate->SetVisible(allowDates);
    return editor->ShowModal() == mrOk ? editor->TheFormat() : format;
}

constinit TUnit TeeFormattingUnit("TeeFormatting", [] { RegisterClass(TFormatEditor::StaticClass()); },
                                  [] { UnRegisterClass(TFormatEditor::StaticClass()); });
