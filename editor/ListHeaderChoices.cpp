// The header's choices: client, project, front, list and element, created
// when new through the clients code, and the quantity of identical elements.
#include "editor/ListHeader.h"

#include "clients/ClientWindow.h"
#include "clients/projects.h"
#include "editor/bars/markregistry.h"
#include "editor/bars/weights.h"
#include "editor/storage/persistence.h"
#include "ui/guarded.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace editor {

namespace {

// Adding items to an empty combo makes the first one current. The edit text is therefore set last:
// with the default empty text the field shows blank, not the first item.
void refill(QComboBox* combo, const QStringList& items, const QString& text = QString()) {
    QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(items);
    combo->setEditText(text);
}

} // namespace

// The edit texts are emptied so no client and no element name appear chosen after the fill.
void ListHeader::loadPickers() {
    if (!context_.db) return;
    cliente_->addItems(clientNames(*context_.db));
    cliente_->setEditText(QString());
    elemento_->addItems(elementNames(*context_.db));
    elemento_->setEditText(QString());
}

// An unknown name gives an empty code, and projects are then listed for that empty code. Clearing
// cObra_ makes the next leaveProject treat the project text as a new choice.
void ListHeader::chooseClient(const QString& name) {
    if (!context_.db) return;
    cliente_->setEditText(name);
    const QString code = findClientCode(*context_.db, name).value_or(QString());
    cCliente_->setText(code);
    context_.setMainCaption(QStringLiteral("Zafro    ") + name);
    refill(obra_, projectNames(*context_.db, code));
    cObra_->clear();
}

// Returns true only when the client exists. An empty name, a refusal, a missing database or the
// creation path all return false.
bool ListHeader::enterClient() {
    if (!context_.db) return false;
    const QString name = cliente_->currentText();
    if (name.isEmpty()) return false;
    if (findClientCode(*context_.db, name)) {
        chooseClient(name);
        focusNextChild();
        return true;
    }
    // The question waits in an event loop of its own: the editor must still
    // be there to make way for the client window.
    const QPointer<ListHeader> alive(this);
    // The alive check runs after yes() returns, because the header may have been deleted while the
    // question was open.
    if (!context_.prompter->yes(QStringLiteral("Este Cliente no existe desea Crearlo")) || !alive)
        return false;
    auto* window =
        qobject_cast<clients::ClientWindow*>(context_.openWindow(QStringLiteral("Empresas")));
    if (window) {
        window->setCallerMark(clients::kCallerEditor);
        window->proposeClient(name, proposedClientCode(name));
    }
    // The close is requested even when the opened window is not a client window.
    emit closeRequested();
    return false;
}

// The code is turned into a name, and chooseClient then looks that name's code up again.
void ListHeader::setClientCode(const QString& code) {
    if (!context_.db) return;
    chooseClient(clientName(*context_.db, code));
}

// The name is written even when no project matches. In that case the code, marks and fronts keep
// their earlier values.
void ListHeader::chooseProject(const QString& name) {
    if (!context_.db) return;
    obra_->setEditText(name);
    const auto project = findProject(*context_.db, cCliente_->text(), name);
    if (!project) return;
    cObra_->setText(project->codigo);
    marca_->setChecked(project->marcaZafro);
    emit metreMarksChanged(project->metreMarks);
    const QStringList found = fronts(*context_.db, cCliente_->text(), project->codigo);
    // With no stored fronts, the front becomes "Unico". Otherwise the first stored front is used,
    // and chooseFront then fills the lists for it.
    refill(frente_, found, found.isEmpty() ? QStringLiteral("Unico") : found.first());
    chooseFront(frente_->currentText());
    rebuildValidaMarca(*context_.db, cCliente_->text(), project->codigo);
    clearElement();
    emit elementCleared();
}

// Without a client code nothing happens. A project code that is already set means the shown
// project is still the chosen one.
void ListHeader::leaveProject() {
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
    // A refusal empties the project text, and its code is already empty.
    if (!context_.prompter->yes(QStringLiteral("Esta Obra no existe desea Crearla"))) {
        obra_->setEditText(QString());
        return;
    }
    // A new project starts with the supplier mark on, metre marks off, the single front "Unico"
    // and no lists.
    const QString code = clients::createProject(*context_.db, cCliente_->text(), name);
    cObra_->setText(code);
    marca_->setChecked(true);
    emit metreMarksChanged(false);
    refill(frente_, {}, QStringLiteral("Unico"));
    refill(lista_, {});
    shownList_.clear();
    clearElement();
    emit elementCleared();
    completeProject(name);
}

void ListHeader::completeProject(const QString& name) {
    // The client window, modal over the editor, for the project's other data.
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("ObraNueva"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Administración de Clientes"));
    auto* window = new clients::ClientWindow(context_, dialog);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(window);
    window->setCallerMark(clients::kCallerEditor);
    window->showNewProject(cCliente_->text(), name);
    connect(window, &clients::ClientWindow::finished, this,
            [this, dialog](const QString& client, const QString&, const QString&,
                           const QString& project) {
                ui::guarded(*context_.prompter, [&] { takeBack(client, project); });
                // Queued so the dialog closes only after this handler has returned to the window
                // that emitted finished.
                QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
            });
    // Closed by its frame: the window hands back as when it closes itself.
    connect(dialog, &QDialog::finished, window, &clients::ClientWindow::finish);
    dialog->open();
}

// When the client code differs, the client and project are switched. For the same client, an
// unknown project does nothing, a different project is chosen (which clears the element), and the
// same project only refreshes its marks.
void ListHeader::takeBack(const QString& clientCode, const QString& projectName) {
    if (!context_.db || clientCode.isEmpty()) return;
    if (clientCode != cCliente_->text()) {
        setClientCode(clientCode);
        if (!projectName.isEmpty()) chooseProject(projectName);
        return;
    }
    const auto project =
        projectName.isEmpty() ? std::nullopt : findProject(*context_.db, clientCode, projectName);
    if (!project) return;
    if (project->codigo != cObra_->text()) {
        chooseProject(projectName);
        return;
    }
    // The project being typed: its mark settings may have changed, nothing
    // typed is cleared.
    obra_->setEditText(projectName);
    marca_->setChecked(project->marcaZafro);
    emit metreMarksChanged(project->metreMarks);
}

void ListHeader::chooseFront(const QString& front) {
    if (!context_.db) return;
    frente_->setEditText(front);
    // The lists follow the client and project codes and this front. Emptying shownList_ makes the
    // next leaveList reload.
    refill(lista_, lists(*context_.db, cCliente_->text(), cObra_->text(), front));
    shownList_.clear();
}

void ListHeader::chooseList(const QString& list) {
    if (!context_.db) return;
    lista_->setEditText(list);
    // The key is read after the new list text is set, so k.lista is the chosen list.
    const ElementKey k = key();
    refill(elementos_, typedElements(*context_.db, k.cliente, k.obra, k.frente, k.lista));
    shownList_ = list;
    refreshListWeight();
    clearElement();
    emit elementCleared();
}

void ListHeader::leaveList() {
    // The text is cleaned first, so the comparison with shownList_ uses the cleaned name. An
    // emptied list empties the picker, and refreshListWeight then reports no weight.
    leaveTextField(lista_, 30);
    const QString list = lista_->currentText();
    if (list == shownList_ || !context_.db) return;
    const ElementKey k = key();
    refill(elementos_, list.isEmpty()
                           ? QStringList()
                           : typedElements(*context_.db, k.cliente, k.obra, k.frente, k.lista));
    shownList_ = list;
    refreshListWeight();
}

// No database or no list gives an empty weight. Otherwise the stored weight is read under guarded.
void ListHeader::refreshListWeight() {
    const ElementKey k = key();
    if (!context_.db || k.lista.isEmpty()) {
        emit restOfListChanged(QString());
        return;
    }
    ui::guarded(*context_.prompter, [&] {
        emit restOfListChanged(
            storedListWeight(*context_.db, k.cliente, k.obra, k.frente, k.lista));
    });
}

// The name alone gives the number, the sheet and whether they are fixed. A fixed element locks the
// sheet and the quantity. No database is needed.
void ListHeader::chooseElement(const QString& name) {
    const PseudoElement p = pseudoElement(name);
    elemento_->setEditText(name);
    numero_->setText(p.numero);
    plano_->setEditText(p.plano);
    plano_->setEnabled(!p.fixed);
    cantidad_->setEnabled(!p.fixed);
    emit elementChosen(p);
}

void ListHeader::loadByNumber() {
    if (!context_.db) return;
    const ElementKey k = key();
    const QStringList sheets = sheetsOf(*context_.db, k, kindOf(loadModeOf(k.elemento)));
    // The sheet becomes the first stored sheet, or keeps its current text when none is stored.
    refill(plano_, sheets, sheets.value(0, plano_->currentText()));
    // The load is asked before the warning about several sheets, so the first sheet is the one
    // loaded.
    if (!k.elemento.isEmpty() && !k.numero.isEmpty()) emit loadRequested();
    if (sheets.size() > 1)
        context_.prompter->error(QStringLiteral("El elemento tiene mas de 1 plano"));
}

// checkQuantity gives the value to keep and perhaps a message. If a confirmation is refused, the
// last accepted quantity comes back and the focus returns, queued until the move away has
// finished. For example, with "1" accepted and "500" typed, answering No gives "1" back with its
// text selected.
void ListHeader::leaveQuantity() {
    const QuantityCheck check = checkQuantity(quantity());
    QString kept = check.value;
    if (!check.message.isEmpty()) {
        const ui::Answer a = context_.prompter->message(
            check.message, check.icon, check.confirm ? ui::Buttons::YesNo : ui::Buttons::Ok);
        // A large quantity multiplies every bar of the element: a slip (a
        // mark typed here) is taken back, and the field is typed again.
        if (check.confirm && a != ui::Answer::Yes) {
            kept = acceptedQuantity_;
            QMetaObject::invokeMethod(
                cantidad_,
                [this] {
                    cantidad_->setFocus();
                    cantidad_->selectAll();
                },
                Qt::QueuedConnection);
        }
    }
    // This setText is not blocked, so quantityEdited fires whenever the kept value differs from
    // the typed one.
    if (kept != quantity()) cantidad_->setText(kept);
    acceptedQuantity_ = kept;
}

void ListHeader::leaveTextField(QComboBox* field, int maxChars) {
    const QString clean = cleanHeaderText(field->currentText(), maxChars);
    // The field is written only when cleaning changed its text.
    if (clean != field->currentText()) field->setEditText(clean);
}

} // namespace editor
