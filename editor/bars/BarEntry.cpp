// The bar grid's rows: a typed cell, growth, weights, pasting, deleting,
// saving and loading. The dimension panel, shapes and marks are in
// BarEntryDimensions.cpp.
#include "editor/bars/BarEntry.h"

#include "editor/bars/bargrid.h"
#include "editor/bars/merging.h"
#include "editor/bars/weights.h"
#include "editor/header/identification.h"
#include "editor/bars/rowmenu.h"
#include "editor/shapes/client/clientshapestore.h"
#include "editor/shapes/dimensions.h"
#include "store/numbers.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace editor {

namespace {

// Follows every change of the bar grid; the element's weight is read from it
// in this one place.
class WeightWatch : public ui::SheetListener {
public:
    // Fires when a changed block covers the Suma column on row 2, where the sum lives, and after
    // any row change or clear. A block spanning rows 1 to 3 and up to Suma fires; a block on row 5
    // alone does not.
    explicit WeightWatch(std::function<void()> changed) : changed_(std::move(changed)) {}
    void cellsChanged(const ui::CellBlock& cells) override {
        if (cells.col1 <= BarCol::Suma && cells.col2 >= BarCol::Suma && cells.row1 <= 2 &&
            cells.row2 >= 2)
            changed_();
    }
    void endRowChange(ui::RowChange) override { changed_(); }
    void cleared() override { changed_(); }

private:
    std::function<void()> changed_;
};

} // namespace

BarEntry::BarEntry(store::Database* db, ui::Prompter& prompter, QObject* parent)
    : QObject(parent), db_(db), prompter_(prompter), bars_(BarCol::Count, 0) {
    setupBarSheet(bars_, {}, {}, visibleRows_);
    setupMedidas(dims_);
    bars_.onChange = [this](int col, int row) { edited(col, row); };
    dims_.onChange = [this](int col, int line) {
        if (col == DimCol::Dim) dimensionEdited(line);
    };
    dims_.onValueChanged = [this](int col, int line) {
        if (col == DimCol::Longitud && line == 1) emit lengthChanged();
    };
    auto* watch = new WeightWatch([this] { emit weightsChanged(); });
    bars_.addListener(watch);
    // watch_ owns the listener, and the destructor removes it from the sheet so the sheet never
    // keeps a pointer to it.
    watch_.reset(watch);
}

BarEntry::~BarEntry() { bars_.removeListener(watch_.get()); }

void BarEntry::loadCatalogue() {
    if (!db_) return;
    catalogueShapes_ = shapeNames(*db_);
    // Client shapes come before catalogue shapes in the list. The quantity formulas are set again
    // on the rebuilt sheet.
    setupBarSheet(bars_, sizeNames(*db_), clientShapeNames_ + catalogueShapes_, visibleRows_);
    setQuantityFormulas(bars_, quantity_);
}

// First, so that the column's typing completes a client's "U con ganchos"
// to itself and not to a longer catalogue name it begins.
void BarEntry::setClientShapeNames(const QStringList& names) {
    clientShapeNames_ = names;
    bars_.setColumnList(BarCol::NFigura, clientShapeNames_ + catalogueShapes_);
}

void BarEntry::setQuantity(const QString& quantity) {
    // The quantity is kept here and is what checkHeader and the saved element use.
    quantity_ = quantity;
    setQuantityFormulas(bars_, quantity_);
}

QString BarEntry::elementWeight() const {
    // Nothing weighed yet: no weight rather than 0.
    bool weighed = false;
    // The scan stops at the first row with a total weight.
    for (int r = 1; r <= bars_.rowCount() && !weighed; ++r)
        weighed = !bars_.isEmpty(BarCol::PesoT, r);
    return weighed ? elementWeightLabel(weightSumText(bars_)) : QString();
}

void BarEntry::setRestOfList(const QString& kilos) {
    // The rest of the list comes from the header, and weightsChanged makes the list weight be
    // recomputed with it.
    restOfList_ = kilos;
    emit weightsChanged();
}

QString BarEntry::listWeight(const QString& elementWeight) const {
    return listWeightLabel(restOfList_, elementWeight);
}

// Only store::Error is caught and shown, with a false result. Any other exception propagates.
bool BarEntry::guarded(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const store::Error& e) {
        prompter_.error(e.described());
        return false;
    }
}

bool BarEntry::checkHeader() {
    const ElementKey k = key();
    // The quantity checked is the one held here, not the header's text. A problem is warned about
    // and the focus is sent to the field it names.
    const HeaderProblem problem =
        checkHeaderForEdit({k.obra, k.frente, k.lista, k.elemento, k.numero, quantity_, k.plano});
    if (problem.message.isEmpty()) return true;
    prompter_.warning(problem.message);
    requestFocus(Focus::Header, problem.field);
    return false;
}

void BarEntry::requestFocus(Focus focus, const QString& headerField) {
    // Tells runEdit that the focus has already been redirected, so it does not send it back to the
    // grid.
    focusAsked_ = true;
    emit focusRequested(focus, headerField);
}

void BarEntry::edited(int col, int row) {
    runEdit(col, row, [&] {
        switch (col) {
        case BarCol::Diametro:
            // The size's notice is shown, and then the row's shape is applied again for the new
            // size.
            show(applySize(bars_, row, *db_));
            // The row keeps its shape, loaded again for the new size.
            if (!bars_.isEmpty(BarCol::Figura, row))
                applyShape(row, bars_.text(BarCol::Figura, row), true);
            break;
        case BarCol::NFigura: {
            const QString name = bars_.text(BarCol::NFigura, row);
            QString code = shapeCodeOfName(*db_, name);
            // A name found in neither list leaves the shape code as it was, and that old code is
            // still applied.
            if (code.isEmpty()) code = clientShapeCodeOfName(*db_, key().cliente, name);
            if (!code.isEmpty()) bars_.setText(BarCol::Figura, row, code);
            applyShape(row, bars_.text(BarCol::Figura, row), false);
            break;
        }
        case BarCol::Figura: applyShape(row, bars_.text(BarCol::Figura, row), true); break;
        case BarCol::Marca:
            // Without supplier marks, the cursor moves on to the bar mark column.
            if (supplierMarks_) typeMark(row);
            else bars_.setActiveCell(BarCol::MarcaL, row);
            paint(row);
            break;
        case BarCol::Cantidad: piecesTyped(row); break;
        default: break;
        }
    });
}

void BarEntry::runEdit(int col, int row, const std::function<void()>& action) {
    // The action writes cells, which call edited again, so handling_ blocks that re-entry. The
    // rollback restores it even when an error is thrown.
    if (handling_ || !db_) return;
    QScopedValueRollback<bool> busy(handling_, true);
    const int prompts = prompter_.count();
    focusAsked_ = false;
    // If any prompt was shown during the edit and no other focus was asked for, the focus goes
    // back to the grid.
    const auto backToGrid = qScopeGuard([&] {
        if (prompter_.count() != prompts && !focusAsked_) requestFocus(Focus::Bars);
    });
    guarded([&] {
        if (!checkHeader()) {
            bars_.clearCell(col, row);
            return;
        }
        if (previousRowOpen(bars_, row)) {
            prompter_.error(QStringLiteral("No se he terminado de llenar la linea anterior"));
            bars_.clearCell(col, row);
            return;
        }
        // Editing the last row adds a row, so the grid always keeps a spare row below the rows in
        // use.
        if (row == bars_.rowCount()) {
            bars_.addRows(1);
            setQuantityFormulas(bars_, quantity_);
        }
        action();
        if (rowComplete(bars_, row) && row == bars_.rowCount()) {
            bars_.addRows(1);
            setQuantityFormulas(bars_, quantity_);
            // The weight sum lives on row 2, so it is set once the grid reaches two rows.
            if (bars_.rowCount() == 2) setWeightSum(bars_);
        }
    });
}

void BarEntry::cellEntered(int col, int row) {
    // Row 0 holds the column captions and is ignored.
    if (row < 1) return;
    emit helpChanged(barHelp(col));
    // A row without a shape offers the pages as soon as its shape cell is entered.
    if (col == BarCol::NFigura)
        emit pagesRequested(bars_.isEmpty(BarCol::NFigura, row) ? Pages::ShowBesideGrid
                                                                : Pages::Hide);
    // Dimensions are rebuilt only when a different row is entered, or when none are shown.
    if (row != dimRow_ || dims_.rowCount() == 0) guarded([&] { showRow(row); });
    if (col >= 1) lockComputedColumns(bars_, true);
}

void BarEntry::rightClicked(int col, int row) {
    if (col == BarCol::NFigura && row >= 1) emit pagesRequested(Pages::ShowTopLeft);
}

void BarEntry::barsFocused() {
    paintRow(bars_, rememberedRow_, kWhite);
    // With supplier marks, coming back moves to the next row's mark once the remembered row has
    // pieces and is not the last row. With row 4 remembered, 3 pieces in it and 10 rows, the
    // cursor goes to the mark on row 5.
    if (supplierMarks_ && rememberedRow_ >= 1 &&
        bars_.number(BarCol::Cantidad, rememberedRow_) != 0 && rememberedRow_ < bars_.rowCount())
        bars_.setActiveCell(BarCol::Marca, rememberedRow_ + 1);
}

void BarEntry::barsLeft() {
    // The row is remembered and shaded, so barsFocused can restore it.
    rememberedRow_ = bars_.activeRow();
    paintRow(bars_, rememberedRow_, kButtonFace);
}

void BarEntry::copyPressed(const QList<int>& rows) {
    lockComputedColumns(bars_, false);
    copied_.clear();
    for (int r : rows) {
        QStringList cells;
        // Every column is stored; column c goes at index c - 1.
        for (int c = 1; c <= BarCol::Count; ++c) cells << bars_.text(c, r);
        copied_.push_back(cells);
    }
}

void BarEntry::pasted(const QString& clipboard) {
    if (!db_) return;
    guarded([&] {
        const int first = bars_.activeRow();
        QString text = clipboard;
        // Carriage returns and one trailing newline are dropped, so "a\nb\n" gives two lines.
        text.remove(QLatin1Char('\r'));
        if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
        const QStringList pasted = text.split(QLatin1Char('\n'));
        // Rows copied from this grid come with every column, the hidden
        // dimensions and flags too; other text is recomputed from its size.
        const bool ours = bars_.activeCol() == BarCol::Marca &&
                          int(copied_.size()) == pasted.size() &&
                          std::equal(pasted.begin(), pasted.end(), copied_.begin(),
                                     [](const QString& line, const QStringList& cells) {
                                         return line.section(QLatin1Char('\t'), 0, 0) == cells[0];
                                     });
        ui::Sheet::Batch batch(bars_);
        // Rows past the end of the grid are dropped. With no active row, nothing is written.
        for (int i = 0; i < pasted.size() && first >= 1; ++i) {
            const int row = first + i;
            if (row > bars_.rowCount()) break;
            if (ours)
                for (int c = 1; c <= BarCol::Count; ++c)
                    if (c != BarCol::Total && c != BarCol::PesoU && c != BarCol::PesoT &&
                        c != BarCol::Suma)
                        bars_.setText(c, row, copied_[size_t(i)][c - 1]);
            const QString formula = pieceWeightFormula(*db_, bars_.text(BarCol::Diametro, row));
            if (!formula.isEmpty()) bars_.setFormula(BarCol::PesoU, row, formula);
            paint(row);
        }
        // Ten rows are added after a paste so that spare rows remain for typing.
        bars_.addRows(10);
        setQuantityFormulas(bars_, quantity_);
    });
}

void BarEntry::deleteRows(const QList<int>& rows) {
    borrarFilaLista(bars_, rows, quantity_);
    resetDimensions();
    // The cursor moves to the first row with an empty mark.
    for (int r = 1; r <= bars_.rowCount(); ++r)
        if (bars_.isEmpty(BarCol::Marca, r)) {
            bars_.setActiveCell(BarCol::Marca, r);
            break;
        }
}

void BarEntry::emptyRow(int row, int lastCol) {
    ui::Sheet::Batch batch(bars_);
    bars_.clearRow(row, 1, lastCol);
    // The row's own formulas and the element's sum (row 2) come back.
    setQuantityFormulas(bars_, quantity_);
    setWeightSum(bars_);
}

void BarEntry::paint(int row) { paintRow(bars_, row, kWhite); }

bool BarEntry::mergeIdenticalRow(int row) {
    // Only rows of the same bar mark and size can be the same bar: the rest
    // stay blank here rather than read cell by cell, mark after mark.
    std::vector<BarLine> rows(size_t(bars_.rowCount()));
    const QString marcaL = bars_.text(BarCol::MarcaL, row);
    const QString diametro = bars_.text(BarCol::Diametro, row);
    for (int r = 1; r <= bars_.rowCount(); ++r)
        if (r == row || (bars_.text(BarCol::MarcaL, r) == marcaL &&
                         bars_.text(BarCol::Diametro, r) == diametro))
            rows[size_t(r - 1)] = line(r);
    const auto other = identicalRow(rows, row);
    if (!other) return false;
    const Notice ask = addQuantityQuestion(*other);
    const bool merged =
        prompter_.message(ask.text, ask.icon, ask.buttons, ask.title) == ui::Answer::Yes;
    // Yes adds the pieces together, for example 6 on the other row and 4 here make 10 there, and
    // this row is emptied up to Fabricacion.
    if (merged) {
        const double pieces =
            bars_.number(BarCol::Cantidad, *other) + bars_.number(BarCol::Cantidad, row);
        emptyRow(row, BarCol::Fabricacion);
        bars_.setNumber(BarCol::Cantidad, *other, pieces);
        // The emptied row is where the next bar goes.
        bars_.setActiveCell(BarCol::Marca, row);
    }
    requestFocus(Focus::Bars);
    return merged;
}

// ---------------------------------------------------------------- element

void BarEntry::reset() {
    // The quantity goes back to "1", all columns are unlocked and the header hears of the new
    // quantity.
    quantity_ = QStringLiteral("1");
    resetBarSheet(bars_, visibleRows_, quantity_);
    for (int c = 1; c <= BarCol::Count; ++c) bars_.lockColumn(c, false);
    resetDimensions();
    emit quantityChanged(quantity_);
}

void BarEntry::load(const LoadedElement& loaded) {
    resetBarSheet(bars_, visibleRows_, quantity_);
    bars_.clearCell(BarCol::Marca, 1);
    resetDimensions();
    // The stored quantity replaces the current one only when the element was found.
    restOfList_ = loaded.restOfList;
    if (loaded.found) {
        quantity_ = loaded.cantidad;
        emit quantityChanged(quantity_);
    }
    {
        ui::Sheet::Batch batch(bars_);
        int row = 1;
        for (const LoadedBar& bar : loaded.bars) {
            // One row is added whenever the next bar would reach the last row, so a spare row
            // stays free.
            if (row >= bars_.rowCount()) bars_.addRows(1);
            const QStringList cells = bar.line.cells();
            for (int c = 1; c <= BarCol::Count; ++c) {
                // Computed columns are skipped, and empty stored cells are not written.
                if (c == BarCol::Total || c == BarCol::PesoU || c == BarCol::PesoT ||
                    c == BarCol::Suma)
                    continue;
                if (!cells[c - 1].isEmpty()) bars_.setText(c, row, cells[c - 1]);
            }
            if (!bar.pesoUFormula.isEmpty()) bars_.setFormula(BarCol::PesoU, row, bar.pesoUFormula);
            ++row;
        }
        // An element with no bars starts with mark "1" on row 1.
        if (loaded.bars.empty()) bars_.setText(BarCol::Marca, 1, QStringLiteral("1"));
        setQuantityFormulas(bars_, quantity_);
        setWeightSum(bars_);
        for (int r = 1; r < row; ++r) paint(r);
    }
    // Emitted after the batch has closed, so the weights read the finished sheet.
    emit weightsChanged();
}

void BarEntry::loadElement() {
    const ElementKey k = key();
    // Without a database, an element name and a number, nothing is loaded.
    if (!db_ || k.elemento.isEmpty() || k.numero.isEmpty()) return;
    guarded([&] { load(traerLista(*db_, k, LoadMode::Bars)); });
}

BarLine BarEntry::line(int row) const {
    QStringList cells;
    cells.reserve(BarCol::Count);
    for (int c = 1; c <= BarCol::Count; ++c) cells << bars_.text(c, row);
    return BarLine::fromCells(cells);
}

std::vector<BarLine> BarEntry::lines() const {
    std::vector<BarLine> out;
    out.reserve(size_t(bars_.rowCount()));
    for (int r = 1; r <= bars_.rowCount(); ++r) out.push_back(line(r));
    return out;
}

bool BarEntry::isFresh() const {
    // Fresh means the five typed columns are empty everywhere, except for the "1" in row 1's mark
    // that load and reset leave.
    for (int r = 1; r <= bars_.rowCount(); ++r)
        for (int c :
             {BarCol::Marca, BarCol::Diametro, BarCol::Longitud, BarCol::NFigura, BarCol::Cantidad})
            if (!bars_.isEmpty(c, r) &&
                !(r == 1 && c == BarCol::Marca && bars_.text(c, r) == QLatin1String("1")))
                return false;
    return true;
}

SaveInput BarEntry::saveInput() const {
    SaveInput in;
    in.key = key();
    in.cantidadE = quantity_;
    in.restOfList = restOfList_;
    in.visible = LineKind::Bars;
    in.bars = lines();
    // The element's weight is that of the rows stored, whatever the grid's
    // sum held (a row that is not stored weighs nothing there).
    double kilos = 0;
    bool any = false;
    // The last line, the spare row, is left out. Stored rows weighing 12.5 and 7.5 give 20.
    for (size_t i = 0; i + 1 < in.bars.size(); ++i)
        if (isStoredBar(in.bars[i]) && !in.bars[i].pesoT.isEmpty()) {
            kilos += store::leadingNumber(in.bars[i].pesoT);
            any = true;
        }
    in.pesoE = any ? elementWeightLabel(store::formatNumber(kilos)) : QString();
    return in;
}

QList<int> BarEntry::rowsNotStored(const std::vector<BarLine>& bars) {
    QList<int> rows;
    for (size_t i = 0; i < bars.size(); ++i) {
        const BarLine& b = bars[i];
        // Row numbers start at 1. A typed row is listed when it cannot be stored, or when it is
        // the last line, which saveInput leaves out of the weight.
        const bool typed = !b.diametro.isEmpty() || !b.longitud.isEmpty() || !b.nFigura.isEmpty() ||
                           !b.cantidad.isEmpty() || !b.marcaL.isEmpty();
        if (typed && (!isStoredBar(b) || i + 1 == bars.size())) rows << int(i) + 1;
    }
    return rows;
}

bool BarEntry::save() { return save(saveInput()); }

bool BarEntry::save(SaveInput in) {
    if (!db_) return false;
    // Runs of blanks in the element's name and number are typing slips.
    in.key.elemento = collapseBlanks(in.key.elemento);
    in.key.numero = collapseBlanks(in.key.numero);
    key_.elemento = in.key.elemento;
    key_.numero = in.key.numero;
    const SaveResult result = grabaLista(*db_, in);
    if (!result.saved) {
        // A failed save shows its message only when it has one.
        if (!result.message.isEmpty()) prompter_.message(result.message, result.icon);
        return false;
    }
    emit saved(in.key);
    // A save never drops a row without a word.
    if (in.visible == LineKind::Bars)
        if (const QList<int> rows = rowsNotStored(in.bars); !rows.isEmpty()) {
            QStringList numbers;
            for (int r : rows) numbers << QString::number(r);
            prompter_.warning(
                QStringLiteral("No se grabaron las filas ") + numbers.join(QStringLiteral(", ")) +
                QStringLiteral(": les falta el diámetro, la longitud, la figura o la cantidad."));
        }
    return true;
}

// ---------------------------------------------------------------- notices

void BarEntry::show(const Notice& n) {
    if (!n.text.isEmpty()) prompter_.message(n.text, n.icon, n.buttons, n.title);
}

bool BarEntry::showNotices(const std::vector<Notice>& notices) {
    for (const Notice& n : notices) {
        const ui::Answer a = prompter_.message(n.text, n.icon, n.buttons, n.title);
        // Plain notices never stop the run. The first question not answered Yes ends it with
        // false.
        if (n.isQuestion() && a != ui::Answer::Yes) return false;
    }
    return true;
}

void BarEntry::setPicture(const QString& imagen) {
    // pictureChanged tells listeners to show the new picture.
    picture_ = imagen;
    emit pictureChanged();
}

} // namespace editor
