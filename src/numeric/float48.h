#pragma once
// Float48: the 6-byte floating-point type in which every named quantity of a
// calculation is stored.
//   byte 0      exponent e, biased by 129; e = 0 means zero
//   bytes 1..5  39-bit fraction, least significant byte first
//   byte 5 top  sign
// Value: (-1)^s * (1 + f/2^39) * 2^(e-129). No infinities, NaNs, subnormals
// or negative zero.
#include <array>
#include <cstdint>

#include "numeric/extended.h"

namespace esgotos {

class Float48 {
public:
    using Bytes = std::array<std::uint8_t, 6>;

    Float48() = default;  // zero

    // Rounds an extended value to 40 significant bits, halfway cases away
    // from zero. Below 2^-128 gives zero; from 2^127 on throws EOverflow.
    static Float48 Store(Extended value);
    static Float48 FromBytes(const Bytes& bytes);

    // Exact value in extended precision.
    Extended Value() const;
    const Bytes& RawBytes() const { return bytes_; }

    bool operator==(const Float48& other) const;

private:
    Bytes bytes_{};
};

}  // namespace esgotos
