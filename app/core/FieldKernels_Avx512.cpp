// Built with AVX-512 target flags (see CMakeLists.txt); run only where the processor has them.
#include "app/core/FieldKernels.h"

#if defined(__AVX512F__)
#include <immintrin.h>
#include <sleef.h>

#include "app/core/FieldKernels_Simd.h"

namespace {
struct Avx512Ops {
    using V = __m512d;
    static constexpr int W = 8;
    static V Set(double a) { return _mm512_set1_pd(a); }
    // Aligned access: p must lie on a 64-byte boundary, which the alignas(64) lane buffer in
    // EachLaneGroup guarantees for this and for Store.
    static V Load(const double* p) { return _mm512_load_pd(p); }
    static void Store(double* p, V a) { _mm512_store_pd(p, a); }
    static V Exp(V a) { return Sleef_expd8_u10avx512f(a); }
    static void SinCos(V a, V& s, V& c) {
        Sleef___m512d_2 r = Sleef_sincosd8_u35avx512f(a);
        s = r.x;
        c = r.y;
    }
};
}  // namespace

FieldKernelSet Avx512FieldKernels() {
    return {field_simd::Region1<Avx512Ops>, field_simd::Region2<Avx512Ops>, "avx512"};
}
#else
// The null Region1 of this empty set is what makes FastFieldKernels go on to its AVX2 test.
FieldKernelSet Avx512FieldKernels() { return {}; }
#endif
