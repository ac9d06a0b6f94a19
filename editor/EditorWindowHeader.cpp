// How the editor follows its header (ListHeader): the grids and the bar
// sheet after a choice, and the weights the header shows.
#include "editor/EditorWindow.h"

#include "editor/bars/bargrid.h"
#include "editor/items/GridSwitch.h"
#include "editor/items/MeshGrid.h"
#include "editor/items/StockGrid.h"
#include "editor/storage/persistence.h"
#include "store/numbers.h"

#include "ui/SheetView.h"

#include <QApplication>
#include <QPushButton>

namespace editor {

// Passes the header's marks, quantity, rest-of-list and clearing to the entry. The typed-element
// choice, loading, saving and the new element run through guarded, so a database failure shows its
// description.
void EditorWindow::wireHeader() {
    ListHeader* h = header_;
    connect(h, &ListHeader::metreMarksChanged, this, [this](bool on) { entry_.setMetreMarks(on); });
    connect(h, &ListHeader::supplierMarksToggled, this,
            [this](bool on) { entry_.setSupplierMarks(on); });
    connect(h, &ListHeader::quantityEdited, this,
            [this](const QString& q) { entry_.setQuantity(q); });
    connect(h, &ListHeader::restOfListChanged, this,
            [this](const QString& kilos) { entry_.setRestOfList(kilos); });
    connect(h, &ListHeader::elementCleared, this, [this] {
        entry_.reset();
        refreshWeights();
    });
    connect(h, &ListHeader::elementChosen, this, &EditorWindow::showElement);
    connect(h, &ListHeader::typedElementChosen, this,
            [this](const QString& item) { guarded([&] { chooseTypedElement(item); }); });
    connect(h, &ListHeader::loadRequested, this, [this] { guarded([this] { loadElement(); }); });
    connect(h, &ListHeader::helpChanged, this, &EditorWindow::setHelp);
    connect(h, &ListHeader::quantityEntered, this, &EditorWindow::focusFirstOpenRow);
    // When the editor is embedded, its parent window closes; otherwise the editor closes itself.
    connect(h, &ListHeader::closeRequested, this, [this] {
        // The editor is opened again from the client window when the client is saved.
        if (parentWidget()) parentWidget()->close();
        else close();
    });
    connect(grabar_, &QPushButton::clicked, this, [this] { guarded([this] { grabar(); }); });
    connect(eliminar_, &QPushButton::clicked, this, [this] { eliminar(); });
    connect(nuevo_, &QPushButton::clicked, this, [this] { guarded([this] { newElement(); }); });
    connect(cerrar_, &QPushButton::clicked, this, [this] {
        if (parentWidget()) parentWidget()->close();
        else close();
    });
}

void EditorWindow::chooseClient(const QString& name) { header_->chooseClient(name); }
bool EditorWindow::enterClient() { return header_->enterClient(); }
void EditorWindow::setClientCode(const QString& code) { header_->setClientCode(code); }
void EditorWindow::takeBack(const QString& clientCode, const QString& projectName) {
    header_->takeBack(clientCode, projectName);
}
void EditorWindow::chooseProject(const QString& name) { header_->chooseProject(name); }
void EditorWindow::leaveProject() { header_->leaveProject(); }
void EditorWindow::chooseFront(const QString& front) { header_->chooseFront(front); }
void EditorWindow::chooseList(const QString& list) { header_->chooseList(list); }
void EditorWindow::chooseElement(const QString& name) { header_->chooseElement(name); }
void EditorWindow::loadByNumber() { header_->loadByNumber(); }
void EditorWindow::leaveQuantity() { header_->leaveQuantity(); }
void EditorWindow::leaveTextField(QComboBox* field, int maxChars) {
    header_->leaveTextField(field, maxChars);
}

// Resets the entry and opens the stock or mesh grid for that kind; mesh sizes stay editable unless
// the element locks them. A fixed element loads its stored rows at once, and any other element
// only refreshes the list weight.
void EditorWindow::showElement(const PseudoElement& p) {
    if (p.fixed) showLogo();
    entry_.reset();
    if (p.kind == LineKind::Stock) stock_->open();
    if (p.kind == LineKind::Mesh) mallas_->open(!p.meshSizesLocked);
    showGrid(p.kind);
    // The stock and mesh elements have one number and sheet: their stored
    // rows come at once.
    if (p.fixed) guarded([this] { loadElement(); });
    else header_->refreshListWeight();
    // Typed in "Elemento": the header's own move (its next fields are
    // disabled for these) would leave the keys in the hidden bar grid. A
    // choice in the typed elements' picker keeps the focus there.
    const QWidget* picker = findChild<QWidget*>(QStringLiteral("ElementosD"));
    const QWidget* focused = QApplication::focusWidget();
    // If the focus is in the typed elements' picker, it stays there.
    if (picker && focused && (focused == picker || picker->isAncestorOf(focused))) return;
    if (p.kind == LineKind::Stock) focusLater(stock_->view());
    if (p.kind == LineKind::Mesh) focusLater(mallas_->view());
}

// Splits the item into a name and a number. For a mesh element the switch changes grids before
// anything loads. The element is then chosen, given its number and loaded, and the focus goes back
// to the picker. Both grids get their total formula again.
void EditorWindow::chooseTypedElement(const QString& item) {
    const auto [name, number] = splitTypedElement(item);
    if (pseudoElement(name).kind == LineKind::Mesh) switch_->switchTo(LineKind::Mesh);
    showLogo();
    chooseElement(name);
    header_->setNumber(number);
    loadByNumber();
    header_->focusTypedElements();
    stock_->putTotalFormula();
    mallas_->putTotalFormula();
}

// Reads the weight from whichever grid is on screen; bars fall through to the entry.
QString EditorWindow::elementWeight() const {
    switch (visibleKind()) {
    case LineKind::Stock: return stock_->elementWeight();
    case LineKind::Mesh: return mallas_->elementWeight();
    case LineKind::Bars: break;
    }
    return entry_.elementWeight();
}

void EditorWindow::refreshWeights() {
    const QString element = elementWeight();
    // The list weight is computed by the entry from the element weight just read, so the two shown
    // values always agree.
    header_->showWeights(element, entry_.listWeight(element));
}

// Applies only when client, project, front and list all match the list on screen. The leading
// number of the rest of the list has the kilos added and is formatted again: for example, a rest
// of 1200 plus 35.5 gives the formatted 1235.5.
void EditorWindow::listWeightMoved(const ui::ListChoice& list, double kilos) {
    const ElementKey k = key();
    if (list.cliente != k.cliente || list.obra != k.obra || list.frente != k.frente ||
        list.lista != k.lista)
        return;
    entry_.setRestOfList(store::formatNumber(store::leadingNumber(entry_.restOfList()) + kilos));
    refreshWeights();
}

void EditorWindow::limpiarLista() {
    header_->clearElement();
    resetElementScreen();
}

// Used both by limpiarLista and by newList after each has cleared its own part of the header.
void EditorWindow::resetElementScreen() {
    entry_.reset();
    refreshWeights();
}

} // namespace editor
