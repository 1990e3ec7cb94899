// Unit start-up and shut-down: the default colour palette and the hand cursor.
#include "Sources/VezUdivo/Helpers.h"
#include "Sources/VezUdivo/Options.h"
#include "Sources/VezUdivo/StartUpInternal.h"
#include "platform/forms/Cursors.h"
#include "platform/forms/Forms.h"

std::vector<TColor> ColorPalette;

void SetDefaultColorPalette() {
    ColorPalette = {0x0000FF, 0x008000, 0x00FFFF, 0xFF0000, 0xFFFFFF, 0x808080, 0xFF00FF,
                    0x808000, 0x800000, 0x000080, 0x00FF00, 0x008080, 0x800080, 0xC0C0C0,
                    0xFFFF00, 0x000000, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0};
}

void SetDefaultColorPalette(const TColor* palette, int high) {
    if (!palette || high <= 0) {
        SetDefaultColorPalette();
        return;
    }
    ColorPalette.assign(palette, palette + high + 1);
}

namespace {

int StartUpCount = 0;
bool HandCursorSet = false;

void StartUp(bool withScreen) {
    if (StartUpCount++ == 0) SetDefaultColorPalette();
    if (withScreen) TeeEnsureHandCursor();
}

void ShutDown(bool withScreen) {
    if (StartUpCount <= 0 || --StartUpCount != 0) return;
    ColorPalette.clear();
    if (withScreen && HandCursorSet && Screen) Screen->SetCursors(crTeeHand, nullptr);
    HandCursorSet = false;
    ColorPalette.clear();
    if (withScreen) TeeFieldsSeparator.clear();
}

// At load and exit the screen object of the forms library may not be alive yet (or any
// more): the cursor is registered by the first panel or an explicit start-up instead.
struct UnitLifetime {
    UnitLifetime() { StartUp(false); }
    ~UnitLifetime() { ShutDown(false); }
} Lifetime;

}  // namespace

void TeeEnsureHandCursor() {
    if (HandCursorSet || StartUpCount == 0 || !Screen) return;
    Screen->SetCursors(crTeeHand, LoadCursorFromResource("TEE_CURSOR_HAND"));
    HandCursorSet = true;
}

void VezUdivoStartUp() { StartUp(true); }
void VezUdivoShutDown() { ShutDown(true); }
