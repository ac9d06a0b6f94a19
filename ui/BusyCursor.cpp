/*
 * Sets the wait cursor on construction and restores it on destruction.
 */
#include "ui/BusyCursor.h"

#include <QApplication>

namespace ui {

BusyCursor::BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

} // namespace ui
