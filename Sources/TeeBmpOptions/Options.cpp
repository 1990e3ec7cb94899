// The bitmap options form with its preview.
#include <memory>

#include "Sources/TeeBmpOptions.h"
#include "Sources/ZuzAzuvaziEditor.h"
#include "platform/forms/PlaceControl.h"

// Lets the user choose depth, monochrome and filters for a bitmap export and see the result. The
// controls themselves hold the settings: the format reads the combo box and check box when it
// renders, and a change to either renders again through RefreshPreview. Without Format or its
// panel, the preview and the filters button do nothing.
TBMPOptions::TBMPOptions(TComponent* owner) : TForm(owner) {
    SetClientWidth(202);
    SetClientHeight(216);

    Label1 = PlaceControl<TLabel>(this, this, 8, 12, 34, 13, "&Colors:");

    CBColors = new TComboBox(this);
    CBColors->SetParent(this);
    CBColors->SetStyle(csDropDownList);
    CBColors->SetBounds(56, 8, 137, 21);
    Label1->SetFocusControl(CBColors);
    // The order must match DepthOfItem in Format.cpp, which is indexed by the item chosen here.
    for (const char* item : {"Default", "2 (1 bit)", "16 (4 bit)", "256 (8 bit)", "32768 (15 bit)",
                             "65536 (16 bit)", "16M (24 bit)", "16M (32 bit)"})
        CBColors->Items().Add(item);
    CBColors->SetItemIndex(0);
    CBColors->OnChange = [this](TObject*) { RefreshPreview(); };

    CBMono = PlaceControl<TCheckBox>(this, this, 8, 38, 97, 17, "&Monochrome");
    CBMono->OnClick = [this](TObject*) {
        CBColors->SetEnabled(!CBMono->GetChecked());
        RefreshPreview();
    };

    Button1 = PlaceControl<TButton>(this, this, 112, 34, 81, 25, "&Filters...");
    Button1->OnClick = [this](TObject*) {
        if (!Format || !Format->Panel) return;
        // The editor gets the unfiltered picture together with the filter list it edits.
        std::unique_ptr<TBitmap> picture(Format->InternalGetBitmap());
        if (ShowFiltersEditor(this, picture.get(), Format->Filters())) RefreshPreview();
    };

    GroupBox1 = PlaceControl<TGroupBox>(this, this, 8, 66, 185, 142, "Preview:");

    ImageFiltered1 = PlaceControl<TImageFiltered>(GroupBox1, this, 8, 18, 169, 116);
    ImageFiltered1->SetStretch(true);
}

void TBMPOptions::DoShow() {
    // Each showing returns to Default, and this must precede the preview, which is rendered from
    // the selected item.
    CBColors->SetItemIndex(0);
    RefreshPreview();
    TForm::DoShow();
}

void TBMPOptions::RefreshPreview() {
    if (!Format || !Format->Panel) return;
    std::unique_ptr<TBitmap> bitmap(Format->Bitmap());
    ImageFiltered1->Picture()->SetGraphic(bitmap.get());
}
