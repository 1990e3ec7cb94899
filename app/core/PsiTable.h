#pragma once
// "norm(PSI) to File": |psi|^2 as a text table, one line per grid row, each value "% .4f"
// followed by a tab, "\n" after every row and one more at the end, "." as the decimal
// separator whatever the locale.

#include "app/core/KeepAlive.h"
#include "app/core/Matrix.h"
#include "platform/rtl/SysUtils.h"

String PsiTableText(const RealMatrix& psi);

// Writes the table atomically, row by row in bounded memory, reporting the rows written as
// progress; false with a message naming the file and the reason. Aborted leaves the file as
// it was and no temporary file behind.
bool WritePsiTable(const String& path, const RealMatrix& psi, String* message = nullptr,
                   const WorkProgress& progress = {});
