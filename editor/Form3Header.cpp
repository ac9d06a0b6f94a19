// The header of the bar-list editor: choosing and creating client, project,
// front, list and element, and the quantity of identical elements.
#include "editor/Form3.h"

#include "clients/Empresas.h"
#include "editor/bars/bargrid.h"
#include "editor/header/identification.h"
#include "editor/bars/markregistry.h"
#include "editor/items/GridSwitch.h"
#include "editor/items/MeshGrid.h"
#include "editor/items/StockGrid.h"
#include "editor/storage/persistence.h"
#include "editor/bars/weights.h"
#include "ui/SheetView.h"

#include <QCheckBox>
#include <QDialog>
#include <QVBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace editor {

namespace {

void refill(QComboBox* combo, const QStringList& items, const QString& text = QString()) {
    QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(items);
    combo->setEditText(text);
}

} // namespace

void Form3::wireHeader() {
    for (QComboBox* c : {cliente_, obra_, frente_, lista_, elemento_, plano_, elementos_}) {
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
    }
    cantidad_->installEventFilter(this);
    connect(cliente_, &QComboBox::textActivated, this, [this](const QString& t) { guarded([&] { chooseClient(t); }); });
    connect(obra_, &QComboBox::textActivated, this, [this](const QString& t) { guarded([&] { chooseProject(t); }); });
    connect(frente_, &QComboBox::textActivated, this, [this](const QString& t) { guarded([&] { chooseFront(t); }); });
    connect(lista_, &QComboBox::textActivated, this, [this](const QString& t) { guarded([&] { chooseList(t); }); });
    connect(elemento_, &QComboBox::textActivated, this, [this](const QString& t) { guarded([&] { chooseElement(t); }); });
    connect(plano_, &QComboBox::textActivated, this, [this] { guarded([&] { loadElement(); }); });
    connect(elementos_, &QComboBox::textActivated, this,
            [this](const QString& t) { guarded([&] { chooseTypedElement(t); }); });
    connect(cantidad_, &QLineEdit::textChanged, this, [this](const QString& q) { entry_.setQuantity(q); });
    connect(marca_, &QCheckBox::toggled, this, [this](bool on) { entry_.setSupplierMarks(on); });
    connect(grabar_, &QPushButton::clicked, this, [this] { guarded([this] { grabar(); }); });
    connect(eliminar_, &QPushButton::clicked, this, [this] { eliminar(); });
    connect(nuevo_, &QPushButton::clicked, this, [this] { guarded([this] { newElement(); }); });
    // Only typed characters make a new project choice: keys that move or
    // select keep the chosen one.
    connect(obra_->lineEdit(), &QLineEdit::textEdited, this, [this] { cObra_->clear(); });
    connect(cerrar_, &QPushButton::clicked, this, [this] {
        if (parentWidget()) parentWidget()->close();
        else close();
    });
}

void Form3::chooseClient(const QString& name) {
    if (!context_.db) return;
    cliente_->setEditText(name);
    const QString code = findClientCode(*context_.db, name).value_or(QString());
    cCliente_->setText(code);
    context_.setMainCaption(QStringLiteral("Zafro    ") + name);
    refill(obra_, projectNames(*context_.db, code));
    cObra_->clear();
}

bool Form3::enterClient() {
    if (!context_.db) return false;
    const QString name = cliente_->currentText();
    if (name.isEmpty()) return false;
    if (findClientCode(*context_.db, name)) {
        chooseClient(name);
        focusNextChild();
        return true;
    }
    if (!context_.prompter->yes(QStringLiteral("Este Cliente no existe desea Crearlo"))) return false;
    auto* window = qobject_cast<clients::Empresas*>(context_.openWindow(QStringLiteral("Empresas")));
    if (window) {
        window->setCallerMark(clients::kCallerEditor);
        window->proposeClient(name, proposedClientCode(name));
    }
    // The editor is opened again from the client window when the client is saved.
    if (parentWidget()) parentWidget()->close();
    else close();
    return false;
}

void Form3::setClientCode(const QString& code) {
    if (!context_.db) return;
    chooseClient(clientName(*context_.db, code));
}

void Form3::chooseProject(const QString& name) {
    if (!context_.db) return;
    obra_->setEditText(name);
    const auto project = findProject(*context_.db, cCliente_->text(), name);
    if (!project) return;
    cObra_->setText(project->codigo);
    marca_->setChecked(project->marcaZafro);
    entry_.setMetreMarks(project->metreMarks);
    const QStringList found = fronts(*context_.db, cCliente_->text(), project->codigo);
    refill(frente_, found, found.isEmpty() ? QStringLiteral("Unico") : found.first());
    chooseFront(frente_->currentText());
    rebuildValidaMarca(*context_.db, cCliente_->text(), project->codigo);
    limpiarLista();
}

void Form3::leaveProject() {
    if (!context_.db || cCliente_->text().isEmpty()) return;
    const QString name = obra_->currentText();
    if (name.isEmpty()) {
        cObra_->clear();
        return;
    }
    if (!cObra_->text().isEmpty()) return;
    if (findProject(*context_.db, cCliente_->text(), name)) {
        chooseProject(name);
        return;
    }
    if (!context_.prompter->yes(QStringLiteral("Esta Obra no existe desea Crearla"))) {
        obra_->setEditText(QString());
        return;
    }
    const QString code = clients::createProject(*context_.db, cCliente_->text(), name);
    cObra_->setText(code);
    marca_->setChecked(true);
    entry_.setMetreMarks(false);
    refill(frente_, {}, QStringLiteral("Unico"));
    refill(lista_, {});
    limpiarLista();
    completeProject(name);
}

void Form3::completeProject(const QString& name) {
    // The client window, modal over the editor, for the project's other data.
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("ObraNueva"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Administración de Clientes"));
    auto* window = new clients::Empresas(context_, dialog);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(window);
    window->setCallerMark(clients::kCallerEditor);
    window->showNewProject(cCliente_->text(), name);
    connect(window, &clients::Empresas::finished, this,
            [this, dialog](const QString& client, const QString&, const QString&, const QString& project) {
                guarded([&] { takeBack(client, project); });
                QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
            });
    // Closed by its frame: the window hands back as when it closes itself.
    connect(dialog, &QDialog::finished, window, &clients::Empresas::finish);
    dialog->open();
}

void Form3::takeBack(const QString& clientCode, const QString& projectName) {
    if (!context_.db || clientCode.isEmpty()) return;
    if (clientCode != cCliente_->text()) {
        setClientCode(clientCode);
        if (!projectName.isEmpty()) chooseProject(projectName);
        return;
    }
    const auto project = projectName.isEmpty() ? std::nullopt : findProject(*context_.db, clientCode, projectName);
    if (!project) return;
    if (project->codigo != cObra_->text()) {
        chooseProject(projectName);
        return;
    }
    // The project being typed: its mark settings may have changed, nothing
    // typed is cleared.
    obra_->setEditText(projectName);
    marca_->setChecked(project->marcaZafro);
    entry_.setMetreMarks(project->metreMarks);
}

void Form3::chooseFront(const QString& front) {
    if (!context_.db) return;
    frente_->setEditText(front);
    refill(lista_, lists(*context_.db, cCliente_->text(), cObra_->text(), front));
}

void Form3::chooseList(const QString& list) {
    if (!context_.db) return;
    lista_->setEditText(list);
    const ElementKey k = key();
    refill(elementos_, typedElements(*context_.db, k.cliente, k.obra, k.frente, k.lista));
    entry_.setRestOfList(storedListWeight(*context_.db, k.cliente, k.obra, k.frente, k.lista));
    limpiarLista();
}

void Form3::chooseElement(const QString& name) {
    elemento_->setEditText(name);
    const PseudoElement p = pseudoElement(name);
    if (p.fixed) showLogo();
    numero_->setText(p.numero);
    plano_->setEditText(p.plano);
    plano_->setEnabled(!p.fixed);
    cantidad_->setEnabled(!p.fixed);
    entry_.reset();
    if (p.kind == LineKind::Stock) stock_->open();
    if (p.kind == LineKind::Mesh) mallas_->open(!p.meshSizesLocked);
    showGrid(p.kind);
    // The stock and mesh elements have one number and sheet: their stored
    // rows come at once.
    if (p.fixed) loadElement();
    else restOfListFromStore();
}

void Form3::chooseTypedElement(const QString& item) {
    if (item.startsWith(QLatin1String("Malla"))) switch_->switchTo(LineKind::Mesh);
    showLogo();
    const auto [name, number] = splitTypedElement(item);
    chooseElement(name);
    numero_->setText(number);
    loadByNumber();
    elementos_->setFocus();
    stock_->putTotalFormula();
    mallas_->putTotalFormula();
}

void Form3::loadByNumber() {
    if (!context_.db) return;
    const ElementKey k = key();
    const QStringList sheets = sheetsOf(*context_.db, k, kindOf(loadModeOf(k.elemento)));
    refill(plano_, sheets, sheets.value(0, plano_->currentText()));
    if (!k.elemento.isEmpty() && !k.numero.isEmpty()) loadElement();
    if (sheets.size() > 1) context_.prompter->error(QStringLiteral("El elemento tiene mas de 1 plano"));
}

void Form3::leaveQuantity() {
    const QuantityCheck check = checkQuantity(quantity());
    if (!check.message.isEmpty()) context_.prompter->message(check.message, check.icon);
    if (check.value != quantity()) cantidad_->setText(check.value);
}

void Form3::leaveTextField(QComboBox* field, int maxChars) {
    const QString clean = cleanHeaderText(field->currentText(), maxChars);
    if (clean != field->currentText()) field->setEditText(clean);
}

void Form3::refreshWeights() {
    const LineKind kind = visibleKind();
    const QString element = kind == LineKind::Stock  ? stock_->elementWeight()
                            : kind == LineKind::Mesh ? mallas_->elementWeight()
                                                     : entry_.elementWeight();
    pesoE_->setText(element);
    pesoL_->setText(entry_.listWeight(element));
}

void Form3::setQuantityText(const QString& quantity) {
    QSignalBlocker block(cantidad_);
    cantidad_->setText(quantity);
}

void Form3::limpiarLista() {
    const ElementFields f = editor::limpiarLista();
    elemento_->setEditText(f.elemento);
    resetElementScreen(f.numero, f.plano);
}

void Form3::resetElementScreen(const QString& numero, const QString& plano) {
    numero_->setText(numero);
    plano_->setEditText(plano);
    plano_->setEnabled(true);
    cantidad_->setEnabled(true);
    entry_.reset();
    refreshWeights();
}

} // namespace editor
