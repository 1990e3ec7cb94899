// The PNG options form.
#include <algorithm>

#include "Sources/TeePNG.h"
#include "platform/forms/PlaceControl.h"

TTeePNGOptions::TTeePNGOptions(TComponent* owner) : TForm(owner) {
    SetClientWidth(208);
    SetClientHeight(79);

    Label1 = PlaceControl<TLabel>(this, this, 16, 20, 93, 13, "&Compression level:");

    Edit1 = PlaceControl<TEdit>(this, this, 120, 16, 33, 21);
    Label1->SetFocusControl(Edit1);
    Edit1->SetText("0");

    UpDown1 = PlaceControl<TUpDown>(this, this, 153, 16, 15, 21);
    UpDown1->SetMin(0);
    UpDown1->SetMax(9);
    UpDown1->SetAssociate(Edit1);

    Edit1->OnChange = [this](TObject*) {
        // Moving the arrows rewrites the associated edit, which calls this handler again; the flag
        // ends that inner call.
        if (FSyncing) return;
        // A typed level moves the arrows too, so that both always show what is used.
        int typed = 0;
        // Typing "12" moves the arrows to 9. Text that is no number leaves them where they were,
        // and the format gets that position.
        if (TryStrToInt(Trim(Edit1->GetText()), typed)) {
            FSyncing = true;
            UpDown1->SetPosition(std::clamp(typed, UpDown1->GetMin(), UpDown1->GetMax()));
            FSyncing = false;
        }
        if (Format) Format->Compression = UpDown1->GetPosition();
    };
    // Format is still null here, so this starting level reaches no export format.
    UpDown1->SetPosition(9);
}
