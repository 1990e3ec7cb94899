#include "app/core/PsiTable.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

#include "app/core/OutputFile.h"

namespace {
// Makes the calling thread print numbers with "." for as long as it lives.
class CNumericScope {
public:
    CNumericScope() {
        c_ = ::newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
        if (c_) old_ = ::uselocale(c_);
    }
    ~CNumericScope() {
        if (!c_) return;
        ::uselocale(old_);
        ::freelocale(c_);
    }
    CNumericScope(const CNumericScope&) = delete;
    CNumericScope& operator=(const CNumericScope&) = delete;

private:
    locale_t c_ = nullptr;
    locale_t old_ = nullptr;
};
}  // namespace

String PsiTableText(const RealMatrix& psi) {
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* f = ::open_memstream(&buffer, &size);
    if (!f) throw EOutOfResources("Out of memory");
    bool ok;
    {
        CNumericScope numbers;
        ok = psi.Print(f);
    }
    ok = std::fclose(f) == 0 && ok;
    String text = buffer ? String(buffer, size) : String();
    std::free(buffer);
    if (!ok) throw EOutOfResources("Out of memory");
    return text;
}

bool WritePsiTable(const String& path, const RealMatrix& psi, String* message) {
    String text;
    try {
        text = PsiTableText(psi);
    } catch (const Exception& e) {
        if (message) *message = Format("Cannot create file \"%s\". %s", path, e.Message);
        return false;
    }
    return WriteOutputFile(path, text, message);
}
