#pragma once
// The editor's two toggle buttons, "Productos de Stock" and "Mallas
// Estandar", and the switch between the bar grid and the stock or mesh grid.
// The editor hands over what lives in it (its header, the bar grid, saving,
// loading) as the ports below; the captions are the only mode state.

#include "editor/items/gridtoggle.h"

#include <QObject>
#include <functional>

class QPushButton;
class QWidget;

namespace editor {

class StockGrid;
class MeshGrid;

struct SwitchPorts {
    std::function<ElementKey()> key;
    std::function<LineKind()> visible;     // the grid on screen
    std::function<bool()> firstCellFilled; // of the grid on screen
    std::function<bool()> save;            // as "&Grabar"; false when not saved
    // Logo, empty dimension grid, bar grid reset to its visible rows with its
    // formulas, labels back in place; then the bar grid shown when `open` is
    // Bars, hidden otherwise.
    std::function<void(LineKind open)> resetBars;
    // Element, number, sheet and quantity written, their fields locked or not.
    std::function<void(const SwitchHeader&)> writeHeader;
    std::function<void()> loadByNumber; // loads the pseudo-element's rows
    std::function<void()> backToBars;   // element list text cleared, focus to it
};

class GridSwitch : public QObject {
    Q_OBJECT
public:
    GridSwitch(ui::Prompter& prompter, StockGrid& stock, MeshGrid& mallas, SwitchPorts ports,
               QWidget* buttonParent);

    QPushButton* stockButton() const { return stockButton_; }
    QPushButton* meshButton() const { return meshButton_; }
    ToggleCaptions captions() const;

    void pressStock();
    void pressMesh();
    // Shows `open` (Bars: back to the bar grid) after the save question.
    void switchTo(LineKind open);
    // The editor went back to the bar grid by another way ("Nuevo", deleting,
    // choosing an element): both buttons read their own captions again.
    void barsShown() { setCaptions(LineKind::Bars); }

private:
    void setCaptions(LineKind open);

    ui::Prompter& prompter_;
    StockGrid& stock_;
    MeshGrid& mallas_;
    SwitchPorts ports_;
    QPushButton* stockButton_;
    QPushButton* meshButton_;
};

} // namespace editor
