#pragma once
// The vocabulary reaching up to the bar entry: scripts/check-layers must
// refuse this tree.
#include "editor/bars/BarEntry.h"
