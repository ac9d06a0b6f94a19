/*
 * Shows six checkboxes, a W 60 and an A 37 column for each of three diameter groups, and returns
 * the ticks as a bit set. Each box's object name and bit follow kGradeBoxes through the index 2g +
 * k. An accepted dialog's ticks are kept in a file-level value and become the next dialog's
 * starting state; a cancelled dialog changes nothing.
 */
#include "import/text/SteelGradeDialog.h"

#include "import/text/ImportarTexto.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace import::text {

namespace {
// Bars are "W 60" unless the user says otherwise; the ticks of the last
// import stay for the next one.
int remembered = answerOfGrades({true, false, true, false, true, false});
} // namespace

SteelGradeDialog::SteelGradeDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(kGradeDialog);
    setWindowTitle(QStringLiteral("Calidad del acero"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("W 60"), this), 0, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("A 37"), this), 0, 2, Qt::AlignCenter);
    const QStringList groups = {QStringLiteral("No.2    (1/4)"), QStringLiteral("No.3    (3/8)"),
                                QStringLiteral("No.4 a No. 10")};
    // By default this is 21, which ticks the W 60 column of all three groups.
    const GradeBoxes start = gradesOfAnswer(remembered);
    for (int g = 0; g < 3; ++g) {
        grid->addWidget(new QLabel(groups[g], this), g + 1, 0);
        for (int k = 0; k < 2; ++k) {
            auto* box = new QCheckBox(this);
            box->setObjectName(kGradeBoxes[2 * g + k]);
            box->setChecked(start[size_t(2 * g + k)]);
            grid->addWidget(box, g + 1, k + 1, Qt::AlignCenter);
            // boxes_ holds the boxes in 2g + k order, which ticked relies on to map index i to bit
            // i.
            boxes_ << box;
        }
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Calidad del acero de las barras del archivo"), this));
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

int SteelGradeDialog::ticked() const {
    GradeBoxes g{};
    for (int i = 0; i < 6; ++i) g[size_t(i)] = boxes_[i]->isChecked();
    return answerOfGrades(g);
}

int askCalidadAcero(QWidget* parent, const ui::Choice&) {
    SteelGradeDialog dialog(parent);
    // Cancel returns -1 and leaves the remembered ticks unchanged.
    if (dialog.exec() != QDialog::Accepted) return -1;
    remembered = dialog.ticked();
    return remembered;
}

} // namespace import::text
