// The metafile options form.
#include "Sources/TeeEmfOptions.h"
#include "platform/forms/PlaceControl.h"

// Holds the enhanced-or-plain choice, ticked at first to match what GetEnhanced answers without a
// form.
TEMFOptions::TEMFOptions(TComponent* owner) : TForm(owner) {
    SetClientWidth(152);
    SetClientHeight(75);
    CBEnhanced = PlaceControl<TCheckBox>(this, this, 16, 16, 121, 17, "&Enhanced");
    CBEnhanced->SetChecked(true);
}
