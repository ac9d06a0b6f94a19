#pragma once
// A window's shortcuts wait while a dialog holds it. Qt tries shortcuts
// before it drops the keys of a window under a modal dialog, and the window
// manager activates a new dialog a moment after it shows: a fast typist's
// Alt+C could close the editor from under its own open question, and the
// code waiting for the answer then ran on the closed window.

#include <QObject>

namespace ui {

class ShortcutsWaitForDialogs : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Filters every shortcut of the application, once.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace ui
