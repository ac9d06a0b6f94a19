#pragma once
// The splash window shown while the main window loads.

#include "ui/Clock.h"

#include <QDateTime>
#include <QWidget>

class QLabel;
class QTimer;

namespace shell {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    // picturePath: "Principal.jpg" of the program folder (may be missing).
    SplashWindow(const QString& picturePath, const ui::Clock& clock);
    ~SplashWindow() override;
    bool ready() const { return ready_; }
    // One timer tick: ready once more than one second boundary has passed.
    void tick();

signals:
    void pictureClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ui::Clock clock_;
    QDateTime loaded_;
    bool ready_ = false;
    QLabel* picture_;
    QTimer* timer_;
};

} // namespace shell
