/*
 * Builds a one-shot modal dialog from a ui::Choice: its text, the highlight background and one
 * button per option. It reports the index of the button pressed, and askValidaciones runs it and
 * returns that index.
 */
#include "editor/checks/ValueRuleDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace editor {

ValueRuleDialog::ValueRuleDialog(const ui::Choice& choice, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Validaciones"));
    setWindowTitle(QStringLiteral("Controles de Valores"));
    setFixedSize(4995 / 15, 2715 / 15);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    message_ = new QLabel(choice.text, this);
    message_->setObjectName(QStringLiteral("Mensaje"));
    message_->setWordWrap(true);
    message_->setAutoFillBackground(true);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    message_->setFont(font);
    // A follow-up message of the chain comes with the other background.
    QPalette pal = QApplication::palette(this);
    if (choice.highlighted) pal.setColor(QPalette::Window, QColor(255, 255, 192));
    setPalette(pal);
    message_->setPalette(pal);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(message_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Each button is named by its option text, and its lambda captures its index. Option 0 is the
    // first entry, which is "Si" when the choice offers Si and No.
    for (int i = 0; i < choice.options.size(); ++i) {
        auto* b = new QPushButton(choice.options[i], this);
        b->setObjectName(choice.options[i]);
        connect(b, &QPushButton::clicked, this, [this, i] {
            option_ = i;
            accept();
        });
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
}

// A new dialog is made on each call. When it closes without a button press, the result stays -1,
// which ruleAnswer reads as Aceptar.
int askValidaciones(QWidget* parent, const ui::Choice& choice) {
    ValueRuleDialog dialog(choice, parent);
    dialog.exec();
    return dialog.option();
}

} // namespace editor
