/*
 * Maintains the index of which formula cells depend on which cells. add and remove split a
 * formula's references in two: same-row spans are counted per pair of columns in sameRow_, and the
 * other blocks are stored against the cells they name, in points_ when small or byColumn_ when
 * large. remove must get the same cell and formula that add got, because it recomputes the same
 * blocks to find the entries to drop.
 */
#include "ui/DependencyIndex.h"

#include <algorithm>

namespace ui {

namespace {

qint64 cellsIn(const CellBlock& b) {
    // qint64 because a whole-column block spans about 2^30 rows, so several columns of it would
    // overflow int. For example, A1:H8 is 64 cells and stays as points, while A1:H9 is 72 cells
    // and goes per column.
    return qint64(b.col2 - b.col1 + 1) * qint64(b.row2 - b.row1 + 1);
}

// Fills the hole with the last element, so a point's list keeps no order. Only one copy is erased,
// so a formula that names a cell twice, which add stored twice, loses one entry per reference.
void eraseOne(std::vector<quint64>& list, quint64 value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
}

} // namespace

void DependencyIndex::add(int col, int row, const Formula& formula) {
    // A failed parse keeps no references, so there is nothing to index.
    if (!formula.isValid()) return;
    for (const auto& [first, last] : formula.sameRowColumns())
        for (int c = first; c <= last; ++c) countPair(c, col, +1);
    addBlocks(cellKey(col, row), formula.positionalReferences(row));
}

void DependencyIndex::remove(int col, int row, const Formula& formula) {
    if (!formula.isValid()) return;
    for (const auto& [first, last] : formula.sameRowColumns())
        for (int c = first; c <= last; ++c) countPair(c, col, -1);
    removeBlocks(cellKey(col, row), formula.positionalReferences(row));
}

void DependencyIndex::countPair(int source, int reader, int delta) {
    // Column 0 and columns past the index's width are skipped. add and remove both skip them, so
    // the counts stay balanced.
    if (source < 1 || size_t(source) >= sameRow_.size()) return;
    auto& pairs = sameRow_[size_t(source)];
    auto it = std::find_if(pairs.begin(), pairs.end(),
                           [&](const ColumnPair& p) { return p.reader == reader; });
    if (it == pairs.end()) {
        // A decrement for a pair that was never counted is dropped, not stored as a negative
        // count.
        if (delta > 0) pairs.push_back({reader, delta});
        return;
    }
    it->formulas += delta;
    // At zero the pair goes away, so forEachDependant stops offering that reader column.
    if (it->formulas <= 0) pairs.erase(it);
}

void DependencyIndex::addBlocks(quint64 dependant, const std::vector<CellBlock>& refs) {
    for (const CellBlock& b : refs) {
        // Blocks of up to kExpandLimit cells are expanded into one entry per cell.
        if (cellsIn(b) <= kExpandLimit) {
            for (int r = b.row1; r <= b.row2; ++r)
                for (int c = b.col1; c <= b.col2; ++c) points_[cellKey(c, r)].push_back(dependant);
            continue;
        }
        // Columns past the index's width are clipped off; a block that lies wholly past it adds
        // nothing.
        const int last = std::min(b.col2, int(byColumn_.size()) - 1);
        for (int c = b.col1; c <= last; ++c)
            byColumn_[size_t(c)].push_back({b.row1, b.row2, dependant});
    }
}

void DependencyIndex::removeBlocks(quint64 dependant, const std::vector<CellBlock>& refs) {
    for (const CellBlock& b : refs) {
        if (cellsIn(b) <= kExpandLimit) {
            for (int r = b.row1; r <= b.row2; ++r)
                for (int c = b.col1; c <= b.col2; ++c) {
                    auto it = points_.find(cellKey(c, r));
                    if (it == points_.end()) continue;
                    eraseOne(it->second, dependant);
                    if (it->second.empty()) points_.erase(it);
                }
            continue;
        }
        const int last = std::min(b.col2, int(byColumn_.size()) - 1);
        for (int c = b.col1; c <= last; ++c) {
            auto& list = byColumn_[size_t(c)];
            auto it = std::find_if(list.begin(), list.end(), [&](const Range& r) {
                // Matches on dependant and rows, and erases one entry per column, mirroring the
                // one entry that addBlocks pushed.
                return r.dependant == dependant && r.row1 == b.row1 && r.row2 == b.row2;
            });
            if (it != list.end()) list.erase(it);
        }
    }
}

// The size is columns + 1 so that column numbers index directly from 1; slot 0 stays unused.
void DependencyIndex::clear(int columns) {
    points_.clear();
    byColumn_.assign(size_t(columns) + 1, {});
    sameRow_.assign(size_t(columns) + 1, {});
}

} // namespace ui
