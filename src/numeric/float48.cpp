/*
 * Packs extended values into six bytes and unpacks them. Store takes the 80-bit pattern apart with
 * Decompose, rounds the significand to 40 bits, then rebiases the exponent; Value rebuilds the
 * number, which is exact because 40 bits fit in an extended significand.
 */
#include "numeric/float48.h"

#include <cmath>
#include <cstring>

namespace esgotos {
namespace {

constexpr int kBias = 129;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 39) - 1;

struct ExtendedParts {
    std::uint64_t significand;  // explicit leading bit included
    int exponent;               // unbiased: value = significand * 2^(exponent-63)
    bool negative;
};

ExtendedParts Decompose(Extended value) {
    unsigned char raw[sizeof(Extended)] = {};
    // The value fills 10 bytes; what follows in a long double is padding.
    std::memcpy(raw, &value, 10);
    ExtendedParts parts{};
    std::memcpy(&parts.significand, raw, 8);
    const unsigned signAndExponent = raw[8] | (unsigned{raw[9]} << 8);
    parts.negative = (signAndExponent & 0x8000u) != 0;
    parts.exponent = static_cast<int>(signAndExponent & 0x7FFFu) - 16383;
    return parts;
}

}  // namespace

Float48 Float48::Store(Extended value) {
    if (std::isnan(value)) throw EInvalidOp();
    if (std::isinf(value)) throw EOverflow();
    Float48 result;
    if (value == 0) return result;
    const ExtendedParts parts = Decompose(value);
    // A subnormal extended (exponent field 0) lies far below 2^-128.
    if (parts.exponent == -16383 || (parts.significand >> 63) == 0) return result;

    // Top 40 bits plus the 41st: ties go away from zero.
    std::uint64_t kept = (parts.significand >> 24) + ((parts.significand >> 23) & 1);
    int exponent = parts.exponent;
    // Rounding up 40 one bits carries to 2^40, so the significand is halved and the exponent
    // raised.
    if (kept == (std::uint64_t{1} << 40)) {
        kept >>= 1;
        ++exponent;
    }
    if (exponent < -128) return result;
    // Tested after the carry, so a value that rounds up to 2^127 overflows too. The exponents
    // left, -128 to 126, are stored as 1 to 255, which keeps 0 for zero.
    if (exponent >= 127) throw EOverflow();

    result.bytes_[0] = static_cast<std::uint8_t>(exponent + kBias);
    // Masking off the implied leading 1 frees bit 39 for the sign; 1.0 becomes 129 and five zero
    // bytes.
    const std::uint64_t fraction = kept & kFractionMask;
    for (int i = 0; i < 5; ++i) {
        result.bytes_[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
    }
    if (parts.negative) result.bytes_[5] |= 0x80;
    return result;
}

Float48 Float48::FromBytes(const Bytes& bytes) {
    Float48 result;
    result.bytes_ = bytes;
    return result;
}

Extended Float48::Value() const {
    if (bytes_[0] == 0) return 0;
    std::uint64_t fraction = 0;
    for (int i = 0; i < 5; ++i) fraction |= std::uint64_t{bytes_[1 + i]} << (8 * i);
    fraction &= kFractionMask;
    const std::uint64_t significand = fraction | (std::uint64_t{1} << 39);
    const Extended magnitude =
        std::ldexp(static_cast<Extended>(significand), int{bytes_[0]} - kBias - 39);
    return (bytes_[5] & 0x80) ? -magnitude : magnitude;
}

// Compares values, not bytes, so patterns with a zero exponent byte are equal whatever their other
// bytes.
bool Float48::operator==(const Float48& other) const {
    return Value() == other.Value();
}

}  // namespace esgotos
