/*
 * Builds the stirrup calculator: beam width, height and four covers on the left, the
 * StirrupDrawing in the middle, and cut lengths per bar for 135º and 90º hooks on the right. Every
 * change in the six fields calls recompute. recompute passes their texts to stirrupTable and
 * writes each returned line into the cells keyed by its bar number. The "..." button only emits
 * minimumCoverRequested; opening the cover table is left to whatever connects it.
 */
#include "aids/StirrupCalculator.h"

#include "aids/Drawings.h"
#include "aids/stirrups.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace aids {

namespace {

QLabel* coverCaption(int index) {
    auto* l = new QLabel(QStringLiteral("r<sub>%1</sub>").arg(index));
    l->setTextFormat(Qt::RichText);
    return l;
}

} // namespace

StirrupCalculator::StirrupCalculator(ui::Context& context, QWidget* parent)
    : AidWindow(7875, 4605, 1000, parent), context_(context) {
    setObjectName(QStringLiteral("Estribos"));
    setWindowTitle(QStringLiteral("Estribos"));

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildInputs());
    layout->addWidget(new StirrupDrawing, 1);
    layout->addWidget(buildTable());

    // The recompute connection on r1_ is made before the copy below, so Qt runs it first. A
    // keystroke in r1 recomputes once with the old r2 to r4. Then each setText that changes r2, r3
    // or r4 recomputes again, up to four runs in all.
    for (NumberField* f : {fb_, fh_, r1_, r2_, r3_, r4_})
        connect(f, &QLineEdit::textChanged, this, &StirrupCalculator::recompute);
    // One cover is usually the same on every side: typed once, copied to the
    // others, which can then be changed one by one.
    connect(r1_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Any cover edited one by one is overwritten as soon as r1 changes again.
        for (NumberField* f : {r2_, r3_, r4_}) f->setText(text);
    });
    recompute();
    fb_->setFocus();
}

QWidget* StirrupCalculator::buildInputs() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);

    auto* beam = new QGroupBox(QStringLiteral("Viga"));
    auto* beamGrid = new QGridLayout(beam);
    beamGrid->setContentsMargins(8, 4, 8, 4);
    beamGrid->setVerticalSpacing(3);
    fb_ = new NumberField(QStringLiteral("Fb"));
    fh_ = new NumberField(QStringLiteral("Fh"));
    beamGrid->addWidget(new QLabel(QStringLiteral("b")), 0, 0);
    beamGrid->addWidget(fb_, 0, 1);
    beamGrid->addWidget(new QLabel(QStringLiteral("h")), 1, 0);
    beamGrid->addWidget(fh_, 1, 1);
    column->addWidget(beam);

    auto* covers = new QGroupBox(QStringLiteral("Recubrimiento"));
    auto* coverGrid = new QGridLayout(covers);
    coverGrid->setContentsMargins(8, 4, 8, 4);
    coverGrid->setVerticalSpacing(3);
    r1_ = new NumberField(QStringLiteral("R1"));
    r2_ = new NumberField(QStringLiteral("R2"));
    r3_ = new NumberField(QStringLiteral("R3"));
    r4_ = new NumberField(QStringLiteral("R4"));
    int row = 0;
    for (NumberField* f : {r1_, r2_, r3_, r4_}) {
        coverGrid->addWidget(coverCaption(row + 1), row, 0);
        coverGrid->addWidget(f, row, 1);
        ++row;
    }
    column->addWidget(covers);

    // All six fields are capped at 60 pixels wide.
    for (NumberField* f : {fb_, fh_, r1_, r2_, r3_, r4_}) f->setMaximumWidth(60);

    auto* minimum = new QHBoxLayout;
    minimum->addWidget(new QLabel(QStringLiteral("Recubrimiento Minimo")));
    auto* open = new QPushButton(QStringLiteral("..."));
    open->setObjectName(QStringLiteral("VerRecubrimiento"));
    open->setFixedWidth(24);
    // This is a signal-to-signal connection: a click simply re-emits minimumCoverRequested.
    connect(open, &QPushButton::clicked, this, &StirrupCalculator::minimumCoverRequested);
    minimum->addWidget(open);
    column->addLayout(minimum);
    column->addStretch();
    return box;
}

QWidget* StirrupCalculator::buildTable() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);

    auto* title = new QLabel(QStringLiteral("Longitud  estribo - cm"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);

    auto* grid = new QGridLayout;
    grid->setSpacing(1);
    // Barra No. spans both head rows, and Gancho Estandar spans the two hook columns, with 135º to
    // the left of 90º.
    grid->addWidget(tableHead(QStringLiteral("Barra No.")), 0, 0, 2, 1);
    grid->addWidget(tableHead(QStringLiteral("Gancho Estandar")), 0, 1, 1, 2);
    grid->addWidget(tableHead(QStringLiteral("135º")), 1, 1);
    grid->addWidget(tableHead(QStringLiteral("90º")), 1, 2);
    int row = 2;
    // There is one row for each entry of stirrupAllowances(), keyed by bar number. Every bar that
    // stirrupTable returns must have a row here, because recompute looks its cells up by that key.
    for (const auto& a : stirrupAllowances()) {
        grid->addWidget(tableHead(QString::number(a.bar)), row, 0);
        // The cells are named L135_ and L90_ followed by the bar number.
        cells135_[a.bar] = tableCell(QString(), QStringLiteral("L135_%1").arg(a.bar));
        cells90_[a.bar] = tableCell(QString(), QStringLiteral("L90_%1").arg(a.bar));
        cells135_[a.bar]->setMinimumWidth(60);
        cells90_[a.bar]->setMinimumWidth(60);
        grid->addWidget(cells135_[a.bar], row, 1);
        grid->addWidget(cells90_[a.bar], row, 2);
        ++row;
    }
    column->addLayout(grid);
    column->addStretch();

    auto* buttons = new QHBoxLayout;
    auto* nuevo = new QPushButton(QStringLiteral("&Nuevo"));
    nuevo->setObjectName(QStringLiteral("Nuevo"));
    nuevo->setAutoDefault(false);
    QPushButton* cerrar = closeButton(QStringLiteral("&Cerrar"));
    connect(nuevo, &QPushButton::clicked, this, &StirrupCalculator::clearInputs);
    buttons->addWidget(nuevo);
    buttons->addWidget(cerrar);
    column->addLayout(buttons);
    return box;
}

void StirrupCalculator::recompute() {
    const StirrupInputs in{fb_->text(), fh_->text(), r1_->text(),
                           r2_->text(), r3_->text(), r4_->text()};
    // The cells are found by bar number, so the order of the returned lines does not matter.
    for (const StirrupLine& line : stirrupTable(in)) {
        cells135_[line.bar]->setText(line.hook135);
        cells90_[line.bar]->setText(line.hook90);
    }
}

// Clearing r1 also copies its empty text to r2 to r4, and every change recomputes the table.
void StirrupCalculator::clearInputs() {
    for (NumberField* f : {fb_, fh_, r1_, r2_, r3_, r4_}) f->clear();
    fb_->setFocus();
}

} // namespace aids
