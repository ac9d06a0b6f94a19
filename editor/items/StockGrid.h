#pragma once
// The stock-product grid `AStock`: one row per catalogue item ordered from
// the supplier's stock, with the sale rules of each item.

#include "editor/items/ItemGrid.h"
#include "editor/items/stock.h"

namespace editor {

class StockGrid : public ItemGrid {
    Q_OBJECT
public:
    static constexpr int kRows = 21;
    static constexpr int kTotalCol = 8;

    explicit StockGrid(ui::Context& context, QWidget* parent = nullptr);

    // Pick lists of the code and name columns (items of other kinds skipped).
    void setChoices(const std::vector<Item>& items);
    // Empties the grid for the pseudo-element.
    void open() { reset(kRows); }
    // Stored rows: each code goes through the code column's rule, then its
    // quantity is set.
    void load(const std::vector<StockLine>& rows);
    // Every row, row 1 first (the last one is the entry row).
    std::vector<StockLine> lines() const;
    StockLine line(int row) const;

protected:
    void rowRule(int col, int row) override;
    QString previousRowProblem(int row) const override;
    void setRowFormulas(int row) override;
    int dataColumns() const override { return StockCol::Calidad; }

private:
    // Whether the code named an item.
    bool fillFromCode(int row);
    void fill(int row, const Item& item);
    void quantityTyped(int row);
};

} // namespace editor
