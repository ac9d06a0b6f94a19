// The stock-product and standard-mesh grids of the editor and the buttons
// that switch to them.
#include "editor/EditorWindow.h"

#include "editor/items/GridSwitch.h"
#include "editor/items/MeshGrid.h"
#include "editor/items/StockGrid.h"
#include "editor/bars/bargrid.h"
#include "editor/shapes/dimensions.h"
#include "editor/items/stock.h"
#include "ui/SheetView.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace editor {

// Stock is checked before mesh. A null or hidden grid falls through, so before the grids exist the
// bars are reported.
LineKind EditorWindow::visibleKind() const {
    // isHidden, not isVisible: right also while the window is not shown.
    if (stock_ && !stock_->isHidden()) return LineKind::Stock;
    if (mallas_ && !mallas_->isHidden()) return LineKind::Mesh;
    return LineKind::Bars;
}

// Exactly one of the three views stays visible. Returning to bars is reported to the switch;
// showing an item grid resets the dimension panel instead. Needs all four members already built.
void EditorWindow::showGrid(LineKind kind) {
    stock_->setVisible(kind == LineKind::Stock);
    mallas_->setVisible(kind == LineKind::Mesh);
    barView_->setVisible(kind == LineKind::Bars);
    if (kind == LineKind::Bars) switch_->barsShown();
    else entry_.resetDimensions();
    refreshWeights();
}

void EditorWindow::buildItemGrids() {
    stock_ = new StockGrid(context_, this);
    mallas_ = new MeshGrid(context_, this);
    // Cast to the common base so one initializer list can hold both grid types.
    for (ItemGrid* g : {static_cast<ItemGrid*>(stock_), static_cast<ItemGrid*>(mallas_)}) {
        g->hide();
        // The key and quantity are read when the grid asks, not when this is wired.
        g->setHeaderSource([this] { return GridHeader{key(), header_->quantity()}; });
        connect(g, &ItemGrid::elementWeightChanged, this, [this] { refreshWeights(); });
        connect(g, &ItemGrid::rowMenuRequested, this, [this, g](int row) {
            // Capturing g and row makes "Borrar Fila" delete from the grid whose menu was opened.
            popRowMenu(g->gridName(), row, [g, row] { g->borrarFila(row); });
        });
    }
    // The switch only reaches the window through these callbacks.
    SwitchPorts ports;
    ports.key = [this] { return key(); };
    ports.visible = [this] { return visibleKind(); };
    ports.firstCellFilled = [this] { return hasTypedRows(); };
    ports.save = [this] { return grabar(); };
    // The entry is reset before the target grid opens, then only that grid's view is shown.
    ports.resetBars = [this](LineKind open) {
        entry_.resetDimensions();
        entry_.reset();
        if (open == LineKind::Stock) stock_->open();
        if (open == LineKind::Mesh) mallas_->open(false);
        stock_->setVisible(open == LineKind::Stock);
        mallas_->setVisible(open == LineKind::Mesh);
        barView_->setVisible(open == LineKind::Bars);
    };
    ports.writeHeader = [this](const SwitchHeader& h) {
        header_->setElement(h.elemento, h.numero, h.plano, h.locked);
        entry_.setQuantity(h.cantidad);
        header_->setQuantityText(h.cantidad);
    };
    // A database error while loading is shown instead of leaving the switch through an exception.
    ports.loadByNumber = [this] { guarded([this] { loadByNumber(); }); };
    ports.backToBars = [this] {
        header_->refreshListWeight();
        header_->clearTypedElements(false);
        header_->focusTypedElements();
    };
    // Built last: it takes both grids and the ports, which must all exist first.
    switch_ = new GridSwitch(*context_.prompter, *stock_, *mallas_, ports, this);
}

} // namespace editor
