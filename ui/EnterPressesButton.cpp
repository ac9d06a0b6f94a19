/*
 * Installs one application-wide event filter. It turns an unmodified Return or keypad Enter press
 * on a focused, enabled push button into a click of that button.
 */
#include "ui/EnterPressesButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace ui {

void EnterPressesButton::install() {
    auto* app = QCoreApplication::instance();
    // The filter is a direct child of the application, so a second install finds it and returns.
    if (!app || app->findChild<EnterPressesButton*>(QString(), Qt::FindDirectChildrenOnly)) return;
    app->installEventFilter(new EnterPressesButton(app));
}

bool EnterPressesButton::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // Keypad Enter carries the keypad flag; any other modifier is a shortcut.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key->isAutoRepeat())
        return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || !button->hasFocus() || !button->isEnabled()) return false;
    button->click();
    // Consuming the press keeps the window from also acting on the key.
    return true;
}

} // namespace ui
