/*
 * Builds the spiral calculator window and keeps its results in step with its inputs. The
 * constructor lays out the input frame, the results frame and the piece row. It then connects
 * every field and the bar combo to recompute. recompute reads all fields into SpiralInputs, runs
 * computeSpiral, writes each result label, and builds the order with spiralOrder. send emits the
 * stored order_ through sendRequested. Enviar is enabled only while an order exists and something
 * is connected to that signal.
 */
#include "aids/SpiralCalculator.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaMethod>
#include <QPushButton>
#include <QVBoxLayout>

namespace aids {

namespace {

// The heads of the three section columns, over columns 1 to 3 of `row`.
void sectionHeads(QGridLayout* grid, int row) {
    // The sections are numbered 1 to 3 in columns 1 to 3; column 0 is left free for the row
    // captions.
    for (int i = 0; i < 3; ++i)
        grid->addWidget(plainLabel(QStringLiteral("Sección #%1").arg(i + 1)), row, 1 + i,
                        Qt::AlignCenter);
}

// Both frames share their columns, so each section's results stand under
// its inputs.
QGridLayout* frameGrid(QGroupBox* frame) {
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(8, 4, 8, 6);
    grid->setVerticalSpacing(3);
    grid->setHorizontalSpacing(6);
    const QString longest = QStringLiteral("Número de espirales sin traslapo");
    // This caption is the widest in either frame, and it sets column 0 for both. If a longer
    // caption is added, this string must change, or the section columns of the two frames drift
    // apart.
    grid->setColumnMinimumWidth(0, frame->fontMetrics().horizontalAdvance(longest) + 6);
    for (int c = 1; c <= 3; ++c) {
        grid->setColumnMinimumWidth(c, 70);
        grid->setColumnStretch(c, 1);
    }
    return grid;
}

} // namespace

SpiralCalculator::SpiralCalculator(QWidget* parent) : AidWindow(7485, 6750, 0, parent) {
    setObjectName(QStringLiteral("Espirales"));
    setWindowTitle(QStringLiteral("Espirales"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addWidget(buildInputs());
    layout->addWidget(buildResults());
    layout->addWidget(buildPieces());
    layout->addStretch();

    auto* buttons = new QHBoxLayout;
    enviar_ = new QPushButton(QStringLiteral("&Enviar"));
    enviar_->setObjectName(QStringLiteral("Enviar"));
    auto* limpiar = new QPushButton(QStringLiteral("&Limpiar"));
    limpiar->setObjectName(QStringLiteral("Limpiar"));
    // Neither button may become the default button when it takes focus.
    for (QPushButton* b : {enviar_, limpiar}) b->setAutoDefault(false);
    connect(enviar_, &QPushButton::clicked, this, &SpiralCalculator::send);
    connect(limpiar, &QPushButton::clicked, this, &SpiralCalculator::clearInputs);
    buttons->addStretch();
    buttons->addWidget(enviar_);
    buttons->addWidget(limpiar);
    buttons->addWidget(closeButton(QStringLiteral("&Cerrar")));
    layout->addLayout(buttons);

    // Any change in any field recomputes every result; there is no partial update.
    for (NumberField* f : {diameter_, pitch_[0], pitch_[1], pitch_[2], length_[0], length_[1],
                           length_[2], lap_, piles_})
        connect(f, &QLineEdit::textChanged, this, &SpiralCalculator::recompute);
    // currentIndexChanged carries an index that recompute does not take, and Qt drops the extra
    // argument.
    connect(bar_, &QComboBox::currentIndexChanged, this, &SpiralCalculator::recompute);
    enterMovesOn(bar_);
    // A first run on the empty fields fills the labels and sets Enviar before anything is typed.
    recompute();
    diameter_->setFocus();
}

QWidget* SpiralCalculator::buildInputs() {
    auto* frame = new QGroupBox(QStringLiteral("Calculo de Espirales"));
    QGridLayout* grid = frameGrid(frame);

    bar_ = new QComboBox;
    bar_->setObjectName(QStringLiteral("Combo1"));
    bar_->addItems(spiralBars());
    // Bar 3 is preselected; if spiralBars() has no "3", setCurrentText leaves the first item
    // selected.
    bar_->setCurrentText(QStringLiteral("3"));
    diameter_ = new NumberField(QStringLiteral("Text1"));
    grid->addWidget(plainLabel(QStringLiteral("Diámetro de la Barra")), 0, 0);
    grid->addWidget(bar_, 0, 1);
    grid->addWidget(plainLabel(QStringLiteral("Diámetro del Espiral")), 1, 0);
    grid->addWidget(diameter_, 1, 1);

    sectionHeads(grid, 2);
    grid->addWidget(plainLabel(QStringLiteral("Separación entre vueltas")), 3, 0);
    grid->addWidget(plainLabel(QStringLiteral("Longitud del pilote")), 4, 0);
    for (int i = 0; i < 3; ++i) {
        // The object names run Text1 for the diameter, Text2 to Text4 for the pitches, Text5 to
        // Text7 for the lengths, and Text8 and Text9 for lap and piles.
        pitch_[size_t(i)] = new NumberField(QStringLiteral("Text%1").arg(2 + i));
        grid->addWidget(pitch_[size_t(i)], 3, 1 + i);
    }
    for (int i = 0; i < 3; ++i) {
        length_[size_t(i)] = new NumberField(QStringLiteral("Text%1").arg(5 + i));
        grid->addWidget(length_[size_t(i)], 4, 1 + i);
    }

    lap_ = new NumberField(QStringLiteral("Text8"));
    piles_ = new NumberField(QStringLiteral("Text9"));
    grid->addWidget(plainLabel(QStringLiteral("Traslapo")), 5, 0);
    grid->addWidget(lap_, 5, 1);
    grid->addWidget(plainLabel(QStringLiteral("Total pilotes")), 6, 0);
    grid->addWidget(piles_, 6, 1);
    return frame;
}

// Creates an empty, right-aligned cell with the given object name and places it at row and column.
// It returns the cell so the caller can keep it as a member.
QLabel* SpiralCalculator::result(const QString& name, QGridLayout* grid, int row, int column) {
    QLabel* cell = tableCell(QString(), name);
    cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(cell, row, column);
    return cell;
}

QWidget* SpiralCalculator::buildResults() {
    auto* frame = new QGroupBox(QStringLiteral("Calculos"));
    QGridLayout* grid = frameGrid(frame);

    grid->addWidget(plainLabel(QStringLiteral("Perimetro")), 0, 0);
    perimeter_ = result(QStringLiteral("Uno"), grid, 0, 1);
    sectionHeads(grid, 1);
    grid->addWidget(plainLabel(QStringLiteral("Número de vueltas")), 2, 0);
    const char* turnNames[] = {"Dos", "Tres", "Cuatro"};
    for (int i = 0; i < 3; ++i)
        turns_[size_t(i)] = result(QLatin1String(turnNames[i]), grid, 2, 1 + i);

    // Each row pairs a caption and an object name with the member that receives its label. The
    // loop writes through that pointer, so all five members are set by the time buildResults
    // returns. They fill rows 3 to 7 of column 1.
    const struct {
        const char* caption;
        const char* name;
        QLabel** cell;
    } rows[] = {
        {"Longitud sin traslapo", "Cinco", &withoutLaps_},
        {"Número de espirales sin traslapo", "Seis", &spiralsWithoutLaps_},
        {"Longitud traslapo", "Siete", &lapLength_},
        {"Número de espirales por pilote", "Ocho", &perPile_},
        {"Total espirales a pedir", "Nueve", &total_},
    };
    int row = 3;
    for (const auto& r : rows) {
        grid->addWidget(plainLabel(QString::fromUtf8(r.caption)), row, 0);
        *r.cell = result(QLatin1String(r.name), grid, row, 1);
        ++row;
    }
    return frame;
}

QWidget* SpiralCalculator::buildPieces() {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(8, 0, 8, 0);
    grid->setVerticalSpacing(3);
    // fullPieces_ shows the count in front of its caption. lastPiece_ on row 1 shows the length,
    // in cm, of the single remaining spiral.
    fullPieces_ = tableCell(QString(), QStringLiteral("Label2"));
    lastPiece_ = tableCell(QString(), QStringLiteral("Label3"));
    for (QLabel* l : {fullPieces_, lastPiece_}) {
        l->setMinimumWidth(70);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    grid->addWidget(fullPieces_, 0, 1);
    grid->addWidget(plainLabel(QStringLiteral("Espirales de 11.99 cm")), 0, 2, 1, 2);
    grid->addWidget(plainLabel(QStringLiteral("1 Espiral de")), 1, 0, Qt::AlignRight);
    grid->addWidget(lastPiece_, 1, 1);
    grid->addWidget(plainLabel(QStringLiteral("cm")), 1, 2);
    // Column 3 takes the spare width, which keeps the cells and captions packed to the left.
    grid->setColumnStretch(3, 1);
    return box;
}

// The texts are passed as typed, without parsing. The brace order must follow SpiralInputs:
// diameter, three pitches, three lengths, lap, piles.
SpiralInputs SpiralCalculator::inputs() const {
    return {diameter_->text(),
            {pitch_[0]->text(), pitch_[1]->text(), pitch_[2]->text()},
            {length_[0]->text(), length_[1]->text(), length_[2]->text()},
            lap_->text(),
            piles_->text()};
}

void SpiralCalculator::recompute() {
    const SpiralInputs in = inputs();
    const SpiralResults r = computeSpiral(in);
    perimeter_->setText(spiralText(r.perimeter));
    for (size_t i = 0; i < 3; ++i) turns_[i]->setText(spiralText(r.turns[i]));
    withoutLaps_->setText(spiralText(r.lengthWithoutLaps));
    spiralsWithoutLaps_->setText(spiralText(r.spiralsWithoutLaps));
    lapLength_->setText(spiralText(r.lapLength));
    perPile_->setText(spiralText(r.spiralsPerPile));
    total_->setText(spiralText(r.spiralsTotal));
    // fullPieces is optional; without a value the label is left empty rather than showing 0.
    fullPieces_->setText(r.fullPieces ? QString::number(*r.fullPieces) : QString());
    lastPiece_->setText(lastPieceText(r.lastPieceCm));

    // order_ is replaced on every run, so it matches the fields as they were at the last
    // recompute.
    order_ = spiralOrder(bar_->currentText(), in, r);
    // The receiver check is made only here. A connection made after the last recompute enables
    // Enviar only at the next change of a field.
    const bool received =
        isSignalConnected(QMetaMethod::fromSignal(&SpiralCalculator::sendRequested));
    enviar_->setEnabled(order_.has_value() && received);
}

// Clearing a field emits textChanged, so recompute runs by itself and the labels and Enviar
// follow.
void SpiralCalculator::clearInputs() {
    for (NumberField* f : {diameter_, pitch_[0], pitch_[1], pitch_[2], length_[0], length_[1],
                           length_[2], lap_, piles_})
        f->clear();
    diameter_->setFocus();
}

// Recomputing first makes the order sent match the fields at the moment of the click. Nothing is
// emitted when no order can be built.
void SpiralCalculator::send() {
    recompute();
    if (order_) emit sendRequested(*order_);
}

} // namespace aids
