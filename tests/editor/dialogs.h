#pragma once
// Answers each dialog the program opens with one key, as a user at the
// keyboard does, keeping what the dialogs said.

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>

class KeyOnDialogs {
public:
    // first: what happens while the first dialog is up, before its answer.
    explicit KeyOnDialogs(Qt::Key key, std::function<void()> first = {})
        : first_(std::move(first)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this, key] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) return;
            QStringList texts;
            for (QLabel* l : dialog->findChildren<QLabel*>())
                if (!l->text().isEmpty()) texts << l->text();
            said << texts.join(' ');
            if (first_) std::exchange(first_, {})();
            QWidget* under = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
            QTest::keyClick(dialog, key);
            // A window manager gives the keyboard back to the window under a
            // closed dialog; the offscreen platform leaves none active. Where
            // the focus is inside that window stays the program's doing.
            if (under)
                QTimer::singleShot(0, under, [under] {
                    if (!QApplication::activeWindow()) under->activateWindow();
                });
        });
        timer_.start();
    }
    QStringList said;

private:
    std::function<void()> first_;
    QTimer timer_;
};
