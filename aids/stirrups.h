#pragma once
// Cut length of a closed rectangular stirrup for bars No. 2 to No. 8 with
// either standard hook.

#include <QString>
#include <array>

namespace aids {

struct StirrupHookAllowance {
    int bar;     // bar number, eighths of an inch
    int hook135; // cm added to the perimeter for 135º hooks
    int hook90;  // cm added for 90º hooks
};

const std::array<StirrupHookAllowance, 7>& stirrupAllowances();

// The six inputs as typed; each is read by its leading number, empty is 0.
struct StirrupInputs {
    QString b, h, r1, r2, r3, r4;
};

struct StirrupLine {
    int bar;
    QString hook135; // empty when the length cannot be a length
    QString hook90;
};

// 2(b - r1 - r3) + 2(h - r2 - r4) + allowance, shown as its shortest decimal.
std::array<StirrupLine, 7> stirrupTable(const StirrupInputs& in);

} // namespace aids
