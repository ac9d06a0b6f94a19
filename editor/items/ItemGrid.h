#pragma once
// What the stock grid `AStock` and the mesh grid `Mallas` share: a sheet and
// its view, the header values the row rules check, the element-weight cell,
// "Borrar Fila" and the guard around the rules of an edited cell.

#include "editor/model/lines.h"
#include "ui/Context.h"
#include "ui/Sheet.h"
#include "ui/BusyCursor.h"

#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace ui {
class SheetView;
}

namespace editor {

// The editor's header as the row rules read it.
struct GridHeader {
    ElementKey key;
    QString cantidad; // FCantidad
};

class ItemGrid : public QWidget {
    Q_OBJECT
public:
    ~ItemGrid() override;

    ui::Sheet& sheet() { return sheet_; }
    const ui::Sheet& sheet() const { return sheet_; }
    ui::SheetView* view() const { return view_; }
    // "AStock" or "Mallas": the grid the row menu acts on.
    QString gridName() const { return objectName(); }
    void setHeaderSource(std::function<GridHeader()> header) { header_ = std::move(header); }

    // The element weight, the total cell rounded to whole kilograms ("" when
    // the cell is empty).
    QString elementWeight() const;
    // Puts the total formula back into row 1.
    void putTotalFormula();
    // Empties the grid and gives it `rows` rows with their formulas.
    void reset(int rows);
    // "Borrar Fila": deletes the rows from the first to the last selected one.
    // "Borrar Fila" from the row menu opened on `clickedRow`.
    void borrarFila(int clickedRow);
    // Deletes rows (any order; rows outside the grid are ignored) and adds
    // as many empty ones at the end, so the grid keeps its size.
    void deleteRows(const QList<int>& rows);
    void deleteRows(int first, int last);
    // After rows were deleted or added by other hands: every row gets its
    // formulas back, the total formula returns, the grid ends with an empty
    // row and the element weight is announced.
    void repairRows();

signals:
    void elementWeightChanged(const QString& wholeKilos);
    // Right click on a row header.
    void rowMenuRequested(int row);

protected:
    ItemGrid(ui::Context& context, int columns, int totalCol, const QString& totalFormula,
             const QString& name, QWidget* parent);

    // The rules of an edited cell once the header and the row above passed.
    virtual void rowRule(int col, int row) = 0;
    virtual QString previousRowProblem(int row) const = 0;
    // The formulas every row carries.
    virtual void setRowFormulas(int row) = 0;
    // The data columns (1..n) that emptying a row clears.
    virtual int dataColumns() const = 0;

    void addRow();
    // A grid always ends with an empty row: the entry row, never saved.
    void keepEntryRow();
    void clearDataRow(int row);
    store::Database& db() { return *context_.db; }
    // A catalogue lookup under the busy cursor.
    template <typename Lookup> auto lookup(Lookup&& find) {
        ui::BusyCursor busy;
        return find(db());
    }
    ui::Prompter& prompter() { return *context_.prompter; }
    QVBoxLayout* layout() const { return layout_; }

    ui::Context& context_;
    ui::Sheet sheet_;
    ui::SheetView* view_ = nullptr;

private:
    void edited(int col, int row);

    const int totalCol_;
    const QString totalFormula_;
    std::function<GridHeader()> header_;
    QVBoxLayout* layout_ = nullptr;
};

} // namespace editor
