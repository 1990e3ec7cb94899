#include "app/core/PsiTable.h"

#include <charconv>
#include <cmath>

#include "app/core/OutputFile.h"
#include "platform/rtl/FileUtils.h"

namespace {
// "% .4f" as C prints it in its own locale: the correctly rounded fixed form, a blank where
// no minus sign stands (nan and inf too).
void AppendValue(String& out, double v) {
    char buffer[400];   // DBL_MAX has 309 digits before the point
    char* at = buffer;
    if (!std::signbit(v)) *at++ = ' ';
    at = std::to_chars(at, std::end(buffer), v, std::chars_format::fixed, 4).ptr;
    out.append(buffer, at);
    out += '\t';
}

void AppendRow(String& out, const RealMatrix& psi, int row) {
    for (int c = 0; c < psi.Cols(); ++c) AppendValue(out, psi[row][c]);
    out += '\n';
}

// A megabyte or so per write: few calls, little memory whatever the grid.
constexpr size_t kWriteBlock = size_t{1} << 20;
}  // namespace

String PsiTableText(const RealMatrix& psi) {
    String text;
    for (int r = 0; r < psi.Rows(); ++r) AppendRow(text, psi, r);
    text += '\n';
    return text;
}

bool WritePsiTable(const String& path, const RealMatrix& psi, String* message, const WorkProgress& progress) {
    return WriteOutputFileInPieces(path, [&](TAtomicFile& file) {
        WorkSteps steps(progress, psi.Rows());
        String block;
        for (int r = 0; r < psi.Rows(); ++r) {
            AppendRow(block, psi, r);
            if (block.size() >= kWriteBlock) {
                file.Write(block.data(), block.size());
                block.clear();
            }
            if (!steps.Done(r + 1)) Abort();
        }
        block += '\n';
        file.Write(block.data(), block.size());
    }, message);
}
