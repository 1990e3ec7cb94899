// The filters built on the 3 x 3 convolution: sharpen, emboss, soften.
#include "Sources/Teeconst.h"
#include "Sources/ZuzAzuvazi/Filters.h"

void TSharpenFilter::Apply(TBitmap* bitmap, const TRect& r) {
    // Eight neighbours at -0.125 and a centre of 2 add up to 1, so an evenly coloured area sums to
    // its own colour.
    FKernel.fill(-0.125f);
    FKernel[4] = 2.0f;
    TConvolveFilter::Apply(bitmap, r);
}

String TSharpenFilter::Description() const { return TeeMsg_Sharpen; }

void TEmbossFilter::Apply(TBitmap* bitmap, const TRect& r) {
    // Filled in before the base Apply, which does the convolution.
    FKernel = {0, -1, 0, -1, 1, 1, 0, -1, 0};
    TConvolveFilter::Apply(bitmap, r);
}

String TEmbossFilter::Description() const { return TeeMsg_Emboss; }

void TSoftenFilter::Apply(TBitmap* bitmap, const TRect& r) {
    // Equal weights on the centre and three neighbours, a 2 by 2 block.
    FKernel = {0, 0, 0, 0, 1, 1, 0, 1, 1};
    TConvolveFilter::Apply(bitmap, r);
}

String TSoftenFilter::Description() const { return TeeMsg_AntiAlias; }
