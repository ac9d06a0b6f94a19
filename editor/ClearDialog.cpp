/*
 * Builds the "Limpiar" choice dialog: a bold title, then one small button per option next to its
 * caption. Clicking a button records that option's index and closes the dialog.
 */
#include "editor/ClearDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace editor {

ClearDialog::ClearDialog(const ui::Choice& choice, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Limpiar"));
    setWindowTitle(QStringLiteral("Limpiar"));
    auto* layout = new QGridLayout(this);
    auto* title = new QLabel(choice.text, this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title, 0, 0, 1, 2, Qt::AlignCenter);
    // Only the first three buttons get object names, and any further options get a button without
    // one.
    const char* names[] = {"NuevaCartilla", "NuevoElemento", "Cancelar"};
    for (int i = 0; i < choice.options.size(); ++i) {
        auto* button = new QPushButton(this);
        if (i < 3) button->setObjectName(QLatin1String(names[i]));
        button->setFixedSize(22, 22);
        layout->addWidget(button, i + 1, 0);
        layout->addWidget(new QLabel(choice.options[i], this), i + 1, 1);
        connect(button, &QPushButton::clicked, this, [this, i] {
            option_ = i;
            accept();
        });
    }
    // Integer division gives a fixed 233 by 151 pixel window.
    setFixedSize(3495 / 15, 2265 / 15);
}

int askLimpiarDialog(QWidget* parent, const ui::Choice& choice) {
    ClearDialog dialog(choice, parent);
    dialog.exec();
    // Returns -1 when the dialog is closed without pressing any option button.
    return dialog.option();
}

} // namespace editor
