// Applying the named palettes and listing their names.
#include "Sources/Chart/Palettes.h"

#include <iterator>

#include "Sources/Chart/CustomChart.h"
#include "Sources/Teeconst.h"

namespace {

struct PaletteEntry {
    // Borrowed from a palette array with static lifetime; nobody frees it.
    const TColor* Colors;
    int Count;
};

// The count comes from the array's type, so a palette that grows or shrinks needs no change here.
template <size_t N> constexpr PaletteEntry Entry(const TColor (&colours)[N]) { return {colours, int(N)}; }

}  // namespace

const TColor* TColorPalettes::PaletteColors(int index, int& count) {
    // A row's position is its palette index and must stay in step with the order of the names in
    // ColorPalettes. Row 0 stands for the default colours.
    static const PaletteEntry table[] = {
        {nullptr, 0},          Entry(ExcelPalette),     Entry(VictorianPalette), Entry(PastelsPalette),
        Entry(SolidPalette),   Entry(ClassicPalette),   Entry(WebPalette),       Entry(ModernPalette),
        Entry(RainbowPalette), Entry(WindowsXPPalette), Entry(MacOSPalette),     Entry(WindowsVistaPalette),
        Entry(GrayScalePalette), Entry(OperaPalette),   Entry(WarmPalette),      Entry(CoolPalette),
    };
    if (index < 1 || index >= int(std::size(table))) {
        count = 0;
        return nullptr;
    }
    count = table[index].Count;
    return table[index].Colors;
}

void TColorPalettes::AddTo(TStrings* items, bool addDefault) {
    if (!items) return;
    // Added before the list is checked, so the default line appears even while ColorPalettes is
    // null.
    if (addDefault) items->Add(TeeMsg_Default);
    if (!ColorPalettes) return;
    for (int i = 0; i < ColorPalettes->Count(); ++i)
        items->AddObject(ColorPalettes->Get(i), reinterpret_cast<TObject*>(static_cast<intptr_t>(i)));
}

void TColorPalettes::ApplyPalette(TCustomAxisPanel* panel, const TColor* colours, int high) {
    if (!panel) return;
    // The end is inclusive: 8 colours come with high 7, and the range runs to colours + 8.
    if (colours && high >= 0) panel->ColorPalette.assign(colours, colours + high + 1);
    else panel->ColorPalette.clear();
    panel->ColorPaletteChanged();
}

void TColorPalettes::ApplyPalette(TCustomAxisPanel* panel, int index) {
    if (!panel) return;
    int count = 0;
    const TColor* colours = PaletteColors(index, count);
    // An index without a palette gives null and count 0, so high becomes -1 and the other overload
    // clears the panel's palette.
    ApplyPalette(panel, colours, count - 1);
    if (auto* chart = dynamic_cast<TCustomChart*>(panel)) chart->FColorPaletteIndex = index;
    panel->Invalidate();
}
