/*
 * Builds the modal choice dialog of the Nuevo button: a bold title over three rows, each with a
 * small button and a caption. Each button stores its LimpiarChoice and accepts the dialog.
 * askLimpiar runs the dialog and returns that choice, which stays Cancel if the dialog is closed
 * without a button.
 */
#include "editor/Limpiar.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace editor {

Limpiar::Limpiar(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Limpiar"));
    setWindowTitle(QStringLiteral("Limpiar"));
    auto* layout = new QGridLayout(this);
    auto* title = new QLabel(QStringLiteral("DESEA CREAR"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title, 0, 0, 1, 2, Qt::AlignCenter);
    const struct {
        const char* name;
        const char* caption;
        LimpiarChoice choice;
    } rows[] = {{"NuevaCartilla", "NUEVA CARTILLA", LimpiarChoice::NewList},
                {"NuevoElemento", "NUEVO ELEMENTO", LimpiarChoice::NewElement},
                {"Cancelar", "CANCELAR", LimpiarChoice::Cancel}};
    int r = 1;
    for (const auto& row : rows) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(row.name));
        button->setFixedSize(22, 22);
        layout->addWidget(button, r, 0);
        layout->addWidget(new QLabel(QString::fromUtf8(row.caption), this), r, 1);
        // Copied so the lambda captures the value, not the loop's row.
        const LimpiarChoice choice = row.choice;
        connect(button, &QPushButton::clicked, this, [this, choice] {
            choice_ = choice;
            accept();
        });
        ++r;
    }
    // Fixed at 233 by 151 through integer division.
    setFixedSize(3495 / 15, 2265 / 15);
}

LimpiarChoice askLimpiar(QWidget* parent) {
    Limpiar dialog(parent);
    dialog.exec();
    return dialog.choice();
}

} // namespace editor
