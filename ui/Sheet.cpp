/*
 * Stores a grid of cells sparsely: each row keeps only its written cells, sorted by column.
 * Formula cells hold a 1-based id into a pool of parsed formulas shared by source text and
 * reference-counted. Every content change goes through write, which records the edit into the open
 * step, keeps the sum of a watched column current, and moves formulas in and out of the dependency
 * index. Callers then run recompute and flush. Changed cells collect into one pending block that
 * flush reports to listeners once no Batch is open.
 */
#include "ui/Sheet.h"

#include "store/numbers.h"
#include "ui/DependencyIndex.h"
#include "ui/ExactSum.h"

#include <algorithm>

namespace ui {

// Negative sizes become empty sheets.
Sheet::Sheet(int columns, int rows)
    : columns_(size_t(std::max(columns, 0))), rows_(size_t(std::max(rows, 0))),
      deps_(std::make_unique<DependencyIndex>(std::max(columns, 0))) {}

// Listeners are notified from a copy, and the list is emptied first, so a listener that removes
// itself in sheetDestroyed does not change the vector being walked.
Sheet::~Sheet() {
    const std::vector<SheetListener*> listeners = listeners_;
    listeners_.clear();
    for (SheetListener* l : listeners) l->sheetDestroyed();
}

// ---------------------------------------------------------------- cells

namespace {
// Rows grow their cell list a few cells at a time: a bar row has some twenty
// written cells, and doubling would leave a third of it unused.
constexpr size_t kCellsGrowth = 4;

// Binary search that relies on each row's cells staying in ascending column order, which cellRef
// keeps by inserting at this same position. The result is the first cell whose column is at least
// `col`.
template <typename Cells> auto findCell(Cells& cells, int col) {
    return std::lower_bound(cells.begin(), cells.end(), col,
                            [](const auto& c, int column) { return int(c.col) < column; });
}
} // namespace

// Rows and columns are 1-based. This returns null both outside the sheet and for a cell that was
// never stored.
const Sheet::Cell* Sheet::cellAt(int col, int row) const {
    if (!inside(col, row)) return nullptr;
    const auto& cells = rows_[size_t(row - 1)].cells;
    auto it = findCell(cells, col);
    return it != cells.end() && it->col == col ? &*it : nullptr;
}

// There is no bounds check, so callers must have checked inside() first. A stored cell is returned
// as is; otherwise a default cell is inserted at its sorted place.
Sheet::Cell& Sheet::cellRef(int col, int row) {
    auto& cells = rows_[size_t(row - 1)].cells;
    auto it = findCell(cells, col);
    if (it != cells.end() && it->col == col) return *it;
    if (cells.size() == cells.capacity()) {
        // reserve invalidates iterators, so the insertion point is kept as an offset and rebuilt.
        // A full row of 20 asks for room for 24, not 40.
        const auto at = it - cells.begin();
        cells.reserve(cells.size() + kCellsGrowth);
        it = cells.begin() + at;
    }
    it = cells.insert(it, Cell{});
    it->col = quint16(col);
    return *it;
}

// A cell with nothing in it and default looks is not kept.
void Sheet::dropIfBlank(int col, int row) {
    auto& cells = rows_[size_t(row - 1)].cells;
    auto it = findCell(cells, col);
    if (it == cells.end() || it->col != col) return;
    // A lock of -1 means the cell follows its column's lock; 0 or 1 is its own setting, which must
    // be kept.
    if (it->formula || it->kind != Value::Kind::Empty || !it->text.isEmpty() || it->back ||
        it->fore || it->lock >= 0)
        return;
    cells.erase(it);
}

Value Sheet::valueOf(const Cell& c) {
    switch (c.kind) {
    // An error value keeps nothing of the cell's stored text.
    case Value::Kind::Number: return {Value::Kind::Number, c.number, {}};
    case Value::Kind::Text: return Value::ofText(c.text);
    case Value::Kind::Error: return Value::error();
    case Value::Kind::Empty: break;
    }
    return {};
}

QString Sheet::shownText(const Cell& c) const {
    // A formula cell shows its computed value. A number stored without text was typed in its
    // shortest form, so that form is rebuilt. Any other cell shows exactly what was typed.
    if (c.formula) return valueOf(c).display();
    if (c.kind == Value::Kind::Number && c.text.isEmpty()) return store::formatNumber(c.number);
    return c.text;
}

QString Sheet::text(int col, int row) const {
    const Cell* c = cellAt(col, row);
    return c ? shownText(*c) : QString();
}

double Sheet::number(int col, int row) const {
    const Cell* c = cellAt(col, row);
    if (!c) return 0.0;
    // The stored number is used only when the shown text is derived from it. Otherwise the shown
    // text is read through store::leadingNumber.
    if (c->kind == Value::Kind::Number && (c->formula || c->text.isEmpty())) return c->number;
    return store::leadingNumber(shownText(*c));
}

Value Sheet::value(int col, int row) const {
    const Cell* c = cellAt(col, row);
    return c ? valueOf(*c) : Value();
}

QString Sheet::formula(int col, int row) const {
    const Cell* c = cellAt(col, row);
    return c && c->formula ? formulaOf(*c)->source() : QString();
}

bool Sheet::hasFormula(int col, int row) const {
    const Cell* c = cellAt(col, row);
    return c && c->formula;
}

CellContent Sheet::content(int col, int row) const {
    const Cell* c = cellAt(col, row);
    if (!c) return {};
    // A formula cell yields only its source and any other cell only its shown text. write compares
    // this pair to decide whether anything changed.
    return c->formula ? CellContent{{}, formulaOf(*c)->source()} : CellContent{shownText(*c), {}};
}

// A source seen before only gains a user. Otherwise a freed id is reused before the pool grows. Id
// 0 is never handed out, so a cell's formula field doubles as a flag. For example, two cells with
// the same source share one parsed formula with a count of 2.
quint32 Sheet::shareFormula(const QString& source) {
    if (auto it = formulaIds_.constFind(source); it != formulaIds_.constEnd()) {
        ++formulas_[*it - 1].cells;
        return *it;
    }
    quint32 id;
    if (!freeFormulaIds_.empty()) {
        id = freeFormulaIds_.back();
        freeFormulaIds_.pop_back();
    } else {
        formulas_.emplace_back();
        id = quint32(formulas_.size());
    }
    formulas_[id - 1] = {Formula::parse(source), 1};
    formulaIds_.insert(source, id);
    return id;
}

// Each shareFormula must be matched by exactly one call here. At zero the parsed formula is freed
// and its id queued for reuse.
void Sheet::releaseFormula(quint32 id) {
    SharedFormula& f = formulas_[id - 1];
    if (--f.cells > 0) return;
    formulaIds_.remove(f.formula->source());
    f.formula.reset();
    freeFormulaIds_.push_back(id);
}

void Sheet::listen(int col, int row, const Cell& c) {
    const Formula* f = formulaOf(c);
    // A formula that failed to parse reads nothing and is not registered.
    if (!f || !f->isValid()) return;
    // Whole-column ranges past the sheet's last column are clipped rather than given totals.
    for (const auto& [first, last] : f->wholeColumns())
        for (int whole = first; whole <= std::min(last, columnCount()); ++whole) keepTotal(whole);
    deps_->add(col, row, *f);
    if (f->isPositional()) positional_.insert(cellKey(col, row));
}

// Once kept, a column's total stays kept: the formula that reads it stops
// and starts listening again whenever rows move.
void Sheet::keepTotal(int col) {
    // totals_ is indexed by the column number itself, so slot 0 stays empty. The first request
    // sums the column's existing cells once. After that, write keeps the sum current.
    if (totals_.size() <= size_t(col)) totals_.resize(size_t(col) + 1);
    if (totals_[size_t(col)]) return;
    auto total = std::make_unique<ExactSum>();
    rows_.forEach([&](size_t, const Row& r) {
        if (auto it = findCell(r.cells, col); it != r.cells.end() && it->col == col)
            total->add(valueOf(*it));
    });
    totals_[size_t(col)] = std::move(total);
}

void Sheet::stopListening(int col, int row, const Cell& c) {
    const Formula* f = formulaOf(c);
    if (!f || !f->isValid()) return;
    // Totals are not dropped here; see keepTotal.
    deps_->remove(col, row, *f);
    positional_.erase(cellKey(col, row));
}

// The order matters. The old value leaves the column total before the cell changes, and the new
// value is added after. The edit goes into the open step before any write, with the content as it
// was. step_ is only set inside recordStep.
void Sheet::write(int col, int row, const CellContent& content, std::vector<quint64>& changed) {
    if (!inside(col, row)) return;
    const CellContent before = this->content(col, row);
    if (before == content) return;
    if (step_) step_->edits.push_back({col, row, before, content});
    if (counted(col)) totals_[size_t(col)]->remove(value(col, row));
    // This may create a cell that the text branch then drops. A formula cell is never blank, so
    // only that branch checks.
    Cell& c = cellRef(col, row);
    if (c.formula) {
        stopListening(col, row, c);
        releaseFormula(c.formula);
        c.formula = 0;
    }
    if (!content.formula.isEmpty()) {
        c.formula = shareFormula(content.formula);
        c.text.clear();
        c.kind = Value::Kind::Empty;
        c.number = 0.0;
        listen(col, row, c);
    } else {
        const Value v = Value::fromTyped(content.text);
        c.kind = v.kind;
        c.number = v.number;
        // The text of a number typed in its shortest form is that form again.
        const bool shortest = v.isNumber() && store::formatNumber(v.number) == content.text;
        c.text = shortest ? QString() : content.text;
        // This may erase the cell, so `c` must not be used after it.
        dropIfBlank(col, row);
    }
    if (counted(col)) totals_[size_t(col)]->add(value(col, row));
    changed.push_back(cellKey(col, row));
    touched({col, row, col, row});
}

// A single write followed by its own recompute. flush only reports if no Batch is open.
void Sheet::writeOne(int col, int row, const CellContent& content) {
    std::vector<quint64> changed;
    write(col, row, content, changed);
    recompute(changed);
    flush();
}

void Sheet::setText(int col, int row, const QString& text) { writeOne(col, row, {text, {}}); }

void Sheet::setNumber(int col, int row, double value) {
    setText(col, row, store::formatNumber(value));
}

void Sheet::setFormula(int col, int row, const QString& formula) {
    // A formula that is empty or only spaces clears the cell instead.
    writeOne(col, row, formula.trimmed().isEmpty() ? CellContent{} : CellContent{{}, formula});
}

void Sheet::setContent(int col, int row, const CellContent& content) {
    if (!content.formula.isEmpty()) setFormula(col, row, content.formula);
    else setText(col, row, content.text);
}

void Sheet::clearCells(const CellBlock& cells) {
    std::vector<quint64> changed;
    // The block is clipped to the sheet, and every cell is written before a single recompute.
    const int lastRow = std::min(cells.row2, rowCount()),
              lastCol = std::min(cells.col2, columnCount());
    for (int r = std::max(cells.row1, 1); r <= lastRow; ++r)
        for (int c = std::max(cells.col1, 1); c <= lastCol; ++c) write(c, r, {}, changed);
    recompute(changed);
    flush();
}

void Sheet::clearRow(int row, int firstCol, int lastCol) {
    // A lastCol of zero or less means up to the last column.
    clearCells({firstCol, row, lastCol <= 0 ? columnCount() : lastCol, row});
}

void Sheet::clear() {
    // A clear made during a recorded step cannot be undone, since it bypasses write and records no
    // edits.
    if (step_) step_->undoable = false;
    // Swapping with an empty vector frees each row's storage, which clear() would keep.
    rows_.forEach([](size_t, Row& r) { std::vector<Cell>().swap(r.cells); });
    deps_->clear(columnCount());
    formulas_.clear();
    formulaIds_.clear();
    freeFormulaIds_.clear();
    positional_.clear();
    // Watched columns stay watched, with their sums reset to zero.
    for (auto& total : totals_)
        if (total) total->clear();
    if (rowCount() > 0 && columnCount() > 0) touched({1, 1, columnCount(), rowCount()});
    flush();
    for (SheetListener* l : listeners_) l->cleared();
}

// ---------------------------------------------------------------- user edits

EditStep Sheet::recordStep(int col, int row, const std::function<void()>& writes) {
    // Only the outermost call installs its step. A nested call returns an empty step while its
    // writes go into the outer one. Recording resets step_ even if `writes` throws. The Batch is
    // destroyed before it, so the flush happens while step_ is still set.
    EditStep step;
    step.col = col;
    step.row = row;
    struct Recording {
        Sheet& s;
        bool outer;
        ~Recording() {
            if (outer) s.step_ = nullptr;
        }
    } recording{*this, step_ == nullptr};
    if (recording.outer) step_ = &step;
    Batch batch(*this);
    writes();
    return step;
}

EditStep Sheet::userEdit(int col, int row, const QString& text) {
    // Out-of-range, locked or unchanged edits write nothing and record nothing.
    if (!inside(col, row) || isLocked(col, row) || content(col, row) == CellContent{text, {}})
        return EditStep{col, row, {}, true};
    // Writes made by the onChange handler belong to the same step.
    return recordStep(col, row, [&] {
        setText(col, row, text);
        if (onChange) onChange(col, row);
    });
}

// Undo replays `before` contents in reverse. If a cell went "1"→"2"→"3", it is written back to "2"
// and then "1", ending where it started. The Batch holds the listeners until after the single
// recompute.
void Sheet::applyStep(const EditStep& step, bool undo) {
    Batch batch(*this);
    std::vector<quint64> changed;
    if (undo)
        for (auto it = step.edits.rbegin(); it != step.edits.rend(); ++it)
            write(it->col, it->row, it->before, changed);
    else
        for (const CellEdit& e : step.edits) write(e.col, e.row, e.after, changed);
    recompute(changed);
}

// ---------------------------------------------------------------- looks and locks

void Sheet::setBackground(int col, int row, Rgb colour) {
    setBackground(CellBlock{col, row, col, row}, colour);
}
void Sheet::setForeground(int col, int row, Rgb colour) {
    setForeground(CellBlock{col, row, col, row}, colour);
}

// Every cell in the clipped block is created, changed, then dropped again if the change left it at
// defaults, such as setting the default colour. The unclipped block is passed to touched; flush
// clips it.
void Sheet::eachCell(const CellBlock& cells, const std::function<void(Cell&)>& f) {
    const int lastRow = std::min(cells.row2, rowCount()),
              lastCol = std::min(cells.col2, columnCount());
    for (int r = std::max(cells.row1, 1); r <= lastRow; ++r)
        for (int c = std::max(cells.col1, 1); c <= lastCol; ++c) {
            f(cellRef(c, r));
            dropIfBlank(c, r);
        }
    touched(cells);
    flush();
}

void Sheet::setBackground(const CellBlock& cells, Rgb colour) {
    eachCell(cells, [colour](Cell& c) { c.back = colour; });
}

void Sheet::setForeground(const CellBlock& cells, Rgb colour) {
    eachCell(cells, [colour](Cell& c) { c.fore = colour; });
}

Rgb Sheet::background(int col, int row) const {
    const Cell* c = cellAt(col, row);
    return c ? c->back : kDefaultColour;
}

Rgb Sheet::foreground(int col, int row) const {
    const Cell* c = cellAt(col, row);
    return c ? c->fore : kDefaultColour;
}

void Sheet::lock(int col, int row, bool locked) { lock(CellBlock{col, row, col, row}, locked); }

void Sheet::lock(const CellBlock& cells, bool locked) {
    // The cell's own setting overrides its column's from now on.
    eachCell(cells, [locked](Cell& c) { c.lock = locked ? 1 : 0; });
}

// Every cell's own setting is reset to follow the column. Cells that become blank this way are not
// dropped here.
void Sheet::lockColumn(int col, bool locked) {
    if (col < 1 || col > columnCount()) return;
    columns_[size_t(col - 1)].locked = locked;
    rows_.forEach([col](size_t, Row& r) {
        if (auto it = findCell(r.cells, col); it != r.cells.end() && it->col == col) it->lock = -1;
    });
    if (rowCount() > 0) touched({col, 1, col, rowCount()});
    flush();
}

bool Sheet::isLocked(int col, int row) const {
    if (col < 1 || col > columnCount()) return false;
    const Cell* c = cellAt(col, row);
    // A cell's own lock wins; otherwise the column decides.
    if (c && c->lock >= 0) return c->lock == 1;
    return columns_[size_t(col - 1)].locked;
}

// ---------------------------------------------------------------- columns and rows

Sheet::Column* Sheet::columnAt(int col) {
    return col >= 1 && col <= columnCount() ? &columns_[size_t(col - 1)] : nullptr;
}

void Sheet::setColumnCaption(int col, const QString& caption) {
    // The comma operator runs looksChanged only when the column exists; the same holds for the
    // setters below.
    if (Column* c = columnAt(col)) c->caption = caption, looksChanged();
}
void Sheet::setColumnWidth(int col, int pixels) {
    if (Column* c = columnAt(col)) c->width = std::max(pixels, 0), looksChanged();
}
void Sheet::setColumnHidden(int col, bool hidden) {
    if (Column* c = columnAt(col)) c->hidden = hidden, looksChanged();
}
void Sheet::setColumnPicture(int col) {
    if (Column* c = columnAt(col)) c->type = CellType::Picture, looksChanged();
}
void Sheet::setColumnPlain(int col) {
    if (Column* c = columnAt(col)) c->type = CellType::Plain, looksChanged();
}
void Sheet::setColumnList(int col, const QStringList& items) {
    if (Column* c = columnAt(col)) c->type = CellType::List, c->items = items, looksChanged();
}

QString Sheet::columnCaption(int col) const {
    return col >= 1 && col <= columnCount() ? columns_[size_t(col - 1)].caption : QString();
}
QStringList Sheet::listItems(int col) const {
    return col >= 1 && col <= columnCount() ? columns_[size_t(col - 1)].items : QStringList();
}
CellType Sheet::columnType(int col) const {
    return col >= 1 && col <= columnCount() ? columns_[size_t(col - 1)].type : CellType::Plain;
}
int Sheet::columnWidth(int col) const {
    return col >= 1 && col <= columnCount() ? columns_[size_t(col - 1)].width : 0;
}
bool Sheet::isColumnHidden(int col) const {
    return col >= 1 && col <= columnCount() && columns_[size_t(col - 1)].hidden;
}

void Sheet::setRowHidden(int row, bool hidden) {
    if (row < 1 || row > rowCount()) return;
    rows_[size_t(row - 1)].hidden = hidden;
    looksChanged();
}

bool Sheet::isRowHidden(int row) const {
    return row >= 1 && row <= rowCount() && rows_[size_t(row - 1)].hidden;
}

void Sheet::setActiveCell(int col, int row) {
    // There is no bounds check, and listeners hear only of real moves.
    if (col == activeCol_ && row == activeRow_) return;
    activeCol_ = col;
    activeRow_ = row;
    for (SheetListener* l : listeners_) l->activeCellChanged(col, row);
}

void Sheet::fireLeaveCell(int col, int row, int newCol, int newRow) {
    if (onLeaveCell) onLeaveCell(col, row, newCol, newRow);
}
void Sheet::fireClick(int col, int row) {
    if (onClick) onClick(col, row);
}
void Sheet::fireRightClick(int col, int row) {
    if (onRightClick) onRightClick(col, row);
}

// ---------------------------------------------------------------- views

void Sheet::addListener(SheetListener* listener) {
    // A listener already present is not added twice.
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void Sheet::removeListener(SheetListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

// Batches nest: only the last one to close flushes.
Sheet::Batch::Batch(Sheet& sheet) : sheet_(sheet) { ++sheet_.batch_; }
Sheet::Batch::~Batch() {
    if (--sheet_.batch_ == 0) sheet_.flush();
}

// Changes merge into one bounding rectangle. Touching (2,3) and then (5,1) gives columns 2–5 and
// rows 1–3, so cells never written are reported too.
void Sheet::touched(const CellBlock& cells) {
    if (!pending_) {
        pendingBlock_ = cells;
        pending_ = true;
        return;
    }
    pendingBlock_.col1 = std::min(pendingBlock_.col1, cells.col1);
    pendingBlock_.row1 = std::min(pendingBlock_.row1, cells.row1);
    pendingBlock_.col2 = std::max(pendingBlock_.col2, cells.col2);
    pendingBlock_.row2 = std::max(pendingBlock_.row2, cells.row2);
}

void Sheet::looksChanged() {
    layoutPending_ = true;
    flush();
}

void Sheet::flush() {
    // Inside a Batch, nothing is sent; the closing Batch calls flush again.
    if (batch_ > 0) return;
    if (layoutPending_) {
        layoutPending_ = false;
        for (SheetListener* l : listeners_) l->layoutChanged();
    }
    if (pending_) {
        // The pending flag is cleared even when clipping leaves nothing to report. Layout changes
        // are sent before cell changes.
        pending_ = false;
        CellBlock b = pendingBlock_;
        b.col1 = std::max(b.col1, 1), b.row1 = std::max(b.row1, 1);
        b.col2 = std::min(b.col2, columnCount()), b.row2 = std::min(b.row2, rowCount());
        if (b.col1 <= b.col2 && b.row1 <= b.row2)
            for (SheetListener* l : listeners_) l->cellsChanged(b);
    }
}

} // namespace ui
