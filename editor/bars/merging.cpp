/*
 * Finds another grid row that is the same bar as a given one, so the caller can offer to add that
 * row's quantity to it. Rows match on marcaL, size and the slot cells the given row has filled.
 * The question notice carries the matched row number.
 */
#include "editor/bars/merging.h"

#include "store/numbers.h"

namespace editor {

namespace {

// Only cells filled in r are compared, so extra cells filled in other do not stop a match.
bool sameWhereFilled(const BarLine& r, const BarLine& other) {
    for (int column = BarCol::FirstSlot; column <= BarCol::slotValor(kSlots); ++column) {
        const QString mine = r.cell(column);
        if (!mine.isEmpty() && mine != other.cell(column)) return false;
    }
    return true;
}

} // namespace

std::optional<int> identicalRow(const std::vector<BarLine>& rows, int r) {
    if (r < 1 || r > int(rows.size())) return std::nullopt;
    const BarLine& row = rows[size_t(r - 1)];
    if (row.marca.isEmpty() || row.diametro.isEmpty() || store::leadingNumber(row.cantidad) <= 0)
        return std::nullopt;
    // Rows are scanned from the top, so a match may lie above or below r, and the first one wins.
    for (int i = 1; i <= int(rows.size()); ++i) {
        if (i == r) continue;
        const BarLine& other = rows[size_t(i - 1)];
        if (other.marcaL == row.marcaL && other.diametro == row.diametro &&
            sameWhereFilled(row, other))
            return i;
    }
    return std::nullopt;
}

Notice addQuantityQuestion(int row) {
    return question(QStringLiteral("Esta Marca ya existe en la fila numero ") +
                        QString::number(row) +
                        QStringLiteral(" desea que el sistema la sume la Cantidad"),
                    Ask::AddQuantity);
}

} // namespace editor
