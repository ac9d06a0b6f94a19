#pragma once
// The child windows the main window can open, by key. Each subsystem's
// window is added here when it exists.

#include "ui/Context.h"

#include <QString>

class QWidget;

namespace shell {

class Corvantes;

bool windowExists(const QString& key);
// nullptr when the window does not exist in this build.
QWidget* createChildWindow(const QString& key, ui::Context& context, Corvantes* main);

} // namespace shell
