// How the editor follows its header (ListHeader): the grids and the bar
// sheet after a choice, and the weights the header shows.
#include "editor/Form3.h"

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

// Header edits go to entry_, header choices go to the grids, and the save, delete, new and close
// buttons go to this form. Loading, saving, new element and typed-element choices run inside
// guarded; eliminar catches store errors itself.
void Form3::wireHeader() {
    ListHeader* h = header_;
    connect(h, &ListHeader::metreMarksChanged, this, [this](bool on) { entry_.setMetreMarks(on); });
    connect(h, &ListHeader::supplierMarksToggled, this,
            [this](bool on) { entry_.setSupplierMarks(on); });
    connect(h, &ListHeader::quantityEdited, this,
            [this](const QString& q) { entry_.setQuantity(q); });
    connect(h, &ListHeader::restOfListChanged, this,
            [this](const QString& kilos) { entry_.setRestOfList(kilos); });
    // The same steps as resetElementScreen.
    connect(h, &ListHeader::elementCleared, this, [this] {
        entry_.reset();
        refreshWeights();
    });
    connect(h, &ListHeader::elementChosen, this, &Form3::showElement);
    connect(h, &ListHeader::typedElementChosen, this,
            [this](const QString& item) { guarded([&] { chooseTypedElement(item); }); });
    connect(h, &ListHeader::loadRequested, this, [this] { guarded([this] { loadElement(); }); });
    connect(h, &ListHeader::helpChanged, this, &Form3::setHelp);
    connect(h, &ListHeader::quantityEntered, this, &Form3::focusFirstOpenRow);
    // Closes the parent window when there is one, otherwise this widget; the close button does the
    // same.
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

// Each of these forwards to header_ unchanged.
void Form3::chooseClient(const QString& name) { header_->chooseClient(name); }
bool Form3::enterClient() { return header_->enterClient(); }
void Form3::setClientCode(const QString& code) { header_->setClientCode(code); }
void Form3::takeBack(const QString& clientCode, const QString& projectName) {
    header_->takeBack(clientCode, projectName);
}
void Form3::chooseProject(const QString& name) { header_->chooseProject(name); }
void Form3::leaveProject() { header_->leaveProject(); }
void Form3::chooseFront(const QString& front) { header_->chooseFront(front); }
void Form3::chooseList(const QString& list) { header_->chooseList(list); }
void Form3::chooseElement(const QString& name) { header_->chooseElement(name); }
void Form3::loadByNumber() { header_->loadByNumber(); }
void Form3::leaveQuantity() { header_->leaveQuantity(); }
void Form3::leaveTextField(QComboBox* field, int maxChars) {
    header_->leaveTextField(field, maxChars);
}

// Resets entry_ and opens the stock or mesh grid before showing it; the mesh grid opens editable
// unless its sizes are locked. It then either loads a fixed element at once or only refreshes the
// list weight, and last gives the focus to the shown grid.
void Form3::showElement(const PseudoElement& p) {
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
    // Returns with the focus left in the picker; bar elements get no focus here in any case.
    if (picker && focused && (focused == picker || picker->isAncestorOf(focused))) return;
    if (p.kind == LineKind::Stock) focusLater(stock_->view());
    if (p.kind == LineKind::Mesh) focusLater(mallas_->view());
}

// Splits the item into name and number, switching to the mesh grid first when the name is a mesh
// element. It then chooses, numbers and loads the element as the header would, returns the focus
// to the picker, and puts back both grids' total formulas.
void Form3::chooseTypedElement(const QString& item) {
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

// The weight of the element in whichever grid is visible.
QString Form3::elementWeight() const {
    switch (visibleKind()) {
    case LineKind::Stock: return stock_->elementWeight();
    case LineKind::Mesh: return mallas_->elementWeight();
    case LineKind::Bars: break;
    }
    return entry_.elementWeight();
}

// entry_ works out the list weight from that element weight, so the two figures shown agree.
void Form3::refreshWeights() {
    const QString element = elementWeight();
    header_->showWeights(element, entry_.listWeight(element));
}

// Applies only to the list now in the header. For example, a rest-of-list starting with 120 plus
// kilos of 35.5 becomes 155.5 as formatNumber writes it.
void Form3::listWeightMoved(const ui::ListChoice& list, double kilos) {
    const ElementKey k = key();
    if (list.cliente != k.cliente || list.obra != k.obra || list.frente != k.frente ||
        list.lista != k.lista)
        return;
    entry_.setRestOfList(store::formatNumber(store::leadingNumber(entry_.restOfList()) + kilos));
    refreshWeights();
}

// Clears the element but keeps the list chosen.
void Form3::limpiarLista() {
    header_->clearElement();
    resetElementScreen();
}

void Form3::resetElementScreen() {
    entry_.reset();
    refreshWeights();
}

} // namespace editor
