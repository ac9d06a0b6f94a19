/*
 * Builds a fixed-size warning dialog once, with its three buttons. ask() then reuses it for each
 * message, showing either Si and No or Aceptar alone. It runs the dialog modally and returns which
 * button was pressed.
 */
#include "editor/checks/Validaciones.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace editor {

Validaciones::Validaciones(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Validaciones"));
    setWindowTitle(QStringLiteral("Controles de Valores"));
    setFixedSize(4995 / 15, 2715 / 15);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("Mensaje"));
    message_->setWordWrap(true);
    message_->setAutoFillBackground(true);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    message_->setFont(font);
    si_ = new QPushButton(QStringLiteral("Si"), this);
    si_->setObjectName(QStringLiteral("Si"));
    no_ = new QPushButton(QStringLiteral("No"), this);
    no_->setObjectName(QStringLiteral("No"));
    aceptar_ = new QPushButton(QStringLiteral("Aceptar"), this);
    aceptar_->setObjectName(QStringLiteral("Aceptar"));
    // Each button records its answer before accepting, so exec() returns with answer_ already set.
    const auto answerWith = [this](RuleAnswer a) {
        return [this, a] {
            answer_ = a;
            accept();
        };
    };
    connect(si_, &QPushButton::clicked, this, answerWith(RuleAnswer::Si));
    connect(no_, &QPushButton::clicked, this, answerWith(RuleAnswer::No));
    connect(aceptar_, &QPushButton::clicked, this, answerWith(RuleAnswer::Aceptar));

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(message_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {si_, no_, aceptar_}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
}

RuleAnswer Validaciones::ask(const QString& text, bool yesNo, bool highlighted) {
    message_->setText(text);
    si_->setVisible(yesNo);
    no_->setVisible(yesNo);
    aceptar_->setVisible(!yesNo);
    QPalette pal = QApplication::palette(this);
    if (highlighted) pal.setColor(QPalette::Window, QColor(255, 255, 192));
    setPalette(pal);
    message_->setPalette(pal);
    // Reset before each showing, so a close without a button, such as Escape, returns Aceptar
    // rather than the previous answer.
    answer_ = RuleAnswer::Aceptar;
    // A pending hourglass must not stay over the question.
    int restored = 0;
    // Qt keeps override cursors as a stack. Every level is popped and counted so the normal cursor
    // shows over the dialog.
    while (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
        ++restored;
    }
    exec();
    // The same number of levels is pushed back afterwards, all as the wait cursor, whatever shapes
    // they had before.
    for (int i = 0; i < restored; ++i) QApplication::setOverrideCursor(Qt::WaitCursor);
    return answer_;
}

} // namespace editor
