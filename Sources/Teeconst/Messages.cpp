#include "Sources/Teeconst.h"

// The texts exist (empty) before any start-up code of any unit runs: initialised first, since a
// String cannot be constinit with every compiler we build with.
[[gnu::init_priority(101)]] String TeeMsg_TeeExtension = "tee";

#define TEE_MSG(name, text) [[gnu::init_priority(101)]] String name;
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

constinit int StartUpCount = 0;

void FreeConstants() {
#define TEE_MSG(name, text) name.clear(); name.shrink_to_fit();
#include "Sources/Teeconst/Messages.def"
#undef TEE_MSG
}

// Runs the unit's start-up when the program loads and its shut-down when it ends.
struct UnitLifetime {
    UnitLifetime() { TeeconstStartUp(); }
    ~UnitLifetime() { TeeconstShutDown(); }
} Lifetime;

}  // namespace

void TeeconstStartUp() {
    if (StartUpCount++ == 0) TeeSetConstants();
}

void TeeconstShutDown() {
    if (StartUpCount == 0) return;
    if (--StartUpCount == 0) FreeConstants();
}
