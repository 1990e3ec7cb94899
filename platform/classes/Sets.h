/*
 * Stores a set of enumeration values in one 64-bit mask, so union, difference and intersection are
 * single bitwise operations. Single-element operations go through Bit, whereas FromBits takes a
 * mask as it stands.
 */
#pragma once
// A set of enumeration values held as bits (bit i = ordinal i, up to 64 elements).

#include <cstdint>
#include <initializer_list>
#include <type_traits>

template <class E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> items) {
        for (E e : items) bits_ |= Bit(e);
    }
    static constexpr TSet FromBits(uint64_t bits) { TSet s; s.bits_ = bits; return s; }
    constexpr uint64_t Bits() const { return bits_; }

    constexpr bool Contains(E e) const { return (bits_ & Bit(e)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr TSet& Include(E e) { bits_ |= Bit(e); return *this; }
    constexpr TSet& Exclude(E e) { bits_ &= ~Bit(e); return *this; }

    constexpr TSet operator+(TSet o) const { return FromBits(bits_ | o.bits_); }
    // Elements found only in the right operand have no effect: 0b0011 minus 0b0110 gives 0b0001.
    constexpr TSet operator-(TSet o) const { return FromBits(bits_ & ~o.bits_); }
    constexpr TSet operator*(TSet o) const { return FromBits(bits_ & o.bits_); }
    constexpr TSet& operator+=(TSet o) { bits_ |= o.bits_; return *this; }
    constexpr TSet& operator-=(TSet o) { bits_ &= ~o.bits_; return *this; }
    constexpr bool operator==(const TSet&) const = default;

private:
    // Ordinal 3 gives 8. Ordinals of 64 and up, and negative ones, which become huge when
    // unsigned, give 0: including them changes nothing and Contains answers false. The test also
    // avoids an undefined shift.
    static constexpr uint64_t Bit(E e) {
        auto i = static_cast<uint64_t>(static_cast<std::underlying_type_t<E>>(e));
        return i < 64 ? (uint64_t{1} << i) : 0;
    }
    uint64_t bits_ = 0;
};
