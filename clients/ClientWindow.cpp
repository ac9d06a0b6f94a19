/*
 * Window for keeping clients and their projects: it loads client codes, names and cities, and lets
 * the user choose, create, save and delete a client, opening the project section for the client
 * shown. shownCode_ holds the saved client the window works on, apart from whatever is typed over
 * the number box. clientState_ and projectState_ set the save caption and what the project section
 * allows. Database calls run through guarded, which turns exceptions into error messages. On close
 * the window reports once: to an editor caller with the saved client and project, otherwise by
 * asking for the editor.
 */
#include "clients/ClientWindow.h"

#include "clients/ContactGrid.h"
#include "clients/ControlFactory.h"
#include "ui/BusyCursor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace clients {

namespace {

// Refills a combo with its signals blocked and restores the typed text, so replacing the list
// neither fires handlers such as the city lookup nor wipes the user's entry.
void setItems(QComboBox* combo, const QStringList& items) {
    const QString text = combo->currentText();
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(items);
    combo->setEditText(text);
}

} // namespace

// Selects the matching entry when the list has one and sets the edit text either way, so a value
// missing from the list is still shown.
void showText(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    if (index >= 0) combo->setCurrentIndex(index);
    combo->setEditText(text);
    // A name longer than the field shows its beginning.
    if (combo->lineEdit()) combo->lineEdit()->setCursorPosition(0);
}

// Runs handler and reports a store::Error by its described text, or any other std::exception by
// its what() text, through the prompter; the window then carries on. Exceptions not derived from
// std::exception still propagate.
void ClientWindow::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const store::Error& e) {
        context_.prompter->error(e.described());
    } catch (const std::exception& e) { context_.prompter->error(QString::fromUtf8(e.what())); }
}

ClientWindow::ClientWindow(ui::Context& context, QWidget* parent)
    : QWidget(parent), context_(context), db_(*context.db) {
    setObjectName(QStringLiteral("Empresas"));
    setWindowTitle(QStringLiteral("Administración de Clientes"));
    resize(650, 555); // 9750 x 8325 twips

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildClientSection());
    layout->addWidget(buildProjectSection(), 1);
    auto* bottom = new QHBoxLayout;
    help_ = new QLabel(this);
    help_->setObjectName(QStringLiteral("Ayuda"));
    bottom->addWidget(help_, 1);
    auto* next =
        ControlFactory(this).button(QStringLiteral("Siguiente"), QStringLiteral("Siguiente"));
    connect(next, &QPushButton::clicked, this, &ClientWindow::finish);
    bottom->addWidget(next);
    layout->addLayout(bottom);

    // Cities fill both the client's and the project's city boxes; their edit text is then cleared,
    // so a new window starts with no city shown.
    guarded([&] {
        fillLists(allClients(db_));
        const QStringList cities = cityNames(db_);
        setItems(city_, cities);
        setItems(projectCity_, cities);
        city_->setEditText(QString());
        projectCity_->setEditText(QString());
    });
    // The project fields start in centimetres, and the state setters then enable the sections to
    // suit a blank client with no project.
    clearProject(kCentimetros);
    setClientState(ClientState::Blank);
    setProjectState(ProjectState::None);
}

QWidget* ClientWindow::buildClientSection() {
    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("SeccionCliente"));
    auto* grid = new QGridLayout(box);
    auto label = [&](const QString& text, int row, int col) {
        grid->addWidget(new QLabel(text, box), row, col);
    };

    const ControlFactory make(box);
    idType_ = make.fixedCombo(QStringLiteral("Combo1"));
    idType_->addItems({QStringLiteral("Cedula"), QStringLiteral("Nit")});
    idType_->setCurrentText(QStringLiteral("Nit"));
    idNumber_ = make.lineEdit(QStringLiteral("FNumeroT"), kIdNumberLength);
    code_ = make.editableCombo(QStringLiteral("Cod"), kCodeLength);
    name_ = make.editableCombo(QStringLiteral("Nom"), kNameLength);
    address_ = make.lineEdit(QStringLiteral("FDireccion"), kAddressLength);
    city_ = make.editableCombo(QStringLiteral("FCiudad"), kCityLength, true);
    seller_ = make.lineEdit(QStringLiteral("FTelefono"), kSellerLength);
    remarks_ = new QPlainTextEdit(box);
    remarks_->setObjectName(QStringLiteral("FComentario"));
    remarks_->setTabChangesFocus(true);
    remarks_->setMaximumHeight(44);

    label(QStringLiteral("Identificación"), 0, 0);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(idType_);
    idRow->addWidget(idNumber_, 1);
    grid->addLayout(idRow, 0, 1);
    label(QStringLiteral("Numero"), 1, 0);
    grid->addWidget(code_, 1, 1);
    label(QStringLiteral("Nombre"), 2, 0);
    grid->addWidget(name_, 2, 1);
    label(QStringLiteral("Dirección"), 3, 0);
    grid->addWidget(address_, 3, 1);
    label(QStringLiteral("Ciudad"), 4, 0);
    auto* cityRow = new QHBoxLayout;
    cityRow->addWidget(city_, 1);
    cityRow->addWidget(new QLabel(QStringLiteral("Vendedor"), box));
    cityRow->addWidget(seller_, 1);
    grid->addLayout(cityRow, 4, 1);
    grid->addWidget(remarks_, 5, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    save_ = make.button(QStringLiteral("Grabar"), saveCaption(ClientState::Blank));
    auto* fresh = make.button(QStringLiteral("NuevoCliente"), QStringLiteral("&Nuevo Cliente"));
    auto* remove = make.button(QStringLiteral("Borrar"), QStringLiteral("&Borrar"));
    auto* close = make.button(QStringLiteral("Cerrar"), QStringLiteral("&Cerrar"));
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {save_, fresh, remove, close}) buttons->addWidget(b);
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 2, 6, 1);

    connect(save_, &QPushButton::clicked, this, &ClientWindow::saveClient);
    connect(fresh, &QPushButton::clicked, this, &ClientWindow::newClient);
    connect(remove, &QPushButton::clicked, this, &ClientWindow::deleteClient);
    connect(close, &QPushButton::clicked, this, &ClientWindow::finish);
    connect(code_, &QComboBox::textActivated, this, &ClientWindow::chooseClientByCode);
    connect(name_, &QComboBox::textActivated, this, &ClientWindow::chooseClientByName);
    // Each change of the city text looks up its code at once, so cityCode_ follows the typed city;
    // a lookup error is shown as a message.
    connect(city_, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { guarded([&] { cityCode_ = cityCode(db_, text); }); });

    // An editable combo takes the focus and the keys for its text box.
    for (QWidget* w : std::initializer_list<QWidget*>{idType_, code_, name_, city_, address_,
                                                      seller_, idNumber_})
        w->installEventFilter(this);
    return box;
}

// Focus-in sets the help text for the field, focus-out from the project name may leave that field,
// and Insert and Enter get their own meaning. Consumed keys return true; everything else goes on
// to QWidget.
bool ClientWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == code_)
            help_->setText(
                QStringLiteral("Digite o seleccione el numero de identificación del Cliente"));
        else if (watched == name_)
            help_->setText(QStringLiteral("Digite o seleccione el nombre del Cliente"));
        else if (watched == city_)
            help_->setText(
                QStringLiteral("Digite o seleccione la ciudad donde se encuentra el Cliente"));
        else if (watched == address_)
            help_->setText(QStringLiteral("Digite la dirección del cliente"));
        else if (watched == seller_)
            help_->setText(QStringLiteral(
                "No olvide dar en el botón de grabar para actualizar los datos del Cliente"));
    } else if (event->type() == QEvent::FocusOut && watched == projectName_) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Going to the project button is how a new project is started; a
        // message or another window taking the focus is not leaving the field.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
            QApplication::focusWidget() != projectButton_)
            leaveProjectName();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Insert narrows the list to the entries starting with what was typed in that box and
        // opens it.
        if (key == Qt::Key_Insert && (watched == code_ || watched == name_)) {
            narrowLists(watched == code_ ? code_ : name_);
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // A number or name typed in full chooses its client as the list does.
            if (watched == code_) {
                if (code_->currentText().isEmpty()) return true;
                chooseClientByCode(code_->currentText());
            } else if (watched == name_ && !name_->currentText().isEmpty()) {
                chooseClientByName(name_->currentText());
            } else if (watched == projectName_) {
                const QString name = projectName_->currentText();
                // A listed name opens its project. With no project under way, an unlisted name
                // stays put when it is empty or the client is unsaved, and otherwise sends the
                // focus to the project button. With a project under way, Enter simply moves on.
                if (projectName_->findText(name) >= 0) {
                    chooseProject(name);
                } else if (projectState_ == ProjectState::None) {
                    if (name.isEmpty() || !clientSaved()) return true;
                    // A new name: the project button is the way on, as the
                    // message says, and Enter there keeps the typed name.
                    projectButton_->setFocus(Qt::TabFocusReason);
                    context_.prompter->info(kPressNewProject);
                    return true;
                }
            }
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ClientWindow::fillLists(const ClientLists& lists) {
    setItems(code_, lists.codes);
    setItems(name_, lists.names);
}

// The typed text is read before the lists are refilled; setItems puts it back after the refill,
// and the popup then shows only the matches.
void ClientWindow::narrowLists(QComboBox* combo) {
    const QString typed = combo->currentText();
    guarded([&] {
        fillLists(combo == code_ ? clientsWithCodePrefix(db_, typed)
                                 : clientsWithNamePrefix(db_, typed));
        combo->showPopup();
    });
}

// The saved client shown: projects, deletion and the editor work on it, not
// on a number typed over it.
QString ClientWindow::clientCode() const { return shownCode_; }

// Changing state also renames the save button and re-enables the project section to suit the new
// state.
void ClientWindow::setClientState(ClientState state) {
    clientState_ = state;
    save_->setText(saveCaption(state));
    enableProjectSection();
}

// Being called from the editor with no project open starts project creation at once.
void ClientWindow::setCallerMark(const QString& mark) {
    callerMark_ = mark;
    if (mark == kCallerEditor && projectState_ == ProjectState::None)
        setProjectState(ProjectState::Creating);
    enableProjectSection();
}

// Fills every client field from the record, makes it the shown client and reloads its project
// names, leaving the project fields cleared in centimetres with no project open.
void ClientWindow::showClient(const Client& c) {
    showText(code_, c.codigo);
    showText(name_, c.nombre);
    idNumber_->setText(c.numeroT);
    idType_->setCurrentText(idTypeText(c.type));
    seller_->setText(c.telefono);
    fax_ = c.fax;
    address_->setText(c.direccion);
    email_ = c.email;
    remarks_->setPlainText(c.comentario);
    city_->setEditText(cityName(db_, c.ciudad));
    cityCode_ = c.ciudad; // kept also when the catalogue lacks the city
    shownCode_ = c.codigo;
    setClientState(ClientState::Existing);
    projectName_->clear();
    projectName_->addItems(projectNames(db_, c.codigo));
    clearProject(kCentimetros);
    setProjectState(ProjectState::None);
}

void ClientWindow::chooseClientByCode(const QString& code) {
    guarded([&] {
        if (const auto c = findClientByCode(db_, code)) showClient(*c);
    });
}

void ClientWindow::chooseClientByName(const QString& name) {
    guarded([&] {
        if (const auto c = findClientByName(db_, name)) showClient(*c);
    });
}

// Clears the client fields and offers the given name and code for a client not yet saved, with the
// state back to Blank.
void ClientWindow::proposeClient(const QString& name, const QString& code) {
    clearClientFields();
    name_->setEditText(name);
    code_->setEditText(code);
    setClientState(ClientState::Blank);
}

// Shows the client, then the named project in the creating state; it stops after the client when
// clientSaved() is false, for example for an unknown code.
void ClientWindow::showNewProject(const QString& clientCode, const QString& projectName) {
    chooseClientByCode(clientCode);
    if (!clientSaved()) return;
    chooseProject(projectName);
    setProjectState(ProjectState::Creating);
    // The editor makes its projects in centimetres; the unit box says so
    // rather than stand empty.
    if (unit_->currentIndex() < 0) unit_->setCurrentText(kCentimetros);
    // The name came from the editor: the user goes on with the address.
    projectAddress_->setFocus(Qt::OtherFocusReason);
}

// Builds a Client from the fields plus the fax and email kept from the shown record; the
// identification number is passed separately, as typed.
void ClientWindow::saveClient() {
    ui::BusyCursor busy;
    guarded([&] {
        Client typed;
        typed.codigo = code_->currentText();
        typed.nombre = name_->currentText();
        typed.telefono = seller_->text();
        typed.fax = fax_;
        typed.direccion = address_->text();
        typed.email = email_;
        typed.ciudad = cityCode_;
        typed.comentario = remarks_->toPlainText();
        typed.type = idTypeOf(idType_->currentText());
        // A number typed over the one shown names another client, not this one.
        const bool retyped = typed.codigo.trimmed().compare(shownCode_, Qt::CaseInsensitive) != 0;
        // Example: the shown client is 100 and the user types 200 over it, so retyped is true and
        // the save is made as for a Blank client rather than changing 100. Case and surrounding
        // spaces do not count: " 100" matches "100".
        const ClientState state =
            clientState_ == ClientState::Existing && retyped ? ClientState::Blank : clientState_;
        const ClientSave result = clients::saveClient(db_, typed, idNumber_->text(), state);
        // A refusal shows its message and leaves the window untouched; NothingToSave returns
        // silently.
        if (result.result == ClientSave::Refused) {
            context_.prompter->error(result.message);
            return;
        }
        if (result.result == ClientSave::NothingToSave) return;
        fillLists(allClients(db_));
        showText(code_, result.code);
        shownCode_ = result.code;
        if (result.result == ClientSave::Inserted) idNumber_->setText(idNumber_->text().trimmed());
        setClientState(ClientState::Existing);
        // A new client's projects come next: the keys go to the section the
        // save has just opened, not on along the client's buttons.
        if (result.result == ClientSave::Inserted && projectState_ == ProjectState::None)
            projectName_->setFocus(Qt::OtherFocusReason);
    });
}

// The hidden fax, email, city code and shown code are cleared along with the visible fields, so
// nothing from the previous client reaches the next save.
void ClientWindow::clearClientFields() {
    for (QComboBox* c : {code_, name_, city_}) c->setEditText(QString());
    for (QLineEdit* e : {idNumber_, address_, seller_}) e->clear();
    remarks_->clear();
    idType_->setCurrentText(QStringLiteral("Nit"));
    fax_.clear();
    email_.clear();
    cityCode_.clear();
    shownCode_.clear();
}

// Unlike proposeClient, this also empties the project list and the project fields, with no unit,
// and sets the Creating state.
void ClientWindow::newClient() {
    clearClientFields();
    projectName_->clear();
    clearProject(QString());
    setClientState(ClientState::Creating);
    setProjectState(ProjectState::None);
}

// Works on the saved client shown, not on a typed number: with none shown it does nothing, and it
// asks before deleting. Afterwards the lists reload and the window resets as for a new client.
void ClientWindow::deleteClient() {
    const QString code = clientCode();
    if (code.isEmpty()) return;
    if (!context_.prompter->yes(deleteQuestion(name_->currentText()))) return;
    guarded([&] {
        clients::deleteClient(db_, code);
        fillLists(allClients(db_));
        newClient();
    });
}

void ClientWindow::finish() {
    // Closing the frame closes this window too, through closeEvent.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void ClientWindow::closeEvent(QCloseEvent* event) {
    // handedBack_ makes the hand-back happen only once, even if closeEvent runs again.
    if (!handedBack_) {
        handedBack_ = true;
        if (callerMark_ == kCallerEditor) {
            // Values are sent only when saved: an unsaved client gives four empty strings, and the
            // project goes only with a saved client and a saved project.
            const bool project = clientSaved() && projectSaved_;
            emit finished(clientSaved() ? clientCode() : QString(),
                          clientSaved() ? name_->currentText() : QString(),
                          project ? projectCode_->text() : QString(),
                          project ? projectName_->currentText() : QString());
            callerMark_.clear();
        } else {
            emit editorRequested();
        }
    }
    QWidget::closeEvent(event);
}

// Centres the MDI frame in its parent area on the first show, clamped at 0 so a frame larger than
// the area stays at the top left; later shows keep where the user put it. Example: area 1000x700
// and frame 660x590 give (170, 55).
void ClientWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (centred_ || !sub || !sub->parentWidget()) return;
    centred_ = true;
    const QSize area = sub->parentWidget()->size();
    sub->move(qMax(0, (area.width() - sub->width()) / 2),
              qMax(0, (area.height() - sub->height()) / 2));
}

} // namespace clients
