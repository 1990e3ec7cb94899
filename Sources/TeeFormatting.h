#pragma once
// The value format editor: a number or date-time format string split into choices and built
// back from them.

#include "Sources/ReZadozu.h"
#include "platform/forms/ComCtrls.h"
#include "platform/rtl/Units.h"

class TFormatEditor : public TForm {
    WT_CLASS(TFormatEditor, TForm)
public:
    explicit TFormatEditor(TComponent* owner);

    // The built format when closed with OK, else format as given.
    static String Change(TComponent* owner, const String& format, bool allowDates = true);

    // The format string of the choices as they stand.
    String TheFormat() const;
    // Adds text to the date (geographic) list unless listed.
    void AddDate(const String& text);
    void AddGeo(const String& text);

    String Format;  // the format being edited
    TRadioButton* RBInteger;
    TLabel* Label1;
    TEdit* Edit1;
    TUpDown* UpDown1;  // decimals
    TCheckBox* CBFixedDecimals;
    TLabel* Label2;
    TEdit* Edit2;
    TUpDown* UpDown2;  // integer digits always shown
    TCheckBox* CBThousands;
    TCheckBox* CBPercent;
    TCheckBox* CBCurrency;
    TRadioButton* RBDate;
    TComboFlat* CBDate;
    TRadioButton* RBGeo;
    TComboFlat* CBGeo;
    TRadioButton* RBCustom;
    TComboFlat* CBCustom;
    TButton* BOk;
    TButton* BCancel;

protected:
    void DoShow() override;

private:
    void RadioClick();
    void ReadFormat();
    // Checks button without its handler acting.
    void CheckQuietly(TRadioButton* button);
    bool FDate = false;
    bool FGeo = false;
    bool FChanging = false;
};

extern TUnit TeeFormattingUnit;
