#pragma once
// Texts of the extended series types, functions, tools and of the chart's command panel.
// A few keys also exist in Teeconst with a text of their own; this unit's copies live in
// namespace Teeproco (Teeproco::TeeMsg_Edit) and code of this unit's area uses those.

#include "Sources/Teeconst.h"

#define TEE_MSG(name, text) extern String name;
#define TEE_MSG_OWN(name, text)
#include "Sources/Teeproco/Messages.def"
#undef TEE_MSG_OWN
#undef TEE_MSG

namespace Teeproco {
#define TEE_MSG(name, text)
#define TEE_MSG_OWN(name, text) extern String name;
#include "Sources/Teeproco/Messages.def"
#undef TEE_MSG_OWN
#undef TEE_MSG
}  // namespace Teeproco

// Restores the English texts of both catalogue units and the language switches.
void TeeSetEnglish();

// Its start-up fills this unit's texts, its shut-down empties them.
extern TUnit TeeprocoUnit;
