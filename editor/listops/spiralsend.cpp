/*
 * Types each row of a spiral order into the next free row of the bar grid, inside one transaction.
 * For each row it enters the mark through enterMark, the piece's length and the spiral's diameter
 * into the first two dimension lines, then the cut length and the pieces. It stops at the first
 * refused mark.
 */
#include "editor/listops/spiralsend.h"

#include "editor/listops/rowtyping.h"
#include "editor/shapes/dimensions.h"
#include "store/numbers.h"

namespace editor {

int enviarEspirales(store::Database& db, BarEntry& entry, const aids::SpiralOrder& order) {
    auto tx = db.transaction();
    ui::Sheet& bars = entry.bars();
    ui::Sheet& dims = entry.dimensions();
    int written = 0;
    int from = 1;
    for (const aids::SpiralRow& spiral : order.rows) {
        const int row = nextFreeRow(entry, from);
        if (!enterMark(entry, row, spiral.mark)) break;
        const double values[] = {spiral.length, spiral.diameter};
        // Dimensions are typed only while the panel still shows this row and has the line.
        for (int line = 1; line <= 2 && line <= dims.rowCount() && entry.panelRow() == row; ++line)
            dims.userEdit(DimCol::Dim, line, store::formatNumber(values[line - 1]));
        bars.setNumber(BarCol::Longitud, row, spiral.length);
        enterPieces(entry, row, QString::number(spiral.pieces));
        ++written;
        // A row added to an equal one above is empty again and takes the next.
        from = bars.isEmpty(BarCol::Marca, row) ? row : row + 1;
    }
    tx.commit();
    return written;
}

} // namespace editor
