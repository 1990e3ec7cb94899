// Two-pass fixed-point resampling: weights scaled by 1024, a horizontal pass into a work
// bitmap, then a vertical pass into the target.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Sources/ReZadozu/Utils.h"
#include "platform/rtl/Rounding.h"

namespace {

// SmoothStretch resizes source into target after turning both into pf24bit. For each axis
// Contributors lists, per output pixel, the source pixels and integer weights that feed it;
// Accumulate then sums them, stepping by pixel across a row and by stride down a column.
// NearestCopy takes over when a dimension is a single pixel, where the axis scale would have a
// zero numerator or divisor.
struct TContributor {
    int Pixel = 0;
    int Weight = 0;
};
using TContributors = std::vector<std::vector<TContributor>>;

double Lanczos3(double x) {
    x = std::fabs(x);
    // The limit at zero, where the formula would divide zero by zero.
    if (x == 0) return 1.0;
    if (x >= 3) return 0.0;
    const double a = M_PI * x, b = a / 3;
    return (std::sin(a) / a) * (std::sin(b) / b);
}

double Triangle(double x) {
    x = std::fabs(x);
    return x < 1 ? 1 - x : 0.0;
}

// Strong reductions reach far past the edges: mirror until the index lies in 0..size-1.
int Reflect(int64_t j, int size) {
    while (j < 0 || j >= size) j = j < 0 ? -j : 2 * int64_t(size) - 1 - j;
    return static_cast<int>(j);
}

TContributors Contributors(int sourceSize, int destSize, double (*filter)(double), double support) {
    // End pixels map onto end pixels, so both sizes must be at least 2.
    const double scale = double(destSize - 1) / double(sourceSize - 1);
    const double fs = std::min(scale, 1.0);
    // The window spans the filter's whole support in source pixels; narrowed further when
    // enlarging, it would cut off Lanczos' outer lobes and brighten flat areas by a fifth.
    const double width = support / fs;
    TContributors list(destSize);
    for (int i = 0; i < destSize; ++i) {
        const double center = i / scale;
        const int64_t first = static_cast<int64_t>(std::floor(center - width));
        const int64_t last = static_cast<int64_t>(std::ceil(center + width));
        for (int64_t j = first; j <= last; ++j) {
            // Multiplying by fs keeps the sum near 1024 when the window widens. Reducing 5 pixels
            // to 3 with Triangle gives scale 0.5; output 1 centres on 2 and takes 256, 512 and 256
            // from pixels 1 to 3.
            const int weight = RoundNearest(filter((center - double(j)) * fs) * 1024.0 * fs);
            if (weight != 0) list[i].push_back({Reflect(j, sourceSize), weight});
        }
    }
    return list;
}

// Lanczos' negative lobes can push a sum below zero or above 255 * 1024, so it is clamped before
// the cast, which would otherwise wrap.
uint8_t Channel(int64_t sum) { return sum < 0 ? 0 : static_cast<uint8_t>(std::min<int64_t>(sum >> 10, 255)); }

// One output pixel from the pixels base + pixel * step.
void Accumulate(const std::vector<TContributor>& cs, const uint8_t* base, int64_t step, uint8_t* out) {
    int64_t b = 0, g = 0, r = 0;
    for (const TContributor& c : cs) {
        const uint8_t* p = base + c.Pixel * step;
        b += int64_t(c.Weight) * p[0];
        g += int64_t(c.Weight) * p[1];
        r += int64_t(c.Weight) * p[2];
    }
    out[0] = Channel(b);
    out[1] = Channel(g);
    out[2] = Channel(r);
}

void NearestCopy(TBitmap* source, TBitmap* target) {
    const int sw = source->GetWidth(), sh = source->GetHeight();
    const int tw = target->GetWidth(), th = target->GetHeight();
    for (int y = 0; y < th; ++y) {
        // The 64-bit product cannot overflow, and since y < th the quotient stays below sh.
        const uint8_t* s = source->ScanLine(static_cast<int>(int64_t(y) * sh / th));
        uint8_t* t = target->ScanLine(y);
        for (int x = 0; x < tw; ++x) std::copy_n(s + kPixelBytes * (int64_t(x) * sw / tw), 3, t + kPixelBytes * x);
    }
}

}  // namespace

void SmoothStretch(TBitmap* source, TBitmap* target, TSmoothStretchOption option) {
    if (!source || !target || source == target) return;
    const int sw = source->GetWidth(), sh = source->GetHeight();
    const int tw = target->GetWidth(), th = target->GetHeight();
    if (sw < 1 || sh < 1 || tw < 1 || th < 1) return;
    // Must precede the ScanLine calls, whose pointers are stepped by kPixelBytes. The caller's
    // source bitmap is converted too.
    source->SetPixelFormat(pf24bit);
    target->SetPixelFormat(pf24bit);
    if (sw < 2 || sh < 2 || tw < 2 || th < 2) {
        NearestCopy(source, target);
        return;
    }
    double (*filter)(double) = option == ssBestQuality ? Lanczos3 : Triangle;
    const double support = option == ssBestQuality ? 3.0 : 1.0;

    // Target width by source height: rows are already resized, columns not yet.
    TBitmap work(tw, sh);
    work.SetPixelFormat(pf24bit);

    const TContributors across = Contributors(sw, tw, filter, support);
    for (int y = 0; y < sh; ++y) {
        const uint8_t* row = source->ScanLine(y);
        uint8_t* out = work.ScanLine(y);
        for (int x = 0; x < tw; ++x) Accumulate(across[x], row, kPixelBytes, out + kPixelBytes * x);
    }

    const TContributors down = Contributors(sh, th, filter, support);
    // Each target row y uses one weight list, down[y], for all its columns.
    const uint8_t* column = work.Bits();
    const int64_t stride = work.RowStride();
    for (int y = 0; y < th; ++y) {
        uint8_t* out = target->ScanLine(y);
        for (int x = 0; x < tw; ++x) Accumulate(down[y], column + kPixelBytes * x, stride, out + kPixelBytes * x);
    }
}
