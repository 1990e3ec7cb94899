// The metafile options form.
#include "Sources/TeeEmfOptions.h"

TEMFOptions::TEMFOptions(TComponent* owner) : TForm(owner) {
    SetClientWidth(152);
    SetClientHeight(75);
    CBEnhanced = new TCheckBox(this);
    CBEnhanced->SetParent(this);
    CBEnhanced->SetBounds(16, 16, 121, 17);
    CBEnhanced->SetCaption("&Enhanced");
    CBEnhanced->SetChecked(true);
}
