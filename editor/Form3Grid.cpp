// The bar grid and dimension panel as BarEntry reports them, and the buttons
// that save, load and delete.
#include "editor/Form3.h"

#include "editor/limpiarchoice.h"
#include "editor/shapes/ShapePages.h"
#include "editor/items/StockGrid.h"
#include "editor/items/MeshGrid.h"
#include "editor/bars/bargrid.h"
#include "editor/bars/weights.h"
#include "editor/header/identification.h"
#include "editor/storage/persistence.h"
#include "editor/rowmenu.h"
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

// Both a click and a keyboard move out of a cell report the new cell to entry_, so BarEntry
// follows the active cell whichever way it changed. The remaining connections send BarEntry's
// signals back to this form's widgets, or, for quantity and saved entries, straight to header_.
void Form3::wireEntry() {
    connect(barView_, &ui::SheetView::cellClicked, this, [this](int col, int row) { entry_.cellEntered(col, row); });
    connect(barView_, &ui::SheetView::cellLeft, this,
            [this](int, int, int newCol, int newRow) { entry_.cellEntered(newCol, newRow); });
    connect(barView_, &ui::SheetView::cellRightClicked, this,
            [this](int col, int row) { entry_.rightClicked(col, row); });
    connect(barView_, &ui::SheetView::copyPressed, this, [this] { entry_.copyPressed(barView_->selectedRows()); });
    connect(barView_, &ui::SheetView::pastePressed, this,
            [this] { entry_.pasted(QGuiApplication::clipboard()->text()); });
    connect(barView_, &ui::SheetView::focusEntered, this, [this] { entry_.barsFocused(); });
    // Enter is reported to barEnter, which picks the next typing cell itself.
    barView_->setEnterReported(true);
    connect(barView_, &ui::SheetView::enterPressed, this, [this](int col, int row, bool edited) {
        // After the focus moves the edit asked for.
        QMetaObject::invokeMethod(this, [this, col, row, edited] { barEnter(col, row, edited); },
                                  Qt::QueuedConnection);
    });
    connect(barView_, &ui::SheetView::focusLeft, this, [this] { entry_.barsLeft(); });
    // The row menu's delete action runs borrarFila on the row whose header was right-clicked.
    connect(barView_, &ui::SheetView::rowHeaderRightClicked, this, [this](int row) {
        popRowMenu(kGridLista, row, [this, row] { borrarFila(row); });
    });

    connect(&entry_, &BarEntry::panelChanged, this, &Form3::showPanel);
    connect(&entry_, &BarEntry::lengthChanged, this, [this] { total_->setText(entry_.lengthText()); });
    connect(&entry_, &BarEntry::pictureChanged, this, &Form3::showPicture);
    connect(&entry_, &BarEntry::weightsChanged, this, &Form3::refreshWeights);
    connect(&entry_, &BarEntry::focusRequested, this, &Form3::focus);
    connect(&entry_, &BarEntry::helpChanged, this, &Form3::setHelp);
    connect(&entry_, &BarEntry::pagesRequested, this, &Form3::showPages);
    connect(&entry_, &BarEntry::quantityChanged, header_, &ListHeader::setQuantityText);
    connect(&entry_, &BarEntry::saved, header_, &ListHeader::addSaved);
}

// Runs queued after Enter. It does nothing when the focus has left the grid; otherwise it moves
// both the view and entry_ to the cell that nextTypingCell gives after the starting cell.
void Form3::barEnter(int col, int row, bool edited) {
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !(focused == barView_ || barView_->isAncestorOf(focused))) return; // the edit sent it on
    const ui::Sheet& bars = entry_.bars();
    // The active cell is read after the edit has finished, so it may differ from the cell Enter
    // was pressed in.
    const int atCol = bars.activeCol(), atRow = bars.activeRow();
    int fromCol = col, fromRow = row;
    if (atCol != col || atRow != row) {
        // The edit moved on by itself; where it stopped at a cell of the row
        // that is already filled or computed, Enter goes on from there.
        if (atRow != row || col == BarCol::Cantidad || atCol == BarCol::Cantidad ||
            (!bars.isLocked(atCol, atRow) && bars.isEmpty(atCol, atRow)))
            return;
        // Reached only when atRow equals row, so only the starting column moves: Enter in column 2
        // that left the edit on a filled column 3 continues from column 3.
        fromCol = atCol;
    } else if (edited && bars.isEmpty(col, row)) {
        return; // refused and emptied: typed again here
    }
    // The view and entry_ are both moved so that they agree on the active cell.
    const auto [nextCol, nextRow] = nextTypingCell(bars, fromCol, fromRow);
    barView_->setActiveCell(nextCol, nextRow);
    entry_.cellEntered(nextCol, nextRow);
}

// Shows or hides the dimensions panel as entry_ reports it, clears the panel's undo each time, and
// refreshes the total length text.
void Form3::showPanel() {
    medidasView_->setVisible(entry_.panelShown());
    medidasView_->clearUndo();
    total_->setText(entry_.lengthText());
}

// Focus is deferred through focusLater. For Header the field is looked up by object name, and when
// no child has that name nothing is focused.
void Form3::focus(Focus target, const QString& headerField) {
    switch (target) {
    case Focus::Bars: focusLater(barView_); break;
    case Focus::Dimensions: focusLater(medidasView_); break;
    case Focus::Header:
        if (auto* field = findChild<QWidget*>(headerField)) focusLater(field);
        break;
    }
}

// Hide returns before the show. ShowBesideGrid first moves the pages to (392, 33) by integer
// division, and Show keeps their last position; every case but Hide shows the pages and raises
// them on top.
void Form3::showPages(Pages pages) {
    switch (pages) {
    case Pages::Hide: pages_->hide(); return;
    case Pages::ShowBesideGrid: pages_->move(5880 / 15, 500 / 15); break;
    case Pages::ShowTopLeft: pages_->move(0, 0); break;
    case Pages::Show: break;
    }
    pages_->show();
    pages_->raise();
}

void Form3::borrarFila(int row) {
    // rowsToDelete works out the rows from the current selection and the row whose header was
    // right-clicked.
    const QList<int> rows = rowsToDelete(barView_->selectedRows(), row);
    // Ctrl+Z in the grid brings the rows back.
    barView_->runUndoable([&] { entry_.deleteRows(rows); });
}

// Returns false when there is no database, otherwise whatever entry_.save returns; newElement
// stops on false.
bool Form3::grabar() {
    if (!context_.db) return false;
    SaveInput in = entry_.saveInput();
    in.visible = visibleKind();
    // Only the stock and mesh grids set the weight here; for the bar grid pesoE stays as
    // entry_.saveInput gave it.
    if (in.visible != LineKind::Bars) in.pesoE = elementWeight();
    in.stock = stock_->lines();
    in.meshes = mallas_->lines();
    ui::BusyCursor busy;
    return entry_.save(in);
}

// Needs a database, an element and a number. Bar elements load through entry_ alone. Stock and
// mesh elements are read with traerLista, and its rest-of-list kilos go to entry_ before the grid
// is filled and the weights are refreshed.
void Form3::loadElement() {
    if (!context_.db) return;
    const ElementKey k = key();
    if (k.elemento.isEmpty() || k.numero.isEmpty()) return;
    const LoadMode mode = loadModeOf(k.elemento);
    ui::BusyCursor busy;
    if (mode == LoadMode::Bars) {
        entry_.loadElement();
        return;
    }
    const LoadedElement loaded = traerLista(*context_.db, k, mode);
    entry_.setRestOfList(loaded.restOfList);
    if (mode == LoadMode::Stock) stock_->load(loaded.stock);
    else mallas_->load(loaded.meshes, mode == LoadMode::CutMeshes);
    refreshWeights();
}

// An empty element in the key means the whole list is deleted. After confirmation, a store::Error
// is shown and the screen stays as it was. On success the bar grid comes back, the element and
// rest-of-list are cleared, and the list is chosen again unless it was the thing deleted.
void Form3::eliminar() {
    if (!context_.db) return;
    const ElementKey k = key();
    if (k.lista.isEmpty()) return;
    const bool wholeList = k.elemento.isEmpty();
    if (!context_.prompter->yes(wholeList ? deleteListQuestion(k) : deleteElementQuestion(k))) return;
    try {
        ui::BusyCursor busy;
        if (wholeList) borrarLista(*context_.db, k);
        else borrarElemento(*context_.db, k);
    } catch (const store::Error& e) {
        context_.prompter->error(e.described());
        return;
    }
    showGrid(LineKind::Bars);
    header_->clearElement(afterDelete(wholeList));
    resetElementScreen();
    entry_.setRestOfList(QString());
    if (wholeList) header_->clearTypedElements(true);
    else chooseList(k.lista);
}

void Form3::newList() {
    showGrid(LineKind::Bars);
    header_->clearList();
    entry_.setRestOfList(QString());
    resetElementScreen();
}

// For the stock and mesh grids the first data cell (1, 1) decides; for bars, whether entry_ is
// still fresh.
bool Form3::hasTypedRows() const {
    switch (visibleKind()) {
    case LineKind::Stock: return !stock_->sheet().isEmpty(1, 1);
    case LineKind::Mesh: return !mallas_->sheet().isEmpty(1, 1);
    case LineKind::Bars: break;
    }
    return !entry_.isFresh();
}

// Loops on the Limpiar dialog. Cancel returns false, NUEVA CARTILLA starts a new list and returns
// true, and NUEVO ELEMENTO goes on. With typed rows, Yes saves first, No drops them, and Cancel
// shows the dialog again.
bool Form3::newElement() {
    for (;;) {
        const LimpiarChoice choice = askLimpiar(*context_.prompter);
        if (choice == LimpiarChoice::Cancel) return false;
        if (choice == LimpiarChoice::NewList) {
            newList();
            return true;
        }
        if (!hasTypedRows()) break;
        const ui::Answer a = context_.prompter->message(newElementQuestion(visibleKind()), ui::Icon::Question,
                                                         ui::Buttons::YesNoCancel);
        // Cancel leaves the choice open; a save that did not happen keeps
        // what is typed.
        if (a == ui::Answer::Cancel) continue;
        // A failed save returns false before anything is cleared.
        if (a == ui::Answer::Yes && !grabar()) return false;
        break;
    }
    showGrid(LineKind::Bars);
    header_->clearElement();
    resetElementScreen();
    header_->clearTypedElements(false);
    // The new element is not stored: the rest of the list is all of it as
    // stored, with the element just saved and without one not saved.
    header_->refreshListWeight();
    return true;
}

} // namespace editor
