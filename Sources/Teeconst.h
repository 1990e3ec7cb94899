#pragma once
// General texts of the chart library. Every user-visible text is a global variable read at the
// moment it is needed, so a translation can replace it at run time; the English set is
// assigned at unit start-up and restored by TeeSetEnglish (Teeproco.h).

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Units.h"

// The extension of native chart files. A constant in intent; the setters never reassign it,
// and the composed file messages take it as it is when TeeSetConstants runs.
extern String TeeMsg_TeeExtension;

#define TEE_MSG(name, text) extern String name;
#include "Sources/Teeconst/Messages.def"
#undef TEE_MSG

// The language a translation installed. 0 until one is set; TeeSetEnglish sets TeeEnglishLanguage.
using TTeeLanguage = int;
extern TTeeLanguage TeeLanguage;
extern const TTeeLanguage TeeEnglishLanguage;
// Where a translated caption puts its hot key, and whether texts may be upper-cased.
extern bool TeeLanguageHotKeyAtEnd;   // starts false
extern bool TeeLanguageCanUpper;      // starts true

// Assigns the English text to every variable above, in declaration order.
void TeeSetConstants();

// Its start-up fills the texts, its shut-down empties them.
extern TUnit TeeconstUnit;
