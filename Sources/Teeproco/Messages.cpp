/*
 * Holds this area's texts, built from one table that is included again to define, assign and clear
 * them. An entry is either TEE_MSG, a global variable, or TEE_MSG_OWN, one in namespace Teeproco,
 * so each inclusion must define both macros, one of them empty where unwanted. TeeSetEnglish
 * reuses the start-up assignments and so overwrites translated texts.
 */
#include "Sources/Teeproco.h"

#define TEE_MSG(name, text) [[gnu::init_priority(UnitStatePriority)]] String name;
#define TEE_MSG_OWN(name, text)
#include "Sources/Teeproco/Messages.def"
#undef TEE_MSG_OWN
#undef TEE_MSG

namespace Teeproco {
#define TEE_MSG(name, text)
#define TEE_MSG_OWN(name, text) [[gnu::init_priority(UnitStatePriority)]] String name;
#include "Sources/Teeproco/Messages.def"
#undef TEE_MSG_OWN
#undef TEE_MSG
}  // namespace Teeproco

namespace {

// One assignment per variable, in the order of the table.
void TeeProCoSetTexts() {
#define TEE_MSG(name, text) name = text;
#define TEE_MSG_OWN(name, text) Teeproco::name = text;
#include "Sources/Teeproco/Messages.def"
#undef TEE_MSG_OWN
#undef TEE_MSG
}

void FreeTexts() {
#define TEE_MSG(name, text) name.clear(); name.shrink_to_fit();
#define TEE_MSG_OWN(name, text) Teeproco::name.clear(); Teeproco::name.shrink_to_fit();
#include "Sources/Teeproco/Messages.def"
#undef TEE_MSG_OWN
#undef TEE_MSG
}

}  // namespace

constinit TUnit TeeprocoUnit("Teeproco", &TeeProCoSetTexts, &FreeTexts);

void TeeSetEnglish() {
    TeeLanguage = TeeEnglishLanguage;
    TeeSetConstants();
    TeeProCoSetTexts();
    TeeLanguageHotKeyAtEnd = false;
    TeeLanguageCanUpper = true;
}
