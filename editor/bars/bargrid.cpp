/*
 * Builds and maintains the bar grid sheet: captions, hidden helper columns, drop-down lists,
 * widths, and the formulas for total quantity, line weight and the element weight sum.
 * setupBarSheet configures the columns and then calls resetBarSheet, which resizes and clears the
 * sheet and reinstalls the formulas through setQuantityFormulas, setLineWeightFormula and
 * setWeightSum. applySize reacts to a typed size: it clears the dependent cells, sets class and
 * grade, and installs a piece-weight formula taken from the catalogue. The remaining functions
 * only read the sheet (row checks, colours, next cell) or the database (size and shape lists,
 * shape code). Each function that changes several cells wraps the changes in a ui::Sheet::Batch.
 */
#include "editor/bars/bargrid.h"

#include "editor/model/barrow.h"
#include "store/numbers.h"

namespace editor {

QStringList barCaptions() {
    // Caption order is column order: setupBarSheet gives column c the caption at index c - 1, so
    // the list must hold at least BarCol::Count entries.
    QStringList c = {QStringLiteral("Marca del Usuario"),
                     QStringLiteral("Marca Zafro"),
                     QStringLiteral("Diametro Barra"),
                     QStringLiteral("Longitud Corte"),
                     QStringLiteral("Nombre Figura"),
                     QStringLiteral("Cantidad Unitaria"),
                     QStringLiteral("Cantidad Total"),
                     QStringLiteral("Calidad Acero"),
                     QStringLiteral("Codigo Figura"),
                     QStringLiteral("Peso (Kg) Unidad"),
                     QStringLiteral("Peso (Kg) Total"),
                     QStringLiteral("Suma"),
                     QStringLiteral("Imagen")};
    // Each slot adds three captions in the order M, T, L, so slot 1 yields M1, T1 and L1.
    for (int k = 1; k <= kSlots; ++k)
        c << QStringLiteral("M%1").arg(k) << QStringLiteral("T%1").arg(k)
          << QStringLiteral("L%1").arg(k);
    c << QStringLiteral("M16") << QStringLiteral("Clase") << QStringLiteral("Codigo")
      << QStringLiteral("Fabricacion") << QStringLiteral("Transporte");
    return c;
}

void setupBarSheet(ui::Sheet& sheet, const QStringList& sizes, const QStringList& shapes,
                   int rows) {
    ui::Sheet::Batch batch(sheet);
    sheet.setColumnCount(BarCol::Count);
    const QStringList captions = barCaptions();
    for (int c = 1; c <= BarCol::Count; ++c) {
        sheet.setColumnCaption(c, captions[c - 1]);
        // Every column after PesoT is hidden, so PesoT is the last visible column.
        sheet.setColumnHidden(c, c > BarCol::PesoT);
    }
    sheet.setColumnList(BarCol::Diametro, sizes);
    sheet.setColumnList(BarCol::NFigura, shapes);
    // Narrow enough that the first seven columns fit a 1024-pixel screen
    // beside the dimension grid; the captions wrap over two lines.
    const int widths[] = {90, 95, 75, 80, 125, 80, 80, 75, 70, 80, 90};
    // Only the first eleven columns get a width, one for each entry of the array.
    for (int c = 1; c <= 11; ++c) sheet.setColumnWidth(c, widths[c - 1]);
    // Quantity "1" makes every Total formula "1*F#".
    resetBarSheet(sheet, rows, QStringLiteral("1"));
}

void resetBarSheet(ui::Sheet& sheet, int rows, const QString& quantity) {
    ui::Sheet::Batch batch(sheet);
    // The sheet is shrunk to 0 rows before it is grown again, and it keeps at least 2 rows because
    // the weight sum lives in row 2.
    sheet.setMaxRows(0);
    sheet.setMaxRows(std::max(rows, 2));
    sheet.clear();
    sheet.setText(BarCol::Marca, 1, QStringLiteral("1"));
    setQuantityFormulas(sheet, quantity);
    setWeightSum(sheet);
}

void setQuantityFormulas(ui::Sheet& sheet, const QString& quantity) {
    ui::Sheet::Batch batch(sheet);
    // The same text goes into every row; for example, if leadingNumber yields 3, each Total cell
    // gets "3*F#".
    const QString formula =
        store::formatNumber(store::leadingNumber(quantity)) + QStringLiteral("*F#");
    for (int r = 1; r <= sheet.rowCount(); ++r) {
        sheet.setFormula(BarCol::Total, r, formula);
        // Any PesoT formula a row already has is kept (see setLineWeightFormula).
        setLineWeightFormula(sheet, r);
    }
}

// The formula is set only when the cell has none, so repeated calls from setQuantityFormulas and
// applySize do not overwrite it.
void setLineWeightFormula(ui::Sheet& sheet, int row) {
    // Empty, not 0, while the row has no weight: the next row checks it.
    if (sheet.formula(BarCol::PesoT, row).isEmpty())
        sheet.setFormula(BarCol::PesoT, row, QStringLiteral("If(G#*J#=0,\"\",G#*J#)"));
}

void setWeightSum(ui::Sheet& sheet) {
    // With fewer than two rows the sum cell does not exist and nothing is set.
    if (sheet.rowCount() >= 2) sheet.setFormula(BarCol::Suma, 2, kWeightSumFormula);
}

QString weightSumText(const ui::Sheet& sheet) {
    const ui::Value v = sheet.value(BarCol::Suma, 2);
    // Any value that is not a number, such as a blank sum, gives an empty string.
    return v.isNumber() ? store::formatNumber(v.number) : QString();
}

bool previousRowOpen(const ui::Sheet& sheet, int row) {
    // Row 1 has no previous row, so it is never blocked.
    if (row <= 1) return false;
    return sheet.isEmpty(BarCol::PesoT, row - 1);
}

bool rowComplete(const ui::Sheet& sheet, int row) {
    return !sheet.isEmpty(BarCol::Cantidad, row) && !sheet.isEmpty(BarCol::Diametro, row) &&
           !sheet.isEmpty(BarCol::Calidad, row) && !sheet.isEmpty(BarCol::Figura, row);
}

QStringList sizeNames(store::Database& db) {
    QStringList out;
    // Sizes come in descending Orden; shapes in ascending Codigo.
    store::Cursor c = db.query(QStringLiteral("Select Nombre From Diametro Order By Orden Desc"));
    while (c.next()) out << c.text(u"Nombre");
    return out;
}

QStringList shapeNames(store::Database& db) {
    QStringList out;
    store::Cursor c = db.query(QStringLiteral("Select Nombre From Figuras Order By Codigo Asc"));
    while (c.next()) out << c.text(u"Nombre");
    return out;
}

QString shapeCodeOfName(store::Database& db, const QString& name) {
    return db.scalar(QStringLiteral("Select Codigo From Figuras Where Nombre = ?"), {name})
        .toString();
}

QString pieceWeightFormula(store::Database& db, const QString& size) {
    store::Cursor c = db.query(QStringLiteral("Select PesoU From Diametro Where Codigo = ?"), size);
    // With no catalogue row or a null PesoU, the result is empty and applySize installs no piece
    // weight.
    if (!c.next() || c.isNull(u"PesoU")) return QString();
    return QStringLiteral("(D#/100)*") + store::formatNumber(c.number(u"PesoU"));
}

Notice applySize(ui::Sheet& sheet, int row, store::Database& db) {
    ui::Sheet::Batch batch(sheet);
    const QString size = sheet.text(BarCol::Diametro, row);
    // Length and piece weight are cleared first, so an unknown size leaves no stale weight behind.
    sheet.clearCell(BarCol::Longitud, row);
    sheet.clearCell(BarCol::PesoU, row);
    Notice notice;
    const QString cls = classOfSize(size);
    // Class "G" forces grade A485 and returns the standard note for the caller to show.
    if (cls == QLatin1String("G")) {
        notice = message(
            QStringLiteral("Este producto cumple con los requisitos de la norma NTC 5806, su uso "
                           "y aplicación está regulada por el Reglamento Colombiano de "
                           "Construcción Sismo Resistente NSR-10."),
            ui::Icon::Information, QStringLiteral("Advertencia"));
        sheet.setText(BarCol::Calidad, row, QStringLiteral("A485"));
    }
    sheet.setText(BarCol::Clase, row, cls);
    const QString formula = pieceWeightFormula(db, size);
    if (!formula.isEmpty()) sheet.setFormula(BarCol::PesoU, row, formula);
    setLineWeightFormula(sheet, row);
    // For class "A", only a leading number of exactly 2 or of 3 and above sets W60; for example,
    // 2.5 or 1 keeps the current grade.
    if (cls == QLatin1String("A")) {
        const double n = store::leadingNumber(size);
        if (n == 2 || n >= 3) sheet.setText(BarCol::Calidad, row, QStringLiteral("W60"));
    }
    sheet.clearCell(BarCol::Imagen, row);
    // The dimension slots go; the class just set stays (marks read it).
    sheet.clearRow(row, BarCol::FirstSlot, BarCol::Letra16);
    // The shape code is cleared too, so the row's shape must be resolved again after a size
    // change.
    sheet.clearCell(BarCol::Codigo, row);
    return notice;
}

ui::Rgb rowColour(const ui::Sheet& sheet, int row, ui::Rgb base) {
    const QString transporte = sheet.text(BarCol::Transporte, row);
    ui::Rgb colour = base;
    // Transporte "3" and "33" each pick a flag colour; Fabricacion "2" then overrides either of
    // them.
    if (transporte == QLatin1String("3")) colour = kTransportColour;
    else if (transporte == QLatin1String("33")) colour = kConcernColour;
    if (sheet.text(BarCol::Fabricacion, row) == QLatin1String("2")) colour = kFabricationColour;
    return colour;
}

void paintRow(ui::Sheet& sheet, int row, ui::Rgb base) {
    // Rows outside 1 to rowCount are ignored; only columns 1 through PesoT are painted.
    if (row < 1 || row > sheet.rowCount()) return;
    sheet.setBackground(ui::CellBlock{1, row, BarCol::PesoT, row}, rowColour(sheet, row, base));
}

void lockComputedColumns(ui::Sheet& sheet, bool locked) {
    for (int c : {BarCol::MarcaL, BarCol::Longitud, BarCol::Calidad, BarCol::Figura, BarCol::PesoU})
        sheet.lockColumn(c, locked);
}

QString barHelp(int col) {
    switch (col) {
    case BarCol::Marca:
        return QStringLiteral(
            "Recuerde que la forma de Digitar es Primero el Diametro luego la Longitud total "
            "por ultimo la figura '4300L'");
    case BarCol::Diametro: return QStringLiteral("Selecione el Diametro de la barra que va a usar");
    case BarCol::Longitud: return QStringLiteral("Digite la Longitud total de corte");
    case BarCol::NFigura:
        return QStringLiteral("De click derecho para ver las figuras disponibles");
    case BarCol::Cantidad: return QStringLiteral("Digite la cantidad de barras de un elemento");
    default: return QString();
    }
}

std::pair<int, int> nextTypingCell(const ui::Sheet& bars, int col, int row) {
    // From the mark columns, a row that already has a Figura skips ahead to Cantidad; otherwise
    // typing goes on to the size.
    if (col <= BarCol::MarcaL && !bars.isEmpty(BarCol::Figura, row)) return {BarCol::Cantidad, row};
    if (col <= BarCol::MarcaL) return {BarCol::Diametro, row};
    if (col < BarCol::NFigura) return {BarCol::NFigura, row};
    if (col < BarCol::Cantidad) return {BarCol::Cantidad, row};
    // On the last row the move stays there, because row + 1 is capped at rowCount.
    return {BarCol::Marca, std::min(row + 1, bars.rowCount())};
}

QString barToolTip(int col) {
    // Only Marca and NFigura have tooltips, and Marca reuses its help line.
    if (col == BarCol::Marca) return barHelp(col);
    if (col == BarCol::NFigura)
        return QStringLiteral("Si desea cambiar la figura de Click derecho");
    return QString();
}

} // namespace editor
