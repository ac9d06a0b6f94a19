#pragma once
// Which formula cells read which cells, so a change recomputes only the
// formulas that depend on it.
//
// Same-row references ("G#*J#" down column K) are kept once per pair of
// columns with a count of the formulas that make it, not per cell: a row's
// formulas cost the index nothing, and rows can move without touching it.
// Other references are kept by the cells they name: single cells and small
// ranges in a hash by cell; large ranges ("K1:K1000", "K:K") in a list per
// column. A change costs one hash look-up, a scan of the few large ranges of
// its column and of the columns that read its column in their own row.

#include "ui/Formula.h"

#include <QtGlobal>

#include <unordered_map>
#include <vector>

namespace ui {

inline quint64 cellKey(int col, int row) { return (quint64(quint32(row)) << 32) | quint32(col); }
inline int keyCol(quint64 key) { return int(quint32(key)); }
inline int keyRow(quint64 key) { return int(quint32(key >> 32)); }

class DependencyIndex {
public:
    explicit DependencyIndex(int columns)
        : byColumn_(size_t(columns) + 1), sameRow_(size_t(columns) + 1) {}

    // The formula held at (col, row) starts or stops listening.
    void add(int col, int row, const Formula& formula);
    void remove(int col, int row, const Formula& formula);
    void clear(int columns);

    // Calls f(dependant, sameRowSource) for the formula cells that may read
    // the cell: sameRowSource is 0 when the index knows the cell is read,
    // else the cell's column, which the formula at `dependant` reads in its
    // own row if it is one of those the column pair was counted for.
    template <typename F> void forEachDependant(quint64 cell, F&& f) const {
        if (auto it = points_.find(cell); it != points_.end())
            for (quint64 d : it->second) f(d, 0);
        const int col = keyCol(cell), row = keyRow(cell);
        if (col < 1 || size_t(col) >= byColumn_.size()) return;
        for (const Range& r : byColumn_[size_t(col)])
            if (row >= r.row1 && row <= r.row2) f(r.dependant, 0);
        for (const ColumnPair& p : sameRow_[size_t(col)]) f(cellKey(p.reader, row), col);
    }

private:
    struct Range {
        int row1, row2;
        quint64 dependant;
    };
    // Formulas of column `reader` read the source column in their own row.
    struct ColumnPair {
        int reader;
        int formulas;
    };
    static constexpr qint64 kExpandLimit = 64; // cells of a range kept as points

    void addBlocks(quint64 dependant, const std::vector<CellBlock>& refs);
    void removeBlocks(quint64 dependant, const std::vector<CellBlock>& refs);
    void countPair(int source, int reader, int delta);

    std::unordered_map<quint64, std::vector<quint64>> points_;
    std::vector<std::vector<Range>> byColumn_;
    std::vector<std::vector<ColumnPair>> sameRow_; // by source column
};

} // namespace ui
