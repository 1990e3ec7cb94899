/*
 * Holds the general texts and fills them with English. One table is included three times under
 * different TEE_MSG macros, to define, assign and empty the variables, and the unit at the end
 * runs the last two at start-up and shut-down.
 */
#include "Sources/Teeconst.h"

// Made before any unit starts: the texts exist (empty) when the start-up fills them.
[[gnu::init_priority(UnitStatePriority)]] String TeeMsg_TeeExtension = "tee";

#define TEE_MSG(name, text) [[gnu::init_priority(UnitStatePriority)]] String name;
#include "Sources/Teeconst/Messages.def"
#undef TEE_MSG

constinit TTeeLanguage TeeLanguage = 0;
const TTeeLanguage TeeEnglishLanguage = 0x0409;
constinit bool TeeLanguageHotKeyAtEnd = false;
constinit bool TeeLanguageCanUpper = true;

void TeeSetConstants() {
#define TEE_MSG(name, text) name = text;
#include "Sources/Teeconst/Messages.def"
#undef TEE_MSG
}

namespace {

void FreeConstants() {
#define TEE_MSG(name, text) name.clear(); name.shrink_to_fit();
#include "Sources/Teeconst/Messages.def"
#undef TEE_MSG
}

}  // namespace

constinit TUnit TeeconstUnit("Teeconst", &TeeSetConstants, &FreeConstants);
