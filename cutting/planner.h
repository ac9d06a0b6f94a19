#pragma once
// From a request to a plan: pieces grouped by size and grade, bars longer
// than every stock length lapped (or refused, naming their row), each group
// solved, and the marks of the pieces put back on the patterns.

#include "cutting/CutRequest.h"
#include "cutting/CuttingPlan.h"

#include <functional>

namespace cutting {

// `progress` hears each group as it starts (index, count); false stops
// the work and the plan comes back with the groups done so far.
CuttingPlan planCuts(const CutRequest& request,
                     const std::function<bool(int group, int groups)>& progress = {});

// How a bar longer than `longest` is made of lapped stock lengths: the
// fewest segments, all of the longest stock length but the last. Empty when
// the lap leaves nothing to gain from another segment.
std::vector<int> lapSegments(int length, int longest, int lap);

} // namespace cutting
