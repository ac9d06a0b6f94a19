/*
 * Shared plumbing of the stock and mesh grids: an edited cell reaches edited(), which checks the
 * header and the row above before the subclass's rowRule runs. Every change of row layout goes
 * back through setRowFormulas, putTotalFormula and keepEntryRow, then announces the element weight
 * read from the total cell in row 1.
 */
#include "editor/items/ItemGrid.h"

#include "editor/bars/rowmenu.h"

#include "editor/items/stock.h"
#include "store/numbers.h"
#include "ui/SheetView.h"
#include "ui/BusyCursor.h"

#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace editor {

ItemGrid::ItemGrid(ui::Context& context, int columns, int totalCol, const QString& totalFormula,
                   const QString& name, QWidget* parent)
    : QWidget(parent), context_(context), sheet_(columns, 0), totalCol_(totalCol),
      totalFormula_(totalFormula) {
    setObjectName(name);
    view_ = new ui::SheetView(sheet_, this);
    view_->setObjectName(name + QStringLiteral("View"));
    sheet_.setColumnHidden(totalCol);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->addWidget(view_, 1);

    sheet_.onChange = [this](int col, int row) { edited(col, row); };
    // Only the total cell in row 1 matters here; any recalculation of it announces the new weight.
    sheet_.onValueChanged = [this](int col, int row) {
        if (col == totalCol_ && row == 1) emit elementWeightChanged(elementWeight());
    };
    connect(view_, &ui::SheetView::rowHeaderRightClicked, this, &ItemGrid::rowMenuRequested);
}

ItemGrid::~ItemGrid() {
    // The view reads the sheet until it goes: it must go first.
    delete view_;
}

QString ItemGrid::elementWeight() const {
    if (sheet_.isEmpty(totalCol_, 1)) return QString();
    return store::formatNumber(store::roundHalfEven(sheet_.number(totalCol_, 1), 0));
}

void ItemGrid::putTotalFormula() {
    // The total lives in row 1, so an empty grid first gets a row to hold it.
    if (sheet_.rowCount() < 1) addRow();
    sheet_.setFormula(totalCol_, 1, totalFormula_);
}

void ItemGrid::reset(int rows) {
    ui::Sheet::Batch batch(sheet_);
    sheet_.clear();
    sheet_.setMaxRows(0);
    sheet_.setMaxRows(rows);
    for (int r = 1; r <= rows; ++r) setRowFormulas(r);
    putTotalFormula();
    // Undo is cleared so the user cannot step back into the content that was just wiped.
    view_->clearUndo();
    emit elementWeightChanged(elementWeight());
}

void ItemGrid::addRow() {
    sheet_.addRows(1);
    setRowFormulas(sheet_.rowCount());
}

void ItemGrid::keepEntryRow() {
    const int last = sheet_.rowCount();
    // Formula cells are skipped because every row carries them; with no rows at all `empty` starts
    // false and a first row is added.
    bool empty = last >= 1;
    for (int c = 1; empty && c <= dataColumns(); ++c)
        if (!sheet_.hasFormula(c, last) && !sheet_.isEmpty(c, last)) empty = false;
    if (!empty) addRow();
}

void ItemGrid::clearDataRow(int row) {
    // Only the row's own columns: row 1 also holds the element total.
    sheet_.clearRow(row, 1, dataColumns());
    // Clearing can take the row's formula cells with it; setRowFormulas puts back those left
    // empty.
    setRowFormulas(row);
}

void ItemGrid::borrarFila(int clickedRow) {
    deleteRows(rowsToDelete(view_->selectedRows(), clickedRow));
}

void ItemGrid::deleteRows(int first, int last) {
    QList<int> rows;
    for (int r = first; r <= last; ++r) rows << r;
    deleteRows(rows);
}

void ItemGrid::deleteRows(const QList<int>& rows) {
    ui::BusyCursor busy;
    {
        ui::Sheet::Batch batch(sheet_);
        // Read before any deletion, so the grid can be set back to this size afterwards.
        const int count = sheet_.rowCount();
        QList<int> sorted = rows;
        // Deleting from the bottom keeps the lower numbers valid: for rows {2, 5}, row 5 goes
        // first, while deleting row 2 first would turn the old row 5 into row 4. Duplicates are
        // dropped so a row listed twice does not take its neighbour with it.
        std::sort(sorted.begin(), sorted.end(), std::greater<int>());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        for (int r : sorted)
            if (r >= 1 && r <= sheet_.rowCount()) sheet_.deleteRows(r, 1);
        sheet_.setMaxRows(count);
    }
    repairRows();
}

void ItemGrid::repairRows() {
    {
        ui::Sheet::Batch batch(sheet_);
        for (int r = 1; r <= sheet_.rowCount(); ++r) setRowFormulas(r);
        putTotalFormula();
        keepEntryRow();
    }
    emit elementWeightChanged(elementWeight());
}

void ItemGrid::edited(int col, int row) {
    // Catalogue errors thrown by the checks or the rules are caught below and shown as a message,
    // so they never leave the sheet's change callback.
    try {
        const GridHeader header = header_ ? header_() : GridHeader{};
        // The header comes before the row above and before rowRule; with no header source the
        // empty header fails the first check. A failed check clears the typed cell so the value
        // does not stay in the grid.
        QString problem = gridHeaderProblem(header.key, header.cantidad);
        if (!problem.isEmpty()) {
            prompter().warning(problem);
            sheet_.clearCell(col, row);
            return;
        }
        problem = previousRowProblem(row);
        if (!problem.isEmpty()) {
            prompter().error(problem);
            sheet_.clearCell(col, row);
            return;
        }
        rowRule(col, row);
    } catch (const store::Error& e) { prompter().error(e.described()); }
}

} // namespace editor
