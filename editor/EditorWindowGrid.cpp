// The bar grid and dimension panel as BarEntry reports them, and the buttons
// that save, load and delete.
#include "editor/EditorWindow.h"

#include "editor/shapes/ShapePages.h"
#include "editor/items/StockGrid.h"
#include "editor/items/MeshGrid.h"
#include "editor/bars/bargrid.h"
#include "editor/bars/weights.h"
#include "editor/header/identification.h"
#include "editor/storage/persistence.h"
#include "editor/bars/rowmenu.h"
#include "editor/shapes/dimensions.h"
#include "store/numbers.h"
#include "ui/SheetView.h"
#include "ui/BusyCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace editor {

// Sends the bar view's clicks, keys and focus changes to BarEntry. BarEntry's signals come back
// here to redraw the dimension panel, length, picture and weights, to move the focus, help and
// shape pages, and to update the header's quantity and saved-element list.
void EditorWindow::wireEntry() {
    connect(barView_, &ui::SheetView::cellClicked, this,
            [this](int col, int row) { entry_.cellEntered(col, row); });
    // Leaving a cell is treated as entering the new one, just as a click is.
    connect(barView_, &ui::SheetView::cellLeft, this,
            [this](int, int, int newCol, int newRow) { entry_.cellEntered(newCol, newRow); });
    connect(barView_, &ui::SheetView::cellRightClicked, this,
            [this](int col, int row) { entry_.rightClicked(col, row); });
    connect(barView_, &ui::SheetView::copyPressed, this,
            [this] { entry_.copyPressed(barView_->selectedRows()); });
    connect(barView_, &ui::SheetView::pastePressed, this,
            [this] { entry_.pasted(QGuiApplication::clipboard()->text()); });
    connect(barView_, &ui::SheetView::focusEntered, this, [this] { entry_.barsFocused(); });
    barView_->setEnterReported(true);
    // Queued, so barEnter reads the focus and the active cell after the cell editor has closed and
    // the view has moved on.
    connect(barView_, &ui::SheetView::enterPressed, this, [this](int col, int row, bool edited) {
        // After the focus moves the edit asked for.
        QMetaObject::invokeMethod(
            this, [this, col, row, edited] { barEnter(col, row, edited); }, Qt::QueuedConnection);
    });
    connect(barView_, &ui::SheetView::focusLeft, this, [this] { entry_.barsLeft(); });
    connect(barView_, &ui::SheetView::rowHeaderRightClicked, this,
            [this](int row) { popRowMenu(kGridLista, row, [this, row] { borrarFila(row); }); });

    connect(&entry_, &BarEntry::panelChanged, this, &EditorWindow::showPanel);
    connect(&entry_, &BarEntry::lengthChanged, this,
            [this] { total_->setText(entry_.lengthText()); });
    connect(&entry_, &BarEntry::pictureChanged, this, &EditorWindow::showPicture);
    connect(&entry_, &BarEntry::weightsChanged, this, &EditorWindow::refreshWeights);
    connect(&entry_, &BarEntry::focusRequested, this, &EditorWindow::focus);
    connect(&entry_, &BarEntry::helpChanged, this, &EditorWindow::setHelp);
    connect(&entry_, &BarEntry::pagesRequested, this, &EditorWindow::showPages);
    connect(&entry_, &BarEntry::quantityChanged, header_, &ListHeader::setQuantityText);
    connect(&entry_, &BarEntry::saved, header_, &ListHeader::addSaved);
}

// Acts only if the focus is still in the bar grid. If the edit moved the active cell, Enter
// continues from the new cell only when it is in the same row, neither cell is Cantidad, and the
// new cell is filled or locked. For example, if Enter at column 2 lands on locked column 3 of that
// row, the next cell comes after column 3. If the edit stayed put but left the cell empty, the
// value was refused, so the user types again there. Otherwise nextTypingCell picks the cell, and
// both the view and the entry move to it.
void EditorWindow::barEnter(int col, int row, bool edited) {
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !(focused == barView_ || barView_->isAncestorOf(focused)))
        return; // the edit sent it on
    const ui::Sheet& bars = entry_.bars();
    const int atCol = bars.activeCol(), atRow = bars.activeRow();
    int fromCol = col, fromRow = row;
    if (atCol != col || atRow != row) {
        // The edit moved on by itself; where it stopped at a cell of the row
        // that is already filled or computed, Enter goes on from there.
        if (atRow != row || col == BarCol::Cantidad || atCol == BarCol::Cantidad ||
            (!bars.isLocked(atCol, atRow) && bars.isEmpty(atCol, atRow)))
            return;
        fromCol = atCol;
    } else if (edited && bars.isEmpty(col, row)) {
        return; // refused and emptied: typed again here
    }
    const auto [nextCol, nextRow] = nextTypingCell(bars, fromCol, fromRow);
    barView_->setActiveCell(nextCol, nextRow);
    entry_.cellEntered(nextCol, nextRow);
}

void EditorWindow::showPanel() {
    medidasView_->setVisible(entry_.panelShown());
    // Clears the undo history, so Ctrl+Z in the dimension grid cannot bring back edits made before
    // this showing.
    medidasView_->clearUndo();
    total_->setText(entry_.lengthText());
}

// Each target gets the focus once the current event is over. A header field is looked up by object
// name, and an unknown name does nothing.
void EditorWindow::focus(Focus target, const QString& headerField) {
    switch (target) {
    case Focus::Bars: focusLater(barView_); break;
    case Focus::Dimensions: focusLater(medidasView_); break;
    case Focus::Header:
        if (auto* field = findChild<QWidget*>(headerField)) focusLater(field);
        break;
    }
}

// Hide returns before the show call. The other cases place the pages (Show keeps the last
// position), then show them and raise them above sibling widgets.
void EditorWindow::showPages(Pages pages) {
    switch (pages) {
    case Pages::Hide: pages_->hide(); return;
    case Pages::ShowBesideGrid: pages_->move(5880 / 15, 500 / 15); break;
    case Pages::ShowTopLeft: pages_->move(0, 0); break;
    case Pages::Show: break;
    }
    pages_->show();
    pages_->raise();
}

void EditorWindow::borrarFila(int row) {
    // The rows come from rowsToDelete, which is given both the current selection and the row that
    // was right-clicked.
    const QList<int> rows = rowsToDelete(barView_->selectedRows(), row);
    // Ctrl+Z in the grid brings the rows back.
    barView_->runUndoable([&] { entry_.deleteRows(rows); });
}

ItemRows EditorWindow::itemRows() const {
    ItemRows rows;
    rows.visible = visibleKind();
    rows.stock = stock_->lines();
    rows.meshes = mallas_->lines();
    // Only stock and mesh elements carry a weight here; the weight of a bar element stays with the
    // entry.
    if (rows.visible != LineKind::Bars) rows.weight = elementWeight();
    return rows;
}

bool EditorWindow::grabar() {
    ui::BusyCursor busy;
    return actions_.save(itemRows());
}

// Loads through the element actions. Stock rows go to the stock grid; any other mode goes to the
// mesh grid, with a flag that is true only for cut meshes.
void EditorWindow::loadElement() {
    ui::BusyCursor busy;
    const ElementLoad loaded = actions_.load();
    // Bars are the entry's, which shows them itself.
    if (!loaded.ran || loaded.mode == LoadMode::Bars) return;
    if (loaded.mode == LoadMode::Stock) stock_->load(loaded.rows.stock);
    else mallas_->load(loaded.rows.meshes, loaded.mode == LoadMode::CutMeshes);
    refreshWeights();
}

void EditorWindow::eliminar() {
    // Read before the deletion, because the deletion changes what the header shows.
    const QString lista = key().lista;
    const Deleted deleted = actions_.eliminar();
    if (deleted == Deleted::Nothing) return;
    showGrid(LineKind::Bars);
    header_->clearElement(afterDelete(deleted == Deleted::List));
    refreshWeights();
    // Deleting the whole list clears the typed elements. Deleting one element instead chooses the
    // same list again, so the header shows the list without that element.
    if (deleted == Deleted::List) header_->clearTypedElements(true);
    else chooseList(lista);
}

// Returns to the bar grid, empties the list fields, and sets the rest of the list to an empty
// string before the element part is reset.
void EditorWindow::newList() {
    showGrid(LineKind::Bars);
    header_->clearList();
    entry_.setRestOfList(QString());
    resetElementScreen();
}

bool EditorWindow::hasTypedRows() const { return actions_.hasTypedRows(itemRows()); }

// startNew decides the outcome: Cancelled keeps the screen and returns false, NewList starts a
// fresh list, and NewElement empties only the element while keeping the list.
bool EditorWindow::newElement() {
    switch (actions_.startNew(itemRows())) {
    case NewStart::Cancelled: return false;
    case NewStart::NewList:
        newList();
        // What is typed next names the new list, not a bar.
        focus(Focus::Header, QStringLiteral("FLista"));
        return true;
    case NewStart::NewElement: break;
    }
    showGrid(LineKind::Bars);
    header_->clearElement();
    refreshWeights();
    header_->clearTypedElements(false);
    // The new element is not stored: the rest of the list is all of it as
    // stored, with the element just saved and without one not saved.
    header_->refreshListWeight();
    focus(Focus::Header, QStringLiteral("FElemento"));
    return true;
}

} // namespace editor
