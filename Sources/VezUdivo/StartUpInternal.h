#pragma once
// Registers the hand cursor once the unit has started and the screen exists.
void TeeEnsureHandCursor();
