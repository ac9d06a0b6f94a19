/*
 * Drives the stock-product grid: a code or name typed in a row fills it from the catalogue items
 * of kind PS, and a typed quantity is checked against the item's sale rules and merged into
 * another row with the same code. Each row's Peso Total is Cantidad times Peso Unitario (columns D
 * and E), e.g. 50 × 0.8 = 40, and load replays stored rows through the same code lookup.
 */
#include "editor/items/StockGrid.h"

#include "ui/SheetView.h"

namespace editor {

namespace {
// Empty while the row has no weight, so an unfinished row shows as such.
const QString kRowWeight = QStringLiteral("If(D#*E#=0,\"\",D#*E#)");
} // namespace

StockGrid::StockGrid(ui::Context& context, QWidget* parent)
    : ItemGrid(context, kTotalCol, kTotalCol, kStockWeightSum, QStringLiteral("AStock"), parent) {
    const char* captions[] = {"Referencia", "Referencia",    "Unidad",
                              "Cantidad",   "Peso Unitario", "Peso Total"};
    const int widths[] = {90, 260, 60, 80, 100, 100};
    for (int c = 1; c <= 6; ++c) {
        sheet_.setColumnCaption(c, QString::fromUtf8(captions[c - 1]));
        sheet_.setColumnWidth(c, widths[c - 1]);
    }
    sheet_.setColumnHidden(StockCol::Calidad);
    // Peso Total is a formula, never typed.
    sheet_.lockColumn(StockCol::PesoT);
    // Kilograms as the bar grid shows them.
    for (int c : {StockCol::PesoU, StockCol::PesoT}) view()->setColumnDecimals(c, 2);
    open();
}

void StockGrid::setChoices(const std::vector<Item>& items) {
    QStringList codes, names;
    for (const Item& i : items)
        if (i.tipo == QLatin1String("PS")) codes << i.codigo, names << i.nombre;
    sheet_.setColumnList(StockCol::Codigo, codes);
    sheet_.setColumnList(StockCol::Nombre, names);
}

StockLine StockGrid::line(int row) const {
    auto t = [&](int c) { return sheet_.text(c, row); };
    return {t(StockCol::Codigo), t(StockCol::Nombre), t(StockCol::Unidad), t(StockCol::Cantidad),
            t(StockCol::PesoU),  t(StockCol::PesoT),  t(StockCol::Calidad)};
}

std::vector<StockLine> StockGrid::lines() const {
    std::vector<StockLine> out;
    for (int r = 1; r <= sheet_.rowCount(); ++r) out.push_back(line(r));
    return out;
}

void StockGrid::setRowFormulas(int row) {
    if (sheet_.formula(StockCol::PesoT, row).isEmpty())
        sheet_.setFormula(StockCol::PesoT, row, kRowWeight);
}

QString StockGrid::previousRowProblem(int row) const {
    return editor::previousRowProblem(lines(), row);
}

void StockGrid::fill(int row, const Item& item) {
    StockLine l = line(row);
    fillStock(l, item);
    sheet_.setText(StockCol::Codigo, row, l.codigo);
    sheet_.setText(StockCol::Nombre, row, l.nombre);
    sheet_.setText(StockCol::Unidad, row, l.unidad);
    // Unlike the mesh grid, unit weight is a plain number from the catalogue, not a formula.
    sheet_.setText(StockCol::PesoU, row, l.pesoU);
    sheet_.setText(StockCol::Calidad, row, l.calidad);
}

bool StockGrid::fillFromCode(int row) {
    const std::optional<Item> item = lookup(
        [&](store::Database& d) { return stockByCode(d, sheet_.text(StockCol::Codigo, row)); });
    if (item) fill(row, *item);
    // Growth is checked here because the code case of rowRule returns early, and because load
    // fills rows through this method too.
    if (growsGrid(line(row), row, sheet_.rowCount())) addRow();
    return item.has_value();
}

void StockGrid::rowRule(int col, int row) {
    switch (col) {
    case StockCol::Codigo:
        // A known code fills the row up to its quantity, which is typed next.
        if (fillFromCode(row)) sheet_.setActiveCell(StockCol::Cantidad, row);
        // Returns instead of breaking: fillFromCode has already checked growsGrid.
        return;
    case StockCol::Nombre: {
        const std::optional<Item> item = lookup(
            [&](store::Database& d) { return stockByName(d, sheet_.text(StockCol::Nombre, row)); });
        if (item) {
            fill(row, *item);
            sheet_.setActiveCell(StockCol::Unidad, row);
        }
        break;
    }
    case StockCol::Cantidad: quantityTyped(row); break;
    default: break;
    }
    if (growsGrid(line(row), row, sheet_.rowCount())) addRow();
}

void StockGrid::quantityTyped(int row) {
    // The item is looked up again by the row's code; an unknown code gives no item and so no sale
    // rule.
    const std::optional<Item> item = lookup(
        [&](store::Database& d) { return stockByCode(d, sheet_.text(StockCol::Codigo, row)); });
    const QString problem = saleRuleProblem(item, sheet_.text(StockCol::Cantidad, row));
    if (!problem.isEmpty()) {
        prompter().error(problem);
        // A quantity against the rules is wiped and the cursor stays on it until a valid one is
        // typed.
        sheet_.clearCell(StockCol::Cantidad, row);
        sheet_.setActiveCell(StockCol::Cantidad, row);
        view_->setFocus();
        return;
    }
    // Sale rules run first; a row whose code appears in another row then gives its quantity to
    // that row: 5 in row 2 and 3 typed in row 6 leave row 2 with 8 and row 6 empty.
    if (const auto merge = stockMerge(lines(), row)) {
        prompter().warning(merge->message);
        clearDataRow(row);
        sheet_.setText(StockCol::Cantidad, merge->intoRow, merge->cantidad);
        // The emptied row is where the next item goes.
        sheet_.setActiveCell(StockCol::Codigo, row);
        return;
    }
    sheet_.setActiveCell(StockCol::Codigo, row + 1);
}

void StockGrid::load(const std::vector<StockLine>& rows) {
    reset(kRows);
    int row = 1;
    for (const StockLine& s : rows) {
        while (row >= sheet_.rowCount()) addRow();
        sheet_.setText(StockCol::Codigo, row, s.codigo);
        fillFromCode(row);
        sheet_.setText(StockCol::Cantidad, row, s.cantidad);
        ++row;
    }
    keepEntryRow();
    view_->clearUndo();
}

} // namespace editor
