// The anti-alias tool's editor.
#include <memory>
#include <optional>

#include "Sources/TeeAntiAlias.h"
#include "Sources/VezUdivo.h"
#include "Sources/ZuzAzuvaziEditor.h"
#include "platform/forms/PlaceControl.h"
#include "platform/graphics/Bitmap.h"

// Lets the user switch an anti-alias tool's smoothing and edit its filter list. The tool's address
// arrives in the form's Tag, which DoShow reads, so Tag must be set before the form is shown.
// While Tool is null, the check box and the filters button change nothing.
TAntiAliasEditor::TAntiAliasEditor(TComponent* owner) : TForm(owner) {
    SetClientWidth(185);
    SetClientHeight(83);
    CBAnti = PlaceControl<TCheckBox>(this, this, 16, 16, 153, 17, "&Anti-alias");
    CBAnti->SetChecked(true);
    CBAnti->OnClick = [this](TObject*) {
        if (Tool) Tool->SetAntiAlias(CBAnti->GetChecked());
    };
    Button1 = PlaceControl<TButton>(this, this, 16, 44, 75, 25, "&Filters...");
    Button1->OnClick = [this](TObject*) { EditFilters(); };
}

void TAntiAliasEditor::DoShow() {
    Tool = reinterpret_cast<TAntiAliasTool*>(static_cast<intptr_t>(Tag()));
    if (Tool) CBAnti->SetChecked(Tool->GetAntiAlias());
    TForm::DoShow();
}

void TAntiAliasEditor::EditFilters() {
    if (!Tool) return;
    TCustomAxisPanel* chart = Tool->ParentChart();
    bool changed = false;
    {
        std::optional<TAutoRepaintOff> repaintOff;
        if (chart) repaintOff.emplace(chart);
        // The filters are previewed over the chart as it looks without smoothing.
        std::unique_ptr<TBitmap> picture;
        const bool wasActive = Tool->GetActive();
        {
            // The guard puts the old active state back even when making the bitmap throws.
            const TScopeExit restore([&] { Tool->SetActive(wasActive); });
            Tool->SetActive(false);
            picture.reset(chart ? chart->TeeCreateBitmap() : new TBitmap);
        }
        // Automatic repaints are held off until the block ends, so the chart is drawn explicitly,
        // with the tool active again, before the filters editor opens.
        if (wasActive && chart) chart->Draw();
        changed = ShowFiltersEditor(this, picture.get(), Tool->GetFilters());
    }
    // After the chart repaints again, or the new filters would wait for another paint.
    if (changed) Tool->Repaint();
}
