/*
 * Adds the two toggle buttons that move the editor between the bar, stock and mesh grids. The
 * current captions decide which grid a press opens. switchTo makes the switch through the ports
 * once confirmSwitch agrees, and setCaptions writes the captions that the next press will read.
 */
#include "editor/items/GridSwitch.h"

#include "editor/items/MeshGrid.h"
#include "editor/items/StockGrid.h"
#include "ui/BusyCursor.h"

#include <QPushButton>

namespace editor {

GridSwitch::GridSwitch(ui::Prompter& prompter, StockGrid& stock, MeshGrid& mallas,
                       SwitchPorts ports, QWidget* buttonParent)
    : QObject(buttonParent), prompter_(prompter), stock_(stock), mallas_(mallas),
      ports_(std::move(ports)) {
    stockButton_ = new QPushButton(kStockButton, buttonParent);
    stockButton_->setObjectName(QStringLiteral("ProductosStock"));
    meshButton_ = new QPushButton(kMeshButton, buttonParent);
    meshButton_->setObjectName(QStringLiteral("MallasEstandar"));
    // With autoDefault off, neither button becomes the default one that Enter presses.
    for (QPushButton* b : {stockButton_, meshButton_}) b->setAutoDefault(false);
    connect(stockButton_, &QPushButton::clicked, this, &GridSwitch::pressStock);
    connect(meshButton_, &QPushButton::clicked, this, &GridSwitch::pressMesh);
}

ToggleCaptions GridSwitch::captions() const { return {stockButton_->text(), meshButton_->text()}; }

void GridSwitch::pressStock() { switchTo(stockPressOpens(captions())); }
void GridSwitch::pressMesh() { switchTo(meshPressOpens(captions())); }

void GridSwitch::switchTo(LineKind open) {
    // A refusal from confirmSwitch leaves the grids, the header and the captions untouched.
    if (!confirmSwitch(prompter_, ports_.key(), ports_.visible(), ports_.firstCellFilled(), open,
                       ports_.save))
        return;
    ui::BusyCursor busy;
    // Bars are reset before the new grid opens, and the header is written before the chosen kind's
    // data loads. Both totals formulas are refreshed whichever grid was opened.
    ports_.resetBars(open);
    if (open == LineKind::Stock) stock_.open();
    if (open == LineKind::Mesh) mallas_.open(false);
    stock_.setVisible(open == LineKind::Stock);
    mallas_.setVisible(open == LineKind::Mesh);
    ports_.writeHeader(switchHeader(open));
    if (open == LineKind::Bars) ports_.backToBars();
    else ports_.loadByNumber();
    stock_.putTotalFormula();
    mallas_.putTotalFormula();
    // Captions change last because the next press derives its target from them.
    setCaptions(open);
}

void GridSwitch::setCaptions(LineKind open) {
    const ToggleCaptions c = captionsFor(open);
    stockButton_->setText(c.stock);
    meshButton_->setText(c.mesh);
}

} // namespace editor
