/*
 * Builds and drives the development and lap length calculator window. The constructor assembles
 * the input column, the two result tables, the lap-type reference and the notes, then wires the
 * bar, the concrete row and the top-bar radio to recomputation. Choosing a concrete line fills the
 * hidden MPa and kg/cm2 fields. recompute clears every registered result cell and stops while the
 * bar or the MPa value is missing. Otherwise it passes the bar number, MPa, top-bar flag and fy to
 * developmentLengths, and display writes the results into cells found by object name.
 */
#include "aids/DevelopmentCalculator.h"

#include "aids/development.h"
#include "store/numbers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace aids {

namespace {

// The heads shared by both result blocks; `rowHead` heads the row captions.
void resultHeads(QGridLayout* grid, const QString& rowHead) {
    // Row 0: each head spans two columns, columns 1–2 for calculated values and 3–4 for suggested
    // ones.
    grid->addWidget(tableHead(QStringLiteral("Valores  Calculados")), 0, 1, 1, 2);
    grid->addWidget(tableHead(QStringLiteral("Valores apróx. Sugeridos")), 0, 3, 1, 2);
    // The laps table passes "CLASE" for its row captions. The development table passes an empty
    // string, so row 1, column 0 stays blank.
    if (!rowHead.isEmpty()) grid->addWidget(tableHead(rowHead), 1, 0);
    for (int column : {1, 3}) {
        grid->addWidget(plainLabel(QStringLiteral("a Compresión")), 1, column, Qt::AlignCenter);
        grid->addWidget(plainLabel(QStringLiteral("a Tracción")), 1, column + 1, Qt::AlignCenter);
    }
}

QString text(long long value) { return QString::number(value); }

} // namespace

DevelopmentCalculator::DevelopmentCalculator(ui::Context& context, QWidget* parent)
    : AidWindow(9045, 6210, 1000, parent), context_(context) {
    setObjectName(QStringLiteral("Longitudd"));
    setWindowTitle(QStringLiteral(
        "Longitud de Desarrollo y Traslapos de Barras Corrugadas  TK-60   fy  60.000 p.s.i."));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    auto* top = new QHBoxLayout;
    top->addWidget(buildInputs());
    auto* blocks = new QVBoxLayout;
    blocks->setSpacing(8);
    blocks->addWidget(buildDevelopment());
    blocks->addWidget(buildLaps());
    blocks->addStretch();
    top->addLayout(blocks, 1);
    layout->addLayout(top);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(buildLapTypes());
    bottom->addWidget(buildNotes(), 1);
    layout->addLayout(bottom);
    layout->addWidget(closeButton(QStringLiteral("&Cerrar")), 0, Qt::AlignRight);

    for (QWidget* input : {static_cast<QWidget*>(bar_), static_cast<QWidget*>(concrete_),
                           static_cast<QWidget*>(topYes_), static_cast<QWidget*>(topNo_)})
        enterMovesOn(input);
    // Bar and top-bar changes recompute directly. A concrete change goes through chooseConcrete,
    // which must update the hidden MPa field before recomputing.
    connect(bar_, &QComboBox::currentIndexChanged, this, &DevelopmentCalculator::recompute);
    connect(concrete_, &QListWidget::currentRowChanged, this,
            &DevelopmentCalculator::chooseConcrete);
    // Only topYes_ is connected: the two radios share a parent, so checking either one toggles
    // topYes_.
    connect(topYes_, &QRadioButton::toggled, this, &DevelopmentCalculator::recompute);
}

QWidget* DevelopmentCalculator::buildInputs() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);

    auto* barRow = new QHBoxLayout;
    barRow->addWidget(plainLabel(QStringLiteral("Barra No.")));
    bar_ = new QComboBox;
    bar_->setObjectName(QStringLiteral("FDiametro"));
    bar_->addItems(developmentBars());
    // Index -1 means no bar is chosen at the start, so recompute shows nothing until the user
    // picks one.
    bar_->setCurrentIndex(-1);
    barRow->addWidget(bar_);
    barRow->addStretch();
    column->addLayout(barRow);

    // f'c: the lines list psi, MPa and kg/cm2 in columns set by blanks; the
    // heads sit over the middle of each column.
    concrete_ = new QListWidget;
    concrete_->setObjectName(QStringLiteral("Longitudd"));
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    // Half a point below the window's compact font, so the 38 character columns fit.
    mono.setPointSizeF(font().pointSizeF() - 0.5);
    concrete_->setFont(mono);
    concrete_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    concrete_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const ConcreteLine& line : concreteLines()) concrete_->addItem(line.text);
    const QFontMetricsF metrics(mono);
    const double blank = metrics.horizontalAdvance(QLatin1Char(' '));
    const int frame = concrete_->frameWidth();
    // The width is 38 blank widths plus both frame sides. The height is four rows plus both frames
    // and 2 pixels, so four lines show without the scroll bars, which are both off.
    concrete_->setFixedSize(int(blank * 38) + 2 * frame,
                            concrete_->sizeHintForRow(0) * 4 + 2 * frame + 2);

    auto* heads = new QWidget;
    // The heads strip matches the list's width so that offsets computed from `blank` line up with
    // the list's columns.
    heads->setFixedSize(concrete_->width(), fontMetrics().height() + 6);
    auto place = [&](QLabel* head, double middleChar) {
        head->setParent(heads);
        head->adjustSize();
        // Centres a head on a character column: with blank 6, frame 1 and an 18-pixel "MPa" at
        // column 20, x = 1 + 3 + 120 − 9 = 115.
        head->move(int(frame + 3 + blank * middleChar - head->width() / 2.0), 2);
    };
    auto* fc = new QLabel(QStringLiteral("f '<sub>c</sub>"));
    // Rich text here, unlike the other captions, so the subscript c renders.
    fc->setTextFormat(Qt::RichText);
    fc->setParent(heads);
    fc->move(0, 0);
    place(plainLabel(QStringLiteral("psi")), 6.5);
    place(plainLabel(QStringLiteral("MPa")), 20);
    place(plainLabel(QStringLiteral("kg/cm2")), 33.5);
    column->addWidget(heads);
    column->addWidget(concrete_);

    mpa_ = new QLineEdit;
    mpa_->setObjectName(QStringLiteral("FMPA"));
    kg_ = new QLineEdit;
    kg_->setObjectName(QStringLiteral("FKG1"));
    fy_ = new QLineEdit(QStringLiteral("420"));
    fy_->setObjectName(QStringLiteral("FKG"));
    // These read-only fields are parented to the box but kept out of the layout. mpa_ and kg_ are
    // filled by chooseConcrete, and fy_ stays at "420" for recompute.
    for (QLineEdit* hidden : {mpa_, kg_, fy_}) {
        hidden->setParent(box);
        hidden->setReadOnly(true);
        hidden->hide();
    }

    auto* top = new QGroupBox;
    top->setObjectName(QStringLiteral("FSi"));
    auto* topLayout = new QGridLayout(top);
    topLayout->setContentsMargins(6, 4, 6, 4);
    topLayout->setVerticalSpacing(0);
    topLayout->addWidget(plainLabel(QStringLiteral("Barra Superior")), 0, 0);
    topLayout->addWidget(plainLabel(QStringLiteral("Tiene más de 30 cm de")), 1, 0);
    topLayout->addWidget(plainLabel(QStringLiteral("Concreto por debajo")), 2, 0);
    topYes_ = new QRadioButton(QStringLiteral("si"));
    topYes_->setObjectName(QStringLiteral("FSi_0"));
    topNo_ = new QRadioButton(QStringLiteral("no"));
    topNo_->setObjectName(QStringLiteral("FSi_1"));
    topYes_->setChecked(true);
    // Each radio spans two rows, one row apart, so the pair sits beside the three caption lines.
    topLayout->addWidget(topYes_, 0, 1, 2, 1);
    topLayout->addWidget(topNo_, 1, 1, 2, 1);
    column->addWidget(top);

    auto* minimum = new QGroupBox(QStringLiteral("Condiciones mínimas"));
    auto* minLayout = new QGridLayout(minimum);
    minLayout->setContentsMargins(6, 4, 6, 4);
    minLayout->setVerticalSpacing(2);
    minLayout->addWidget(plainLabel(QStringLiteral("Separación entre barras")), 0, 0);
    // result() both creates the cell and registers it in results_, so recompute clears these cells
    // too.
    minLayout->addWidget(result(QStringLiteral("Separacion")), 0, 1);
    minLayout->addWidget(plainLabel(QStringLiteral("Recubrimiento libre")), 1, 0);
    minLayout->addWidget(result(QStringLiteral("Recubrimiento")), 1, 1);
    column->addWidget(minimum);
    column->addStretch();
    return box;
}

QWidget* DevelopmentCalculator::resultBlock(const QString& title, const QString& rowHead,
                                            const QStringList& rows, const QStringList& names) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    column->addWidget(plainLabel(title));
    auto* table = new QGridLayout;
    table->setSpacing(1);
    resultHeads(table, rowHead);
    for (int r = 0; r < rows.size(); ++r) table->addWidget(tableHead(rows[r]), 2 + r, 0);
    // Names fill the table row by row, four per row: i = 5 lands on row 3, column 2. Row captions
    // go in column 0, one per entry in rows.
    for (int i = 0; i < names.size(); ++i) table->addWidget(result(names[i]), 2 + i / 4, 1 + i % 4);
    column->addLayout(table);
    return box;
}

QWidget* DevelopmentCalculator::buildDevelopment() {
    return resultBlock(
        QStringLiteral("L O N G I T U D    D E    D E S A R R O L L O     l   - mm - NSR-10- C.12"),
        QString(), {QStringLiteral("Sin"), QStringLiteral("Con")},
        {"DesSinComp", "DesSinTrac", "SugSinComp", "SugSinTrac", "DesConComp", "DesConTrac",
         "SugConComp", "SugConTrac"});
}

QWidget* DevelopmentCalculator::buildLaps() {
    QWidget* block =
        resultBlock(QStringLiteral("T R A S L A P O S  - mm-   NSR-10- C.12"),
                    QStringLiteral("CLASE"), {QStringLiteral("A"), QStringLiteral("B")},
                    {"TrasAComp", "TrasATrac", "SugAComp", "SugATrac", "TrasBComp", "TrasBTrac",
                     "SugBComp", "SugBTrac"});
    // Class B has no compression lap: its cells stay empty and grey.
    for (const char* name : {"TrasBComp", "SugBComp"}) {
        // Once removed from results_, these cells are never cleared, and display never sets them,
        // so they stay empty.
        auto* cell = block->findChild<QLabel*>(QLatin1String(name));
        results_.removeOne(cell);
        cell->setEnabled(false);
        // Resetting to the window palette drops the white background tableCell gave them.
        cell->setPalette(palette());
    }
    return block;
}

QWidget* DevelopmentCalculator::buildLapTypes() {
    auto* box = new QGroupBox;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setSpacing(1);
    grid->addWidget(
        plainLabel(QStringLiteral("T I P O S   D E    T R A S L A P O S - NSR-10- C.12")), 0, 0, 1,
        3);
    auto* ratio = plainLabel(QStringLiteral("As colocado / As requerido"));
    grid->addWidget(ratio, 1, 0, 2, 1, Qt::AlignCenter);
    auto* share = plainLabel(QStringLiteral("Porcentaje máximo de As empalmado"));
    share->setWordWrap(true);
    share->setAlignment(Qt::AlignCenter);
    grid->addWidget(share, 1, 1, 1, 2);
    grid->addWidget(tableHead(QStringLiteral("50%")), 2, 1);
    grid->addWidget(tableHead(QStringLiteral("100%")), 2, 2);
    grid->addWidget(plainLabel(QStringLiteral("Mayor o igual a 2")), 3, 0);
    // Fixed reference letters, unnamed and not in results_, so recompute and display leave them
    // alone.
    grid->addWidget(tableCell(QStringLiteral("A")), 3, 1);
    grid->addWidget(tableCell(QStringLiteral("B")), 3, 2);
    grid->addWidget(plainLabel(QStringLiteral("Menor que 2")), 4, 0);
    grid->addWidget(tableCell(QStringLiteral("B")), 4, 1);
    grid->addWidget(tableCell(QStringLiteral("B")), 4, 2);
    return box;
}

QWidget* DevelopmentCalculator::buildNotes() {
    auto* box = new QGroupBox;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(6, 4, 6, 4);
    column->setSpacing(2);
    column->addWidget(plainLabel(QStringLiteral("N O T A S")));
    const QString notes[] = {
        QStringLiteral("1. Si no se cumplen las condiciones mínimas, las longitudes "
                       "deben aumentarse en un 50 %."),
        QStringLiteral("2. Cuando el refuerzo colocado excede al requerido, la longitud "
                       "puede multiplicarse por el factor  As requerido / As colocado."),
    };
    for (const QString& note : notes) {
        auto* l = plainLabel(note);
        l->setWordWrap(true);
        column->addWidget(l);
    }
    column->addStretch();
    return box;
}

QLabel* DevelopmentCalculator::result(const QString& name) {
    QLabel* cell = tableCell(QString(), name);
    cell->setMinimumWidth(46);
    results_.append(cell);
    return cell;
}

void DevelopmentCalculator::chooseConcrete() {
    const int row = concrete_->currentRow();
    // Returns when no row is selected (-1) or the row is past the end of concreteLines.
    if (row < 0 || row >= int(concreteLines().size())) return;
    const ConcreteLine& line = concreteLines()[size_t(row)];
    mpa_->setText(store::formatNumber(line.mpa));
    // recompute reads only the MPa field; the kg/cm2 value is just kept in kg_.
    kg_->setText(QString::number(line.kgcm2));
    recompute();
}

void DevelopmentCalculator::recompute() {
    // Clearing first means incomplete input or a failed calculation leaves blank cells rather than
    // old numbers.
    for (QLabel* cell : results_) cell->clear();
    if (bar_->currentIndex() < 0 || mpa_->text().isEmpty()) return;
    const auto r =
        developmentLengths(bar_->currentText().toInt(), store::leadingNumber(mpa_->text()),
                           topYes_->isChecked(), store::leadingNumber(fy_->text()));
    // When developmentLengths yields no result, the cells stay cleared.
    if (r) display(*r);
}

void DevelopmentCalculator::display(const DevelopmentResults& r) {
    auto set = [this](const char* name, long long value) {
        // Cells are found by object name, and names with no matching label are skipped.
        if (auto* cell = findChild<QLabel*>(QLatin1String(name))) cell->setText(text(value));
    };
    set("Separacion", r.spacing);
    set("Recubrimiento", r.cover);
    set("DesSinComp", r.compression.shown);
    set("DesSinTrac", r.tension.shown);
    set("DesConComp", r.compression.shown);
    set("DesConTrac", r.hooked.shown);
    set("SugSinComp", r.compression.suggested);
    set("SugSinTrac", r.tension.suggested);
    set("SugConComp", r.compression.suggested);
    set("SugConTrac", r.hooked.suggested);
    set("TrasAComp", r.lapCompression.shown);
    set("TrasATrac", r.lapA.shown);
    set("TrasBTrac", r.lapB.shown);
    set("SugAComp", r.lapCompression.suggested);
    set("SugATrac", r.lapA.suggested);
    set("SugBTrac", r.lapB.suggested);
}

} // namespace aids
