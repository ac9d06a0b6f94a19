#pragma once
// Rounding the LP solution by diving: the patterns the LP uses whole are
// fixed, or, when it uses none whole, one bar of its largest; the LP of the
// pieces still to cut is solved again by column generation, and so on until
// every piece has its bar. Where rounding down and first-fit leave the plan
// a bar above ⌈LP⌉, this usually closes the gap.

#include "cutting/Relaxation.h"

#include <optional>
#include <vector>

namespace cutting {

struct DiveOutcome {
    std::optional<Layout> layout; // none: stopped, or could not beat `beat`
    std::vector<Column> columns;  // every pattern the dive generated
};

DiveOutcome dive(const Instance& instance, const Relaxation& lp, long long unit, long long beat,
                 double seconds);

} // namespace cutting
