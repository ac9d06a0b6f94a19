#pragma once
// Checks a plan against its request, apart from how it was made: every
// piece cut exactly as many times as ordered (a lapped bar through its
// segments), no pattern longer than its stock with the kerf of every cut
// counted, stock lengths and their limits kept, and the totals adding up.

#include "cutting/CutRequest.h"
#include "cutting/CuttingPlan.h"

#include <QStringList>

namespace cutting {

// Empty when the plan is sound; otherwise one line per fault.
QStringList planFaults(const CutRequest& request, const CuttingPlan& plan);

} // namespace cutting
