#include "app/core/PsiTable.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

#include "app/core/OutputFile.h"
#include "platform/rtl/ScopeExit.h"

String PsiTableText(const RealMatrix& psi) {
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* f = ::open_memstream(&buffer, &size);
    if (!f) throw EOutOfResources("Out of memory");
    bool ok;
    {
        // The calling thread prints numbers with "." while the table is written.
        const locale_t c = ::newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
        const locale_t old = c ? ::uselocale(c) : nullptr;
        const TScopeExit back([c, old] {
            if (!c) return;
            ::uselocale(old);
            ::freelocale(c);
        });
        ok = psi.Print(f);
    }
    ok = std::fclose(f) == 0 && ok;
    String text = buffer ? String(buffer, size) : String();
    std::free(buffer);
    if (!ok) throw EOutOfResources("Out of memory");
    return text;
}

bool WritePsiTable(const String& path, const RealMatrix& psi, String* message) {
    return WriteOutputFile(path, [&] { return PsiTableText(psi); }, message);
}
