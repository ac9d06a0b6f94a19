/*
 * Shows a fixed-size frameless splash with a picture, and keeps the wait cursor for its whole
 * lifetime: the constructor sets it and the destructor restores it. A one-second timer calls tick,
 * which sets the ready flag that the caller polls. Releasing the mouse on the picture emits
 * pictureClicked.
 */
#include "shell/SplashWindow.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

namespace shell {

namespace {
// Integer division by 15: the window is 15195/15 = 1013 by 11340/15 = 756 pixels, and the picture
// is 1008 by 738.
constexpr int twips(int t) { return t / 15; }
} // namespace

SplashWindow::SplashWindow(const QString& picturePath, const ui::Clock& clock)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), clock_(clock) {
    setObjectName(QStringLiteral("Logo"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setFixedSize(twips(15195), twips(11340));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(4, 60, 119));
    setPalette(pal);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    loaded_ = clock_.now();
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Image1"));
    picture_->setGeometry(0, 0, twips(15120), twips(11070));
    picture_->setScaledContents(true);
    if (QFile::exists(picturePath)) picture_->setPixmap(QPixmap(picturePath));
    picture_->installEventFilter(this);

    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &SplashWindow::tick);
    timer_->start();
}

SplashWindow::~SplashWindow() { QApplication::restoreOverrideCursor(); }

void SplashWindow::tick() {
    // Whole seconds counted as second boundaries crossed, as a clock shows them.
    const qint64 boundaries = clock_.now().toSecsSinceEpoch() - loaded_.toSecsSinceEpoch();
    // Counted per whole second: if the window loaded at 10.9 s, a tick at 11.9 s gives 1 and a
    // tick at 12.9 s gives 2, which sets ready.
    if (boundaries > 1) ready_ = true;
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picture_ && event->type() == QEvent::MouseButtonRelease) emit pictureClicked();
    // The event is passed on, not consumed, so the label still gets it.
    return QWidget::eventFilter(watched, event);
}

} // namespace shell
