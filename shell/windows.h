#pragma once
// The child windows the main window can open, by key. Each subsystem's
// window is added here when it exists.

#include "ui/Context.h"

#include <QString>

class QWidget;

namespace shell {

class MainWindow;

bool windowExists(const QString& key);
// The windows that work on the store; without one they do not open.
bool windowNeedsStore(const QString& key);
// The windows that may ask to save typed work when they close.
bool asksBeforeClosing(const QString& key);
// nullptr when the window does not exist in this build.
QWidget* createChildWindow(const QString& key, ui::Context& context, MainWindow* main);
// Work of the subsystems above the editor, started from it by name (see
// ui::Context::runAction). False when this build has no such work.
bool runAction(const QString& name, const ui::ListChoice& choice, ui::Context& context,
               MainWindow* main);

} // namespace shell
