#pragma once
// The welded-mesh grid `Mallas`: standard sheets ("Malla Estandar", sizes
// from the catalogue, locked) or sheets cut to size ("Malla Cortada", sizes
// typed within the sheet limits).

#include "editor/items/ItemGrid.h"
#include "editor/items/stock.h"

class QLabel;

namespace editor {

class MeshGrid : public ItemGrid {
    Q_OBJECT
public:
    static constexpr int kRows = 9;
    static constexpr int kLoadRows = 8;
    static constexpr int kTotalCol = 11;

    explicit MeshGrid(ui::Context& context, QWidget* parent = nullptr);

    void setChoices(const std::vector<Item>& items);
    // Empties the grid; standard meshes lock the sizes and show the
    // explanation, cut meshes leave them open and hide it.
    void open(bool cutMesh);
    void setCutMesh(bool cutMesh);
    bool cutMesh() const { return cut_; }
    // Stored rows: each code goes through the code column's rule, then
    // quantity, length and width are set.
    void load(const std::vector<MeshLine>& rows, bool cutMesh);
    std::vector<MeshLine> lines() const;
    MeshLine line(int row) const;
    QLabel* explanation() const { return help_; }

protected:
    void rowRule(int col, int row) override;
    QString previousRowProblem(int row) const override;
    void setRowFormulas(int row) override;
    int dataColumns() const override { return MeshCol::Calidad; }

private:
    // Whether the code named an item.
    bool fillFromCode(int row);
    void fill(int row, const Item& item);
    void sizeTyped(int col, int row);
    void quantityTyped(int row);

    bool cut_ = false;
    QLabel* help_ = nullptr;
};

} // namespace editor
