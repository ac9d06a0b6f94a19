#include "ui/ShortcutsWaitForDialogs.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

namespace ui {

namespace {

// The window a shortcut acts in: a widget's own, or the first window an
// action is shown in.
QWidget* windowOf(QObject* receiver) {
    if (auto* widget = qobject_cast<QWidget*>(receiver)) return widget->window();
    if (auto* action = qobject_cast<QAction*>(receiver))
        for (QObject* shown : action->associatedObjects())
            if (auto* widget = qobject_cast<QWidget*>(shown)) return widget->window();
    return nullptr;
}

bool blockedBy(const QWidget* dialog, const QWidget* window) {
    if (!window || window == dialog) return false;
    for (const QWidget* w = window; w; w = w->parentWidget())
        if (w == dialog) return false; // inside the dialog
    if (dialog->windowModality() == Qt::ApplicationModal) return true;
    // A window-modal dialog holds the windows it stands over.
    for (const QWidget* under = dialog->parentWidget(); under; under = under->parentWidget())
        if (under->window() == window) return true;
    return false;
}

} // namespace

void ShortcutsWaitForDialogs::install() {
    auto* app = QCoreApplication::instance();
    if (!app || app->findChild<ShortcutsWaitForDialogs*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new ShortcutsWaitForDialogs(app));
}

bool ShortcutsWaitForDialogs::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Shortcut) return false;
    const QWidget* dialog = QApplication::activeModalWidget();
    return dialog && blockedBy(dialog, windowOf(watched));
}

} // namespace ui
