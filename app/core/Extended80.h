#pragma once
// The 80-bit extended type in its packed 10-byte form. In a 16-byte slot it is simply long
// double; packed arrays (stride 10) need their own element type.

#include <cstring>

static_assert(sizeof(long double) >= 10 && __LDBL_MANT_DIG__ == 64,
              "the packed extended type needs the 80-bit long double");

struct Extended80 {
    unsigned char bytes[10];

    Extended80() = default;
    Extended80(long double v) noexcept { std::memcpy(bytes, &v, sizeof bytes); }  // NOLINT: implicit by design
    operator long double() const noexcept {
        long double v = 0;  // the six padding bytes of the slot stay zero
        std::memcpy(&v, bytes, sizeof bytes);
        return v;
    }
};
static_assert(sizeof(Extended80) == 10, "packed extended elements are 10 bytes apart");
