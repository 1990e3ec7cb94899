// 3 x 3 convolution and the blur filter built on it.
#include <algorithm>
#include <cstring>

#include "Sources/Teeconst.h"
#include "Sources/ReZadozu/Filter.h"
#include "platform/rtl/Rounding.h"
#include "platform/rtl/ScopeExit.h"

void TConvolveFilter::Apply(TBitmap* bitmap, const TRect& r) {
    TTeeFilter::Apply(bitmap, r);
    if (FLines.empty()) return;

    double sum = 0;  // nine singles add up exactly in a double
    for (float k : FKernel) sum += k;
    if (sum == 0) throw EFilterKernelError("Convolution kernel weights sum to zero");
    FWeight = static_cast<float>(1.0L / sum);

    const int top = std::max(r.Top, 0);
    const int bottom = std::min(r.Bottom, bitmap->GetHeight() - 1);
    const int left = std::max(r.Left, 0);
    const int right = std::min(r.Right, bitmap->GetWidth() - 1);
    if (bottom - top < 2 || right - left < 2) return;

    // Every output pixel is computed from unchanged input.
    const int w = right - left + 1;
    const int h = bottom - top + 1;
    std::vector<TRGB> src(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) std::memcpy(&src[size_t(y) * w], FLines[top + y] + left, size_t(w) * sizeof(TRGB));

    const long double weight = FWeight;
    auto channel = [&](double acc) {
        return static_cast<uint8_t>(std::clamp(RoundNearest(static_cast<double>(weight * acc)), 0, 255));
    };
    for (int y = 1; y < h - 1; ++y) {
        TRGB* out = FLines[top + y] + left;
        for (int x = 1; x < w - 1; ++x) {
            double b = 0, g = 0, rr = 0;  // products of a single and a byte are exact
            int k = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                const TRGB* row = &src[size_t(y + dy) * w + x];
                for (int dx = -1; dx <= 1; ++dx, ++k) {
                    const double f = FKernel[k];
                    b += f * row[dx].Blue;
                    g += f * row[dx].Green;
                    rr += f * row[dx].Red;
                }
            }
            out[x] = {channel(b), channel(g), channel(rr)};
        }
    }
}

namespace {

// A streamed step count can be anything: past this many passes a blur is not worth the wait.
constexpr int kMaxBlurSteps = 1000;

// The pixels of the clipped working rectangle, to see whether a pass changed any.
std::vector<TRGB> Snapshot(const TRGBArray& lines, const TBitmap* bitmap, const TRect& r) {
    std::vector<TRGB> pixels;
    const int left = std::max(r.Left, 0), right = std::min(r.Right, bitmap->GetWidth() - 1);
    for (int y = std::max(r.Top, 0); y <= std::min(r.Bottom, bitmap->GetHeight() - 1); ++y)
        if (left <= right) pixels.insert(pixels.end(), lines[y] + left, lines[y] + right + 1);
    return pixels;
}

}  // namespace

void TBlurFilter::Apply(TBitmap* bitmap, const TRect& r) {
    FKernel.fill(1.0f);
    FKernel[4] = static_cast<float>(FAmount);
    CalcLines(bitmap);
    FLinesReady = true;
    const TScopeExit linesDone([this] { FLinesReady = false; });
    // A pass that changes nothing would change nothing again: the rest are skipped.
    const int steps = std::min(FSteps, kMaxBlurSteps);
    for (int i = 0; i < steps; ++i) {
        if (steps == 1 || FLines.empty()) {
            TConvolveFilter::Apply(bitmap, r);
            continue;
        }
        const std::vector<TRGB> before = Snapshot(FLines, bitmap, r);
        TConvolveFilter::Apply(bitmap, r);
        if (Snapshot(FLines, bitmap, r) == before) break;
    }
}

String TBlurFilter::Description() const { return TeeMsg_Blur; }

void TBlurFilter::DeclareProperties(TPropertyTable<TBlurFilter>& t) {
    t.Int("Amount", &TBlurFilter::FAmount, 1).EditScroll(0, 50).EditLast();
    t.Int("Steps", &TBlurFilter::FSteps, 1).EditScroll(1, 20);
}
