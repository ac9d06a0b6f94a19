#pragma once
// The integer step: the integer program over the patterns column generation
// found (and those of a starting layout), solved by CBC from that layout,
// stopped once within one cost unit of its bound or at the time limit.

#include "cutting/Instance.h"

#include <optional>
#include <vector>

namespace cutting {

struct IntegerOutcome {
    std::optional<Layout> layout; // none when CBC found nothing better to say
    bool proven = false;          // CBC closed the gap
};

IntegerOutcome solveInteger(const Instance& instance, const std::vector<Column>& columns,
                            const Layout& start, long long unit, double seconds);

} // namespace cutting
