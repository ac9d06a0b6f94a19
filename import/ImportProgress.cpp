#include "import/ImportProgress.h"

#include <QCoreApplication>

#include <limits>

namespace import {

namespace {
// A quick import shows no dialog at all; a long one shows it after this.
constexpr int kShowAfterMs = 400;
constexpr int kRepaintEveryMs = 50;
} // namespace

ImportProgress::ImportProgress(QWidget* parent) : dialog_(parent) {
    dialog_.setObjectName(QStringLiteral("ImportProgress"));
    dialog_.setWindowTitle(QStringLiteral("Importar Lista de Hierros"));
    dialog_.setCancelButtonText(QStringLiteral("Cancelar"));
    dialog_.setWindowModality(Qt::ApplicationModal);
    dialog_.setAutoClose(false);
    dialog_.setAutoReset(false);
    // The dialog's own timer would show it even after the import ended, over
    // the message that follows: it is shown here, from keepGoing(), instead.
    dialog_.setMinimumDuration(std::numeric_limits<int>::max());
    dialog_.setMinimumWidth(480);
    dialog_.reset();
    dialog_.hide();
}

void ImportProgress::begin(const QString& what, int index, int count) {
    if (!started_.isValid()) started_.start();
    dialog_.setLabelText(
        count > 1 ? QStringLiteral("Importando %1 de %2:\n%3").arg(index + 1).arg(count).arg(what)
                  : QStringLiteral("Importando:\n%1").arg(what));
    // One file: the bar only says that work goes on.
    dialog_.setRange(0, count > 1 ? count : 0);
    dialog_.setValue(index);
    keepGoing();
}

bool ImportProgress::keepGoing() {
    if (!painted_.isValid() || painted_.elapsed() >= kRepaintEveryMs) {
        if (!dialog_.isVisible() && started_.isValid() && started_.elapsed() >= kShowAfterMs)
            dialog_.show();
        QCoreApplication::processEvents();
        painted_.restart();
    }
    return !dialog_.wasCanceled();
}

void ImportProgress::end() {
    dialog_.reset();
    dialog_.hide();
    started_.invalidate();
}

} // namespace import
