/*
 * Helpers that type program-made rows into the bar grid through its own edit handling. rowHoldsBar
 * decides whether a row is taken, and nextFreeRow and confirmOverwrite use it to find or guard
 * target rows. enterMark and enterPieces put values in through userEdit, so the grid's rules run.
 * Quantity formulas are set again after rows are cleared or added.
 */
#include "editor/listops/rowtyping.h"

#include "editor/bars/bargrid.h"
#include "editor/shapes/dimensions.h"

namespace editor {

bool rowHoldsBar(const ui::Sheet& bars, int row) {
    for (int c : {BarCol::Diametro, BarCol::NFigura, BarCol::Figura})
        if (!bars.isEmpty(c, row)) return true;
    const QString mark = bars.text(BarCol::Marca, row);
    // A lone mark "1" counts as empty only in row 1; the same mark in any other row is a bar.
    return !mark.isEmpty() && !(row == 1 && mark == QLatin1String("1"));
}

int nextFreeRow(BarEntry& entry, int from) {
    ui::Sheet& bars = entry.bars();
    // Rows are 1-based, so a from of 0 or less starts at row 1. If ten rows are all taken, a
    // search from row 8 adds one row and returns 11.
    int row = std::max(1, from);
    while (row <= bars.rowCount() && rowHoldsBar(bars, row)) ++row;
    if (row > bars.rowCount()) {
        bars.addRows(row - bars.rowCount());
        setQuantityFormulas(bars, entry.quantity());
    }
    return row;
}

bool confirmOverwrite(const ui::Sheet& bars, int first, int count, ui::Prompter& p) {
    int taken = 0;
    // Rows past the grid's end are not counted: they do not exist yet, so nothing there is written
    // over.
    for (int r = first; r < first + count && r <= bars.rowCount(); ++r)
        if (rowHoldsBar(bars, r)) ++taken;
    if (taken == 0) return true;
    const QString rows =
        taken == 1 ? QStringLiteral("1 fila que ya tiene una barra")
                   : QString::number(taken) + QStringLiteral(" filas que ya tienen barras");
    return p.yes(QStringLiteral("La secuencia se escribirá desde la fila ") +
                 QString::number(first) + QStringLiteral(" y reemplazará ") + rows +
                 QStringLiteral(". Desea continuar"));
}

bool enterMark(BarEntry& entry, int row, const QString& mark) {
    ui::Sheet& bars = entry.bars();
    if (rowHoldsBar(bars, row)) {
        bars.clearRow(row, 1, BarCol::Count);
        setQuantityFormulas(bars, entry.quantity());
    }
    bars.setActiveCell(BarCol::Marca, row);
    bars.userEdit(BarCol::Marca, row, mark);
    // The grid fills Figura from a mark it accepts, so an empty Marca or Figura after the edit
    // means the mark was refused.
    return !bars.isEmpty(BarCol::Marca, row) && !bars.isEmpty(BarCol::Figura, row);
}

void enterPieces(BarEntry& entry, int row, const QString& pieces) {
    ui::Sheet& bars = entry.bars();
    // This applies when the dimension panel shows this row and firstZeroLine reports a line. In
    // that case the pieces are set without the edit handling, so the incomplete row is not
    // refused.
    const bool open = entry.panelRow() == row && firstZeroLine(entry.dimensions()) != 0;
    if (open) bars.setText(BarCol::Cantidad, row, pieces);
    else bars.userEdit(BarCol::Cantidad, row, pieces);
}

} // namespace editor
