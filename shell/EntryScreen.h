#pragma once
// The entry screen "Entrada": a fixed picture, a slideshow from "Imagenes",
// the version, and the two ways in.

#include "ui/Clock.h"

#include <QDateTime>
#include <QStringList>
#include <QWidget>

class QLabel;
class QTimer;

namespace shell {

class EntryScreen : public QWidget {
    Q_OBJECT
public:
    EntryScreen(const QString& programFolder, const ui::Clock& clock, QWidget* parent = nullptr);
    // One slideshow tick (the timer calls it every second).
    void tick();
    QStringList slides() const { return files_; }
    QString currentSlide() const { return current_; }

signals:
    void enterRequested();     // "Ingresar"
    void newClientRequested(); // "Nuevo Cliente"

private:
    QString folder_;
    ui::Clock clock_;
    QStringList files_;
    int position_ = 0;
    QDateTime lastChange_;
    QString current_;
    QLabel* slide_;
    QTimer* timer_;
};

} // namespace shell
