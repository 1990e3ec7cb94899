// Built with AVX2 and FMA target flags (see CMakeLists.txt); run only where the processor has them.
#include "app/core/FieldKernels.h"

#if defined(__AVX2__) && defined(__FMA__)
#include <immintrin.h>
#include <sleef.h>

#include "app/core/FieldKernels_Simd.h"

namespace {
struct Avx2Ops {
    using V = __m256d;
    static constexpr int W = 4;
    static V Set(double a) { return _mm256_set1_pd(a); }
    static V Load(const double* p) { return _mm256_load_pd(p); }
    static void Store(double* p, V a) { _mm256_store_pd(p, a); }
    static V Exp(V a) { return Sleef_expd4_u10avx2(a); }
    static void SinCos(V a, V& s, V& c) {
        Sleef___m256d_2 r = Sleef_sincosd4_u35avx2(a);
        s = r.x;
        c = r.y;
    }
};
}  // namespace

FieldKernelSet Avx2FieldKernels() {
    return {field_simd::Region1<Avx2Ops>, field_simd::Region2<Avx2Ops>, "avx2"};
}
#else
FieldKernelSet Avx2FieldKernels() { return {}; }
#endif
