// The unit's start-up and shut-down: the default colour palette and the hand cursor.
#include "Sources/VezUdivo/Helpers.h"
#include "Sources/VezUdivo/Options.h"
#include "Sources/VezUdivo/StartUpInternal.h"
#include "platform/forms/Cursors.h"
#include "platform/forms/Forms.h"

constinit std::vector<TColor> ColorPalette;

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

bool HandCursorSet = false;

void ShutDown() {
    ColorPalette.clear();
    if (HandCursorSet && Screen) Screen->SetCursors(crTeeHand, nullptr);
    HandCursorSet = false;
    TeeFieldsSeparator.clear();
}

}  // namespace

// While the program loads, the screen object of the forms library may not be made yet, and a
// cursor needs the window toolkit: the first panel registers the hand cursor instead.
constinit TUnit VezUdivoUnit("VezUdivo", [] { SetDefaultColorPalette(); }, &ShutDown);

void TeeEnsureHandCursor() {
    if (HandCursorSet || !VezUdivoUnit.Started() || !Screen) return;
    Screen->SetCursors(crTeeHand, LoadCursorFromResource("TEE_CURSOR_HAND"));
    HandCursorSet = true;
}
