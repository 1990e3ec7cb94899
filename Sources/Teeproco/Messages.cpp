#include "Sources/Teeproco.h"

// Constructed before any start-up code runs, as the general texts are (Teeconst/Messages.cpp).
#define TEE_MSG(name, text) [[gnu::init_priority(101)]] String name;
#define TEE_MSG_OWN(name, text)
#include "Sources/Teeproco/Messages.def"
#undef TEE_MSG_OWN
#undef TEE_MSG

namespace Teeproco {
#define TEE_MSG(name, text)
#define TEE_MSG_OWN(name, text) [[gnu::init_priority(101)]] String name;
#include "Sources/Teeproco/Messages.def"
#undef TEE_MSG_OWN
#undef TEE_MSG
}  // namespace Teeproco

namespace {

constinit int StartUpCount = 0;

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

struct UnitLifetime {
    UnitLifetime() { TeeprocoStartUp(); }
    ~UnitLifetime() { TeeprocoShutDown(); }
} Lifetime;

}  // namespace

void TeeSetEnglish() {
    TeeLanguage = TeeEnglishLanguage;
    TeeSetConstants();
    TeeProCoSetTexts();
    TeeLanguageHotKeyAtEnd = false;
    TeeLanguageCanUpper = true;
}

void TeeprocoStartUp() {
    if (StartUpCount++ == 0) TeeProCoSetTexts();
}

void TeeprocoShutDown() {
    if (StartUpCount == 0) return;
    if (--StartUpCount == 0) FreeTexts();
}
