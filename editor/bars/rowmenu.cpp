#include "editor/bars/rowmenu.h"

#include "editor/bars/bargrid.h"
#include "editor/model/lines.h"
#include "editor/bars/weights.h"
#include "store/numbers.h"

#include <algorithm>

namespace editor {

namespace {

// The sum cells sit in row 1 of the column after each grid's last one.
constexpr int kMeshSumCol = MeshCol::Calidad + 1;   // 11
constexpr int kStockSumCol = StockCol::Calidad + 1; // 8

// Only the selected rows go, even when the selection has gaps: deleting the
// whole span would take rows the user did not pick.
void deleteKeepingCount(ui::Sheet& sheet, QList<int> rows) {
    const int count = sheet.rowCount();
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        if (*it >= 1 && *it <= sheet.rowCount()) sheet.deleteRows(*it);
    // At least two rows: the bar grid's sum lives in row 2.
    sheet.setMaxRows(std::max(count, 2));
}

QString roundedWeight(const ui::Sheet& sheet, int col, int row) {
    const ui::Value v = sheet.value(col, row);
    return elementWeightLabel(v.isNumber() ? store::formatNumber(v.number) : QString());
}

QString deleteWithSum(ui::Sheet& sheet, const QList<int>& rows, int sumCol,
                      const QString& formula) {
    ui::Sheet::Batch batch(sheet);
    deleteKeepingCount(sheet, rows);
    sheet.setFormula(sumCol, 1, formula);
    return roundedWeight(sheet, sumCol, 1);
}

} // namespace

QList<int> rowsToDelete(const QList<int>& selectedRows, int clickedRow) {
    if (clickedRow < 1 || selectedRows.contains(clickedRow)) return selectedRows;
    return {clickedRow};
}

QString borrarFilaLista(ui::Sheet& bars, const QList<int>& rows, const QString& quantity) {
    ui::Sheet::Batch batch(bars);
    deleteKeepingCount(bars, rows);
    setWeightSum(bars);
    setQuantityFormulas(bars, quantity);
    bars.setNumber(BarCol::Suma, 1, store::leadingNumber(quantity));
    return elementWeightLabel(weightSumText(bars));
}

QString borrarFilaMallas(ui::Sheet& meshes, const QList<int>& rows) {
    return deleteWithSum(meshes, rows, kMeshSumCol, kMeshWeightSum);
}

QString borrarFilaAStock(ui::Sheet& stock, const QList<int>& rows) {
    return deleteWithSum(stock, rows, kStockSumCol, kStockWeightSum);
}

std::optional<QString> borrarFila(const QString& grid, ui::Sheet& sheet, const QList<int>& rows,
                                  const QString& quantity) {
    if (grid == kGridLista) return borrarFilaLista(sheet, rows, quantity);
    if (grid == kGridMallas) return borrarFilaMallas(sheet, rows);
    if (grid == kGridAStock) return borrarFilaAStock(sheet, rows);
    return std::nullopt;
}

} // namespace editor
