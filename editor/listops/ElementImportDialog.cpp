/*
 * Lets the user pick a client, project, front and list through four cascading pickers, lists that
 * list's elements in a sheet with a tick column, and copies the ticked ones into the target list
 * with `importarElemento`. Each choice refills the pickers below it and empties the sheet; hidden
 * fields keep the client and project codes found for the chosen names, which `source()` reads
 * back. Handlers run inside `guarded`, so a store error becomes an error box, and a focus-out
 * filter reruns a handler when an entry was reached by typing. `imported_` records whether any
 * import succeeded while the window was open.
 */
#include "editor/listops/ElementImportDialog.h"

#include "aids/AidWindow.h"
#include "editor/header/identification.h"
#include "editor/listops/elementimport.h"
#include "ui/BusyCursor.h"
#include "ui/SheetView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace editor {

namespace {

// Sheet columns are 1-based; the sheet has these three.
constexpr int kElemento = 1, kNumero = 2, kMarcado = 3;
// The only two values of the tick column: "1" imports the row, "0" leaves it.
const QString kChosen = QStringLiteral("1");
const QString kLeft = QStringLiteral("0");

QComboBox* picker(const QString& name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    aids::enterMovesOn(c);
    return c;
}

// A hidden field carries a value under its object name; only the client and project code fields
// are kept as members.
QLineEdit* hiddenText(const QString& name, const QString& text, QWidget* parent) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->hide();
    return e;
}

// The entry a picker's handler last ran for: leaving the picker on another
// entry runs it again.
const char* const kChosenEntry = "chosenEntry";

// Blocking signals keeps clear and addItems from firing `textActivated`; index -1 shows no entry,
// and dropping the recorded entry lets the next focus-out on any entry run the handler.
void refill(QComboBox* combo, const QStringList& items) {
    QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    combo->setProperty(kChosenEntry, QVariant());
}

// Recording the text stops a later focus-out on the same entry from running the handler twice.
void markChosen(QComboBox* combo, const QString& text) {
    combo->setCurrentText(text);
    combo->setProperty(kChosenEntry, text);
}

} // namespace

ElementImportDialog::ElementImportDialog(ui::Context& context, const ElementKey& target,
                                         QWidget* parent)
    : QDialog(parent), context_(context), target_(target), elementos_(3, 0) {
    setObjectName(QStringLiteral("ImportarE"));
    setWindowTitle(QStringLiteral("Importar Elementos"));
    setModal(true);
    elementos_.setColumnCaption(kElemento, QStringLiteral("Elemento"));
    elementos_.setColumnCaption(kNumero, QStringLiteral("Numero"));
    elementos_.setColumnCaption(kMarcado, QStringLiteral("Importar"));
    // The tick column offers only the two values; element and number are locked, so only the tick
    // can be edited.
    elementos_.setColumnList(kMarcado, {kChosen, kLeft});
    elementos_.lockColumn(kElemento);
    elementos_.lockColumn(kNumero);
    build();
    // Without a store the pickers stay empty and every handler returns at once.
    guarded([this] {
        if (context_.db) refill(empresa_, clientNames(*context_.db));
    });
}

// Members are destroyed before the QDialog base deletes its children, so deleting the view here
// keeps it from outliving the sheet it shows.
ElementImportDialog::~ElementImportDialog() { delete view_; }

void ElementImportDialog::build() {
    empresa_ = picker(QStringLiteral("FEmpresa"), this);
    obra_ = picker(QStringLiteral("FObra"), this);
    frente_ = picker(QStringLiteral("FFRente"), this);
    lista_ = picker(QStringLiteral("FLista"), this);
    cEmpresa_ = hiddenText(QStringLiteral("FCEmpresa"), QString(), this);
    cObra_ = hiddenText(QStringLiteral("FCObra"), QString(), this);
    // The target's client, project and front are kept only under object names; just the list is
    // shown, read-only and out of the focus chain.
    hiddenText(QStringLiteral("FEmpresaE"), target_.cliente, this);
    hiddenText(QStringLiteral("FObraE"), target_.obra, this);
    hiddenText(QStringLiteral("FFrenteE"), target_.frente, this);
    listaE_ = new QLineEdit(target_.lista, this);
    listaE_->setObjectName(QStringLiteral("FListaE"));
    listaE_->setReadOnly(true);
    listaE_->setFocusPolicy(Qt::NoFocus);

    view_ = new ui::SheetView(elementos_, this);
    view_->setObjectName(QStringLiteral("Elementos"));
    // The view's key presses come to `eventFilter` for the Space tick.
    view_->installEventFilter(this);
    todos_ = new QCheckBox(QStringLiteral("Seleccionar Todos"), this);
    todos_->setObjectName(QStringLiteral("Check1"));
    importar_ = new QPushButton(QStringLiteral("&Importar"), this);
    importar_->setObjectName(QStringLiteral("BImprimir"));
    cerrar_ = new QPushButton(QStringLiteral("&Cerrar"), this);
    cerrar_->setObjectName(QStringLiteral("Terminar"));
    // With auto-default off, Enter in a picker does not press "&Importar" or "&Cerrar".
    for (QPushButton* b : {importar_, cerrar_}) b->setAutoDefault(false);

    auto* pickers = new QGridLayout;
    const std::pair<const char*, QComboBox*> rows[] = {
        {"Cliente", empresa_}, {"Obra", obra_}, {"Sector", frente_}, {"Cartilla", lista_}};
    int r = 0;
    for (const auto& [caption, combo] : rows) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(combo);
        pickers->addWidget(label, r, 0);
        pickers->addWidget(combo, r++, 1);
    }
    pickers->setColumnStretch(1, 1);
    auto* target = new QHBoxLayout;
    target->addWidget(new QLabel(QStringLiteral("Se Importara a:"), this));
    target->addWidget(listaE_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(todos_);
    buttons->addStretch();
    buttons->addWidget(importar_);
    buttons->addWidget(cerrar_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pickers);
    layout->addWidget(new QLabel(QStringLiteral("Elementos"), this));
    layout->addWidget(view_, 1);
    layout->addLayout(target);
    layout->addLayout(buttons);
    setFixedSize(aids::twips(7410), aids::twips(6195));

    // An entry reached by typing its first letters is no pick for Qt: leaving
    // the picker (Enter or Tab) chooses it, as the mouse would.
    for (QComboBox* c : {empresa_, obra_, frente_, lista_}) c->installEventFilter(this);
    // `textActivated` fires only on a user's choice, never for `setCurrentText` from code.
    connect(empresa_, &QComboBox::textActivated, this,
            [this](const QString& t) { guarded([&] { chooseClient(t); }); });
    connect(obra_, &QComboBox::textActivated, this,
            [this](const QString& t) { guarded([&] { chooseProject(t); }); });
    connect(frente_, &QComboBox::textActivated, this,
            [this](const QString& t) { guarded([&] { chooseFront(t); }); });
    connect(lista_, &QComboBox::textActivated, this,
            [this](const QString& t) { guarded([&] { chooseList(t); }); });
    connect(todos_, &QCheckBox::clicked, this, [this](bool on) { selectAll(on); });
    connect(importar_, &QPushButton::clicked, this, [this] { importChosen(); });
    // Closing accepts the dialog; the caller reads `imported()` to know whether anything changed.
    connect(cerrar_, &QPushButton::clicked, this, &QDialog::accept);
}

void ElementImportDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred and focused on the first show only; a later show keeps the position.
    if (placed_) return;
    placed_ = true;
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    empresa_->setFocus();
}

// Only `store::Error` is caught; any other exception passes through.
void ElementImportDialog::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const store::Error& e) { context_.prompter->error(e.described()); }
}

// Client and project come from the hidden codes, front and list from the pickers' text; the
// element fields stay empty.
ElementKey ElementImportDialog::source() const {
    return {cEmpresa_->text(),
            cObra_->text(),
            frente_->currentText(),
            lista_->currentText(),
            {},
            {},
            {}};
}

void ElementImportDialog::chooseClient(const QString& name) {
    if (!context_.db) return;
    markChosen(empresa_, name);
    // A name with no code leaves the code empty, and the project query then runs with it.
    cEmpresa_->setText(findClientCode(*context_.db, name).value_or(QString()));
    refill(obra_, projectNames(*context_.db, cEmpresa_->text()));
    cObra_->clear();
    refill(frente_, {});
    refill(lista_, {});
    // Every level below the client is emptied, and the sheet with it.
    elementos_.setMaxRows(0);
}

void ElementImportDialog::chooseProject(const QString& name) {
    if (!context_.db) return;
    ui::BusyCursor busy;
    markChosen(obra_, name);
    const auto project = findProject(*context_.db, cEmpresa_->text(), name);
    cObra_->setText(project ? project->codigo : QString());
    const QStringList found = fronts(*context_.db, cEmpresa_->text(), cObra_->text());
    // A project with no fronts gets the single entry "Unico".
    refill(frente_, found.isEmpty() ? QStringList{QStringLiteral("Unico")} : found);
    frente_->setCurrentIndex(0);
    // Running the front handler directly fills the list picker too, so one project choice sets up
    // three pickers.
    chooseFront(frente_->currentText());
    // "Todos" is offered as one more list name.
    lista_->addItem(QStringLiteral("Todos"));
    elementos_.setMaxRows(0);
}

void ElementImportDialog::chooseFront(const QString& front) {
    if (!context_.db) return;
    markChosen(frente_, front);
    // `sourceLists` leaves out the target list when this front is the target's own.
    refill(lista_, sourceLists(*context_.db, cEmpresa_->text(), cObra_->text(), front, target_));
}

void ElementImportDialog::chooseList(const QString& list) {
    if (!context_.db) return;
    ui::BusyCursor busy;
    markChosen(lista_, list);
    ElementKey from = source();
    from.lista = list;
    const std::vector<ListedElement> found = listedElements(*context_.db, from);
    ui::Sheet::Batch batch(elementos_);
    // Emptying first drops the old list's rows; the batch groups the resize and fills.
    elementos_.setMaxRows(0);
    elementos_.setMaxRows(int(found.size()));
    int row = 1;
    for (const ListedElement& e : found) {
        elementos_.setText(kElemento, row, e.elemento);
        elementos_.setText(kNumero, row, e.numero);
        // New rows take the state of the select-all box.
        elementos_.setText(kMarcado, row++, todos_->isChecked() ? kChosen : kLeft);
    }
    // Undo cannot bring back cells of the list shown before.
    view_->clearUndo();
}

void ElementImportDialog::selectAll(bool on) {
    // Setting the box here keeps it in step when `selectAll` is called from code; the caption
    // names the next click's effect.
    todos_->setChecked(on);
    todos_->setText(on ? QStringLiteral("Desmarcar Todos") : QStringLiteral("Marcar Todos"));
    ui::Sheet::Batch batch(elementos_);
    for (int r = 1; r <= elementos_.rowCount(); ++r)
        elementos_.setText(kMarcado, r, on ? kChosen : kLeft);
}

void ElementImportDialog::importChosen() {
    if (!context_.db) return;
    const ElementKey from = source();
    // Each ticked row is imported and reported on its own; a store error ends the loop, and rows
    // imported before it stay imported.
    for (int r = 1; r <= elementos_.rowCount(); ++r) {
        if (elementos_.text(kMarcado, r) != kChosen) continue;
        ElementImport result;
        try {
            ui::BusyCursor busy;
            result = importarElemento(*context_.db, from, target_, elementos_.text(kElemento, r),
                                      elementos_.text(kNumero, r));
        } catch (const store::Error& e) {
            context_.prompter->error(e.described());
            return;
        }
        // Once true it stays true: a refused row does not clear an earlier success.
        imported_ = imported_ || result.imported;
        context_.prompter->message(result.message, result.icon);
    }
}

bool ElementImportDialog::eventFilter(QObject* watched, QEvent* event) {
    // Focus going to the picker's own drop-down is no leaving of the picker.
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        const std::pair<QComboBox*, void (ElementImportDialog::*)(const QString&)> pickers[] = {
            {empresa_, &ElementImportDialog::chooseClient},
            {obra_, &ElementImportDialog::chooseProject},
            {frente_, &ElementImportDialog::chooseFront},
            {lista_, &ElementImportDialog::chooseList}};
        for (const auto& [combo, choose] : pickers) {
            // Only the picker that lost focus, and only when it shows an entry.
            if (watched != combo || combo->currentIndex() < 0) continue;
            const QString text = combo->currentText();
            // An entry already handled is not loaded again; the text is copied so the handler sees
            // it after the pickers are refilled.
            if (text != combo->property(kChosenEntry).toString())
                guarded([&] { (this->*choose)(text); });
        }
    }
    // Space on an element ticks or clears it, so the choice needs no mouse.
    if (watched == view_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        const int row = elementos_.activeRow();
        // Outside the rows Space falls through to the view.
        if (row >= 1 && row <= elementos_.rowCount()) {
            elementos_.setText(kMarcado, row,
                               elementos_.text(kMarcado, row) == kChosen ? kLeft : kChosen);
            // Consuming the key keeps the view from treating Space as typing.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace editor
