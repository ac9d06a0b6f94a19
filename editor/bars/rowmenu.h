#pragma once
// "Borrar Fila" of the row menu "Filas Griila": deleting rows from one of the
// editor's three grids and putting back the formulas the deleted rows took
// with them. The main window owns the menu and its state (which grid, which
// row); the editor calls these on its sheets.

#include "ui/Sheet.h"

#include <QList>
#include <QString>
#include <optional>

namespace editor {

// Grid names of the row-menu state.
inline const QString kGridLista = QStringLiteral("Lista");
inline const QString kGridMallas = QStringLiteral("Mallas");
inline const QString kGridAStock = QStringLiteral("AStock");

// The rows a "Borrar Fila" takes: the selection when the right-clicked row
// is part of it, else the right-clicked row alone.
QList<int> rowsToDelete(const QList<int>& selectedRows, int clickedRow);

// Each deletes the given rows (rows outside the sheet are ignored) and keeps
// the row count, as the grid control did, then returns the element weight to
// show: the sum cell rounded to whole kilograms, or empty.
//
// Bars: the weight sum (kWeightSumFormula) back in column 12 of row 2, quantity + "*F#" in
// column 7 of every row, the quantity as a number in column 12 of row 1.
QString borrarFilaLista(ui::Sheet& bars, const QList<int>& rows, const QString& quantity);
// Meshes: kMeshWeightSum in column 11 of row 1.
QString borrarFilaMallas(ui::Sheet& meshes, const QList<int>& rows);
// Stock products: kStockWeightSum in column 8 of row 1.
QString borrarFilaAStock(ui::Sheet& stock, const QList<int>& rows);

// By the grid name of the row-menu state; nothing happens (nullopt) for any
// other name.
std::optional<QString> borrarFila(const QString& grid, ui::Sheet& sheet, const QList<int>& rows,
                                  const QString& quantity);

} // namespace editor
