/*
 * Accumulates doubles exactly in a 34-limb two's-complement fixed-point integer. count routes each
 * value by its kind; addDouble places a double's mantissa at its exponent's bit position and adds
 * or subtracts it with carry; add merges another accumulator limb by limb. value converts the
 * total back into a single rounded double. Errors and non-finite numbers are tallied as signed
 * counts beside the limbs, so removing one undoes adding it.
 */
#include "ui/ExactSum.h"

#include <bit>
#include <algorithm>
#include <cmath>

namespace ui {

void ExactSum::count(const Value& v, int sign) {
    switch (v.kind) {
    case Value::Kind::Empty: return;
    // Counted with its sign, so removing an error value cancels the one added.
    case Value::Kind::Error: errors_ += sign; return;
    case Value::Kind::Number:
    case Value::Kind::Text: addDouble(v.toNumber(), sign); return;
    }
}

void ExactSum::addDouble(double x, int sign) {
    // IEEE double layout: 1 sign bit, 11 exponent bits, 52 fraction bits.
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const int exponent = int((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t(1) << 52) - 1);
    // An all-ones exponent is an infinity or NaN; it is tallied rather than added, and value()
    // gives an error while any remain.
    if (exponent == 0x7FF) {
        nonFinite_ += sign;
        return;
    }
    int shift = 0; // x = mantissa * 2^(shift - 1074)
    // Normal numbers gain the implicit leading 1. Subnormals, with exponent 0, share exponent 1's
    // scale, hence shift = exponent - 1. For 1.0: exponent 1023, mantissa 2^52, shift 1022, so the
    // value is 2^52 * 2^(1022-1074) = 1.
    if (exponent != 0) {
        mantissa |= std::uint64_t(1) << 52;
        shift = exponent - 1;
    }
    // Zero of either sign adds nothing.
    if (mantissa == 0) return;
    if (bits >> 63) sign = -sign;

    // For 1.0 (shift 1022): limb 15, offset 62. The 53-bit mantissa straddles limbs 15 and 16: low
    // keeps the bits that fit, high the bits pushed past 64, so its top bit lands on bit 1074.
    size_t i = size_t(shift / 64);
    const int offset = shift % 64;
    const std::uint64_t low = mantissa << offset;
    const std::uint64_t high = offset ? mantissa >> (64 - offset) : 0;
    if (sign > 0) {
        std::uint64_t old = limbs_[i];
        limbs_[i] = old + low;
        std::uint64_t carry = limbs_[i] < old ? 1 : 0;
        std::uint64_t more = high + carry; // high < 2^53: no overflow
        // Propagates the carry while one remains. A carry out of the top limb is dropped, so
        // arithmetic is modulo 2^(64*34), which is what lets negative totals wrap into two's
        // complement.
        for (++i; i < kLimbs && more; ++i) {
            old = limbs_[i];
            limbs_[i] = old + more;
            more = limbs_[i] < old ? 1 : 0;
        }
    } else {
        std::uint64_t old = limbs_[i];
        limbs_[i] = old - low;
        std::uint64_t borrow = old < low ? 1 : 0;
        std::uint64_t more = high + borrow;
        // Borrow propagation, mirroring the carry loop above.
        for (++i; i < kLimbs && more; ++i) {
            old = limbs_[i];
            limbs_[i] = old - more;
            more = old < more ? 1 : 0;
        }
    }
}

void ExactSum::add(const ExactSum& other) {
    std::uint64_t carry = 0;
    for (size_t i = 0; i < kLimbs; ++i) {
        const std::uint64_t a = limbs_[i], b = other.limbs_[i];
        const std::uint64_t s = a + b;
        const std::uint64_t t = s + carry;
        // A carry out happens when either addition wrapped; at most one of them can.
        carry = (s < a || t < s) ? 1 : 0;
        limbs_[i] = t;
    }
    errors_ += other.errors_;
    nonFinite_ += other.nonFinite_;
}

Value ExactSum::value() const {
    // Any counted error or non-finite value makes the sum an error, whatever the limbs hold.
    if (errors_ > 0 || nonFinite_ != 0) return Value::error();
    std::array<std::uint64_t, kLimbs> m = limbs_;
    // The top bit of the top limb is the sign. A negative total is negated (invert every bit, add
    // one) to get its magnitude, and the sign is restored at the end.
    const bool negative = (m[kLimbs - 1] >> 63) != 0;
    if (negative) {
        std::uint64_t carry = 1;
        for (auto& limb : m) {
            limb = ~limb + carry;
            carry = (carry && limb == 0) ? 1 : 0;
        }
    }
    // Finds the highest nonzero limb. An all-zero total is exactly zero and returns +0.
    int top = kLimbs - 1;
    while (top >= 0 && m[size_t(top)] == 0) --top;
    if (top < 0) return Value::of(0.0);

    // The 64 bits from the highest one down, with every bit below them
    // folded into the lowest: converting those rounds as the whole would.
    const int highest = top * 64 + 63 - std::countl_zero(m[size_t(top)]);
    // Clamped at 0, so a total below 2^64 units is taken whole and converts exactly. For 1.0, the
    // single set bit is 1074, giving highest 1074 and lowest 1011.
    const int lowest = std::max(highest - 63, 0);
    const size_t word = size_t(lowest / 64);
    const int offset = lowest % 64;
    std::uint64_t window = m[word] >> offset;
    // When the window straddles two limbs, its upper bits come from the next limb. For 1.0: word
    // 15, offset 51, and m[16] << 13 gives a window of 2^63.
    if (offset && word + 1 < kLimbs) window |= m[word + 1] << (64 - offset);
    bool sticky = offset && (m[word] & ((std::uint64_t(1) << offset) - 1)) != 0;
    for (size_t i = 0; i < word && !sticky; ++i) sticky = m[i] != 0;
    if (sticky) window |= 1;
    // Bit 0 weighs 2^-1074, so the window is scaled by its lowest bit's position. For 1.0,
    // ldexp(2^63, -63) is 1. A magnitude past the double range becomes infinite, which Value::of
    // turns into an error.
    const double magnitude = std::ldexp(double(window), lowest - 1074);
    return Value::of(negative ? -magnitude : magnitude);
}

} // namespace ui
