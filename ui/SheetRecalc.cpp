// Row structure and recomputation of a Sheet.
#include "ui/DependencyIndex.h"
#include "ui/ExactSum.h"
#include "ui/Sheet.h"

#include <algorithm>
#include <utility>

namespace ui {

class Sheet::Reader : public Formula::Cells {
public:
    explicit Reader(const Sheet& sheet) : sheet_(sheet) {}
    Value cell(int col, int row) const override {
        const Cell* c = sheet_.cellAt(col, row);
        return c ? valueOf(*c) : Value();
    }
    int rowCount() const override { return sheet_.rowCount(); }
    int columnCount() const override { return sheet_.columnCount(); }
    const ExactSum* columnTotal(int col) const override {
        return sheet_.counted(col) ? sheet_.totals_[size_t(col)].get() : nullptr;
    }

private:
    const Sheet& sheet_;
};

namespace {

bool sameValue(const Value& a, const Value& b) {
    return a.kind == b.kind && a.number == b.number && a.text == b.text;
}

} // namespace

// Recomputes the formulas reached from the changed cells, each once, in an
// order where every formula comes after the formulas it reads (Kahn's
// algorithm on the reached part of the graph). Formulas left over sit on a
// cycle, or behind one, and get the error value.
void Sheet::recompute(const std::vector<quint64>& changed) {
    if (changed.empty()) return;
    std::unordered_map<quint64, int> at;
    std::vector<quint64> keys;
    std::vector<int> indegree, work;
    std::vector<std::vector<int>> out;
    auto isFormula = [this](quint64 k) {
        const Cell* c = cellAt(keyCol(k), keyRow(k));
        return c && c->formula;
    };
    // A candidate of a column pair reads the cell only if its own formula
    // reads that column in its row.
    auto reads = [this](quint64 k, int sameRowSource) {
        const Cell* c = cellAt(keyCol(k), keyRow(k));
        if (!c || !c->formula) return false;
        return sameRowSource == 0 || formulaOf(*c)->readsSameRow(sameRowSource);
    };
    auto node = [&](quint64 k) {
        auto [it, fresh] = at.try_emplace(k, int(keys.size()));
        if (fresh) {
            keys.push_back(k);
            indegree.push_back(0);
            out.emplace_back();
            work.push_back(it->second);
        }
        return it->second;
    };
    for (quint64 k : changed) {
        if (isFormula(k)) node(k);
        else
            deps_->forEachDependant(k, [&](quint64 d, int source) {
                if (reads(d, source)) node(d);
            });
    }
    for (size_t w = 0; w < work.size(); ++w) {
        const int i = work[w];
        deps_->forEachDependant(keys[size_t(i)], [&](quint64 d, int source) {
            if (!reads(d, source)) return;
            const int j = node(d);
            out[size_t(i)].push_back(j);
            ++indegree[size_t(j)];
        });
    }

    const Reader reader(*this);
    std::vector<quint64> valueChanged;
    auto store = [&](quint64 k, const Value& v) {
        Cell& c = cellRef(keyCol(k), keyRow(k));
        const Value old = valueOf(c);
        if (sameValue(old, v)) return;
        if (counted(c.col)) {
            totals_[size_t(c.col)]->remove(old);
            totals_[size_t(c.col)]->add(v);
        }
        c.kind = v.kind;
        c.number = v.number;
        c.text = v.kind == Value::Kind::Text ? v.text : QString();
        touched({keyCol(k), keyRow(k), keyCol(k), keyRow(k)});
        if (onValueChanged) valueChanged.push_back(k);
    };
    std::vector<int> ready;
    for (size_t i = 0; i < keys.size(); ++i)
        if (indegree[i] == 0) ready.push_back(int(i));
    while (!ready.empty()) {
        const int i = ready.back();
        ready.pop_back();
        const quint64 k = keys[size_t(i)];
        ++evaluations_;
        store(k, formulaOf(*cellAt(keyCol(k), keyRow(k)))->evaluate(reader, keyRow(k)));
        for (int j : out[size_t(i)])
            if (--indegree[size_t(j)] == 0) ready.push_back(j);
    }
    for (size_t i = 0; i < keys.size(); ++i)
        if (indegree[i] > 0) store(keys[i], Value::error());

    if (reshaping_)
        deferredValues_.insert(deferredValues_.end(), valueChanged.begin(), valueChanged.end());
    else fireValueChanged(valueChanged);
}

void Sheet::fireValueChanged(const std::vector<quint64>& cells) {
    if (!onValueChanged) return;
    for (quint64 k : cells)
        if (inside(keyCol(k), keyRow(k))) onValueChanged(keyCol(k), keyRow(k));
}

void Sheet::recalculateAll() {
    std::vector<quint64> keys;
    for (int r = 1; r <= rowCount(); ++r)
        for (const Cell& c : rows_[size_t(r - 1)].cells)
            if (c.formula) keys.push_back(cellKey(c.col, r));
    recompute(keys);
}

void Sheet::recalculate() {
    recalculateAll();
    flush();
}

// After rows moved, the formulas that name cells by row number may read
// other contents; formulas that read only their own row moved with it.
void Sheet::recomputePositional() {
    recompute(std::vector<quint64>(positional_.begin(), positional_.end()));
}

void Sheet::rebuildIndex() {
    deps_->clear(columnCount());
    positional_.clear();
    for (int r = 1; r <= rowCount(); ++r)
        for (const Cell& c : rows_[size_t(r - 1)].cells) listen(c.col, r, c);
}

// The positional formulas of rows `from` on, taken out of the index before
// those rows move; indexAgain() puts them back at their new rows.
std::vector<quint64> Sheet::unindexFrom(int from) {
    std::vector<quint64> moving;
    for (quint64 k : positional_)
        if (keyRow(k) >= from) moving.push_back(k);
    for (quint64 k : moving) stopListening(keyCol(k), keyRow(k), *cellAt(keyCol(k), keyRow(k)));
    return moving;
}

void Sheet::indexAgain(const std::vector<quint64>& moved, int by) {
    for (quint64 k : moved) listen(keyCol(k), keyRow(k) + by, *cellAt(keyCol(k), keyRow(k) + by));
}

// Rows first..last go: their formulas stop listening and are let go. Returns
// the cells that held something, which now read as empty.
std::vector<quint64> Sheet::forgetRows(int first, int last) {
    std::vector<quint64> emptied;
    for (int r = first; r <= last; ++r)
        for (const Cell& c : rows_[size_t(r - 1)].cells) {
            if (c.formula) {
                stopListening(c.col, r, c);
                releaseFormula(c.formula);
            }
            if (counted(c.col)) totals_[size_t(c.col)]->remove(valueOf(c));
            if (c.formula || c.kind != Value::Kind::Empty || !c.text.isEmpty())
                emptied.push_back(cellKey(c.col, r));
        }
    return emptied;
}

// ---------------------------------------------------------------- rows

void Sheet::rowChange(RowChange kind, int row, int count, const std::function<void()>& change) {
    // Rows added at the end move no cell, so a step stays undoable.
    if (step_ && !(kind == RowChange::Insert && row > rowCount())) step_->undoable = false;
    for (SheetListener* l : listeners_) l->beginRowChange(kind, row, count);
    // Handlers of value changes run after the views saw the new rows.
    const bool outer = !reshaping_;
    reshaping_ = true;
    change();
    reshaping_ = !outer;
    activeRow_ = std::min(activeRow_, rowCount());
    activeCol_ = std::min(activeCol_, columnCount());
    for (SheetListener* l : listeners_) l->endRowChange(kind);
    flush();
    if (outer) fireValueChanged(std::exchange(deferredValues_, {}));
}

void Sheet::setMaxRows(int rows) {
    rows = std::max(rows, 0);
    const int old = rowCount();
    if (rows > old) {
        rowChange(RowChange::Insert, old + 1, rows - old, [&] { rows_.resize(size_t(rows)); });
        return;
    }
    if (rows == old) return;
    rowChange(RowChange::Remove, rows + 1, old - rows, [&] {
        // The cut cells read as empty from now on.
        const std::vector<quint64> emptied = forgetRows(rows + 1, old);
        rows_.resize(size_t(rows));
        recompute(emptied);
    });
}

void Sheet::insertRows(int row, int count) {
    row = std::clamp(row, 1, rowCount() + 1);
    if (count <= 0) return;
    rowChange(RowChange::Insert, row, count, [&] {
        const std::vector<quint64> moving = unindexFrom(row);
        rows_.insert(size_t(row - 1), size_t(count));
        indexAgain(moving, count);
        recomputePositional();
    });
}

void Sheet::deleteRows(int row, int count) {
    if (row < 1 || row > rowCount() || count <= 0) return;
    count = std::min(count, rowCount() - row + 1);
    rowChange(RowChange::Remove, row, count, [&] {
        forgetRows(row, row + count - 1);
        const std::vector<quint64> moving = unindexFrom(row + count);
        rows_.erase(size_t(row - 1), size_t(count));
        indexAgain(moving, -count);
        recomputePositional();
    });
}

void Sheet::setColumnCount(int columns) {
    columns = std::max(columns, 0);
    if (columns == columnCount()) return;
    rowChange(RowChange::Reset, 0, 0, [&] {
        for (int r = 1; r <= rowCount(); ++r) {
            auto& cells = rows_[size_t(r - 1)].cells;
            auto cut = std::find_if(cells.begin(), cells.end(),
                                    [&](const Cell& c) { return c.col > columns; });
            for (auto it = cut; it != cells.end(); ++it)
                if (it->formula) releaseFormula(it->formula);
            cells.erase(cut, cells.end());
        }
        columns_.resize(size_t(columns));
        if (totals_.size() > size_t(columns) + 1) totals_.resize(size_t(columns) + 1);
        rebuildIndex();
        recalculateAll();
    });
}

} // namespace ui
