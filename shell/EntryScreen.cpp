/*
 * Builds the entry screen: a fixed logo, a slide picture, the version text and two buttons that
 * only emit signals. The file list of the program folder's Imagenes directory is read once, in
 * name order. A one-second timer calls tick, which shows the next readable picture once more than
 * two seconds have passed since the last change, and wraps back to the start of the list.
 */
#include "shell/EntryScreen.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace shell {

EntryScreen::EntryScreen(const QString& programFolder, const ui::Clock& clock, QWidget* parent)
    : QWidget(parent), folder_(programFolder), clock_(clock) {
    setObjectName(QStringLiteral("Presentacion"));
    setWindowTitle(QStringLiteral("Entrada"));
    // The sizes are given in twips at 15 per pixel: 675 × 486 pixels.
    setFixedSize(10125 / 15, 7290 / 15);

    auto* fixed = new QLabel(this);
    fixed->setObjectName(QStringLiteral("Image3"));
    fixed->setScaledContents(true);
    fixed->setFixedSize(310, 222);
    const QString logo = folder_ + QStringLiteral("/Logo.jpg");
    // Without a logo file the label stays empty.
    if (QFile::exists(logo)) fixed->setPixmap(QPixmap(logo));

    slide_ = new QLabel(this);
    slide_->setObjectName(QStringLiteral("Image2"));
    slide_->setScaledContents(true);
    slide_->setFixedSize(310, 222);

    auto* version = new QLabel(QStringLiteral("Versión 2025.1"), this);
    version->setObjectName(QStringLiteral("Label1_0"));

    auto* enter = new QPushButton(QStringLiteral("Ingresar"), this);
    enter->setObjectName(QStringLiteral("Command3"));
    enter->setDefault(true);
    enter->setAutoDefault(true);
    auto* client = new QPushButton(QStringLiteral("Nuevo Cliente"), this);
    client->setObjectName(QStringLiteral("Command2"));
    connect(enter, &QPushButton::clicked, this, &EntryScreen::enterRequested);
    connect(client, &QPushButton::clicked, this, &EntryScreen::newClientRequested);

    auto* pictures = new QHBoxLayout;
    pictures->addWidget(fixed);
    pictures->addWidget(slide_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(version);
    buttons->addStretch();
    buttons->addWidget(client);
    buttons->addWidget(enter);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addLayout(pictures);
    layout->addStretch(2);
    layout->addLayout(buttons);

    const QDir images(folder_ + QStringLiteral("/Imagenes"));
    if (images.exists()) files_ = images.entryList(QDir::Files, QDir::Name);
    // The last change is backdated three seconds, so the tick at the end of construction already
    // shows the first slide.
    lastChange_ = clock_.now().addSecs(-3);

    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &EntryScreen::tick);
    timer_->start();
    tick();
}

void EntryScreen::tick() {
    // Waits while two seconds or less have passed, so a slide stays for about three timer ticks.
    // With no files, position 0 is not below size 0, so the method returns before the modulo by
    // zero below.
    if (lastChange_.secsTo(clock_.now()) <= 2 || position_ >= files_.size()) return;
    const QString path = folder_ + QStringLiteral("/Imagenes/") + files_[position_];
    // Unreadable pictures are passed over; the slide shown stays.
    QImageReader reader(path);
    const QImage image = reader.read();
    if (!image.isNull()) {
        slide_->setPixmap(QPixmap::fromImage(image));
        current_ = files_[position_];
    }
    // Time and position advance even when the picture could not be read, so a bad file costs one
    // interval and does not stall the show.
    lastChange_ = clock_.now();
    // Wraps around: with three files the position goes 0, 1, 2, 0.
    position_ = (position_ + 1) % files_.size();
}

} // namespace shell
