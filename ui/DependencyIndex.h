#pragma once
// Which formula cells read which cells, so a change recomputes only the
// formulas that depend on it. Single cells and small ranges are kept in a
// hash by cell; large ranges ("K1:K1000") in a list per column, so a change
// costs one hash look-up plus a scan of the few large ranges of its column.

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
    explicit DependencyIndex(int columns) : byColumn_(size_t(columns) + 1) {}

    void add(quint64 dependant, const std::vector<CellBlock>& refs);
    void remove(quint64 dependant, const std::vector<CellBlock>& refs);
    void clear(int columns);

    template <typename F>
    void forEachDependant(quint64 cell, F&& f) const {
        if (auto it = points_.find(cell); it != points_.end())
            for (quint64 d : it->second) f(d);
        const int col = keyCol(cell), row = keyRow(cell);
        if (col < 1 || size_t(col) >= byColumn_.size()) return;
        for (const Range& r : byColumn_[size_t(col)])
            if (row >= r.row1 && row <= r.row2) f(r.dependant);
    }

private:
    struct Range {
        int row1, row2;
        quint64 dependant;
    };
    static constexpr qint64 kExpandLimit = 64; // cells of a range kept as points

    std::unordered_map<quint64, std::vector<quint64>> points_;
    std::vector<std::vector<Range>> byColumn_;
};

} // namespace ui
