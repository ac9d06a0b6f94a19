/*
 * Checks ExactSum against sums whose plain running total would round. Each case adds its values
 * into a fresh sum and compares both kind and number. The second test removes every added value
 * again and expects the exact remainder.
 */
#include "ui/ExactSum.h"

#include <gtest/gtest.h>

#include <vector>

using ui::ExactSum;
using ui::Value;

namespace {

TEST(ExactSum, SumsExactlyAndRoundsOnce) {
    struct Case {
        std::vector<Value> values;
        Value sum;
    } cases[] = {
        {{}, Value::of(0)},
        {{Value::of(1e16), Value::of(1), Value::of(-1e16)},
         Value::of(1)},                                           // a plain running sum loses the 1
        {{Value::of(0.1), Value::of(0.2)}, Value::of(0.1 + 0.2)}, // one rounding, as one addition
        {{Value::of(-2.5), Value::of(1)}, Value::of(-1.5)},
        {{Value::of(5e-324), Value::of(5e-324)}, Value::of(1e-323)},
        {{Value::ofText("12.5 kg"), Value(), Value::of(0.5)}, Value::of(13)},
        {{Value::of(1), Value::error()}, Value::error()},
        {{Value::of(1.7e308), Value::of(1.7e308)}, Value::error()}, // beyond any double
    };
    for (const Case& c : cases) {
        ExactSum s;
        for (const Value& v : c.values) s.add(v);
        const Value got = s.value();
        EXPECT_EQ(got.kind, c.sum.kind) << c.values.size();
        EXPECT_EQ(got.number, c.sum.number) << c.values.size();
    }
}

// After 5000 inexact additions and removals, 2.25 comes back exactly and 2.25 − 3 gives −0.75, so
// removal leaves no rounding residue. The error stays until the error value itself is removed.
TEST(ExactSum, TakingValuesOutLeavesNoTrace) {
    ExactSum s, other;
    std::vector<double> values;
    for (int i = 1; i <= 5000; ++i) values.push_back(i * 0.37 + 1.0 / i);
    for (double v : values) s.add(Value::of(v));
    other.add(Value::of(2.25));
    s.add(Value::error());
    s.add(other);
    for (double v : values) s.remove(Value::of(v));
    EXPECT_TRUE(s.value().isError());
    s.remove(Value::error());
    EXPECT_EQ(s.value().number, 2.25);
    s.remove(Value::of(3.0));
    EXPECT_EQ(s.value().number, -0.75);
}

} // namespace
