#pragma once
// Enter on a focused push button presses it, in every window: detailers move
// through a form with Enter and expect the button they reach to answer it,
// not only Space. Qt does so by itself only inside dialogs.

#include <QObject>

namespace ui {

class EnterPressesButton : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Filters every key press of the application, once.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace ui
