#pragma once
// The sum of grid values as the formula Sum reads them, kept exactly: every
// double is added into one wide fixed-point integer, so taking a value out
// again leaves no trace, and the result is the exact sum rounded once. A
// running total of a column kept this way equals a fresh sum of the column
// whatever edits came before, and the order of the values never matters.
//
//   ExactSum s;
//   s.add(Value::of(0.1)); s.add(Value::of(0.2)); s.remove(Value::of(0.1));
//   s.value();   // exactly 0.2
//
// Empty values count nothing, texts count their leading number, and any error
// among the values makes the sum an error, as in Sum.

#include "ui/Formula.h"

#include <array>
#include <cstdint>

namespace ui {

class ExactSum {
public:
    void add(const Value& v) { count(v, +1); }
    void remove(const Value& v) { count(v, -1); }
    void add(const ExactSum& other);
    void clear() { *this = ExactSum(); }

    // The sum rounded to the nearest double; an error when an error is
    // among the values or the sum is beyond any double.
    Value value() const;

private:
    void count(const Value& v, int sign);
    void addDouble(double x, int sign);

    // Bit 0 weighs 2^-1074 (the smallest double); the top limb is headroom
    // and sign (two's complement).
    static constexpr int kLimbs = 34;
    std::array<std::uint64_t, kLimbs> limbs_{};
    int errors_ = 0;    // error values among those counted
    int nonFinite_ = 0; // numbers beyond any double among them
};

} // namespace ui
