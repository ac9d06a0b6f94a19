#pragma once
// Exceptions never leave a Qt slot: a user action runs through guarded(),
// which shows the description of a failure and lets the window go on.

#include "ui/Prompter.h"

#include <functional>

namespace ui {

void guarded(Prompter& prompter, const std::function<void()>& action);

} // namespace ui
