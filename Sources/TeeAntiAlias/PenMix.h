#pragma once
// The pen colour mixed into pixels of a bitmap buffer: each channel becomes
// P + round((old - P) * w) in single precision, P the pen's channel and w the share of the
// old colour kept (0..1).

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Sources/ReZadozu.h"
#include "platform/rtl/Rounding.h"

// One channel by the rule. A weight within 0..1 keeps the product within a byte: the short
// form of the rounding rule.
inline uint8_t PenMixChannel(uint8_t pen, uint8_t old, float w) {
    return static_cast<uint8_t>(pen + RoundNearestSmall(float(int(old) - int(pen)) * w));
}

class TPenMix {
public:
    explicit TPenMix(const TRGB& pen) : FPen(pen) {
#if defined(__SSE2__)
        FPenLanes = Lanes(pen);
        FPenWords = _mm_packs_epi32(FPenLanes, FPenLanes);
#endif
    }

    void Into(TRGB& p, float w) const {
#if defined(__SSE2__)
        // The three channels side by side: the rule's single-precision steps lane by lane.
        __m128 d = _mm_mul_ps(_mm_cvtepi32_ps(_mm_sub_epi32(Lanes(p), FPenLanes)), _mm_set1_ps(w));
        const __m128i mixed = _mm_add_epi32(Nearest(d), FPenLanes);
        const __m128i zero = _mm_setzero_si128();
        const uint32_t v = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(mixed, zero), zero)));
        p = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), p.Reserved};
#else
        p = {PenMixChannel(FPen.Blue, p.Blue, w), PenMixChannel(FPen.Green, p.Green, w),
             PenMixChannel(FPen.Red, p.Red, w), p.Reserved};
#endif
    }

    // Two pixels at once (the pair straddling one step of a line), each read and written
    // back as its four bytes, the fourth as it was.
    void PairInto(TRGB* p, float wp, TRGB* q, float wq) const {
#if defined(__SSE2__)
        const __m128i mixed = Pair(p, wp, q, wq);
        Store4(p, mixed);
        Store4(q, _mm_srli_epi64(mixed, 32));
#else
        Into(*p, wp);
        Into(*q, wq);
#endif
    }

private:
    TRGB FPen;
#if defined(__SSE2__)
    __m128i FPenLanes;  // blue, green, red, 0 as 32-bit lanes
    __m128i FPenWords;  // the same twice as 16-bit lanes

    static __m128i Lanes(const TRGB& c) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i bytes = _mm_cvtsi32_si128(c.Blue | c.Green << 8 | c.Red << 16);
        return _mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero);
    }
    // Nearest, ties to even, as RoundNearestSmall: both round by the processor's default mode.
    static __m128i Nearest(__m128 v) { return _mm_cvtps_epi32(v); }
    // The pair mixed, as the eight bytes read, the fourth of each as it was.
    __m128i Pair(const TRGB* p, float wp, const TRGB* q, float wq) const {
        const __m128i zero = _mm_setzero_si128();
        const __m128i bytes = _mm_unpacklo_epi32(Load4(p), Load4(q));
        const __m128i words = _mm_unpacklo_epi8(bytes, zero);
        const __m128 dp = _mm_cvtepi32_ps(_mm_sub_epi32(_mm_unpacklo_epi16(words, zero), FPenLanes));
        const __m128 dq = _mm_cvtepi32_ps(_mm_sub_epi32(_mm_unpackhi_epi16(words, zero), FPenLanes));
        const __m128i mp = Nearest(_mm_mul_ps(dp, _mm_set1_ps(wp)));
        const __m128i mq = Nearest(_mm_mul_ps(dq, _mm_set1_ps(wq)));
        __m128i mixed = _mm_add_epi16(_mm_packs_epi32(mp, mq), FPenWords);
        mixed = _mm_packus_epi16(mixed, mixed);
        const __m128i keep = _mm_set_epi32(0, 0, int32_t(0xFF000000u), int32_t(0xFF000000u));
        return _mm_or_si128(_mm_andnot_si128(keep, mixed), _mm_and_si128(keep, bytes));
    }
    static __m128i Load4(const TRGB* p) {
        int32_t v;
        std::memcpy(&v, p, 4);
        return _mm_cvtsi32_si128(v);
    }
    static void Store4(TRGB* p, __m128i v) {
        const int32_t x = _mm_cvtsi128_si32(v);
        std::memcpy(static_cast<void*>(p), &x, 4);
    }
#endif
};
