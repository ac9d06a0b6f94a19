// The project half of the client window.
#include "clients/ContactGrid.h"
#include "clients/ClientWindow.h"
#include "clients/ControlFactory.h"
#include "ui/BusyCursor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace clients {

// Returns a wrapper that holds the group box and, beside it, a column with the two project
// buttons. The buttons are parented to the wrapper rather than the box, so disabling the box does
// not disable them and enableProjectSection can set each one on its own.
QWidget* ClientWindow::buildProjectSection() {
    // The project buttons stand beside the section: opened from the editor,
    // "Grabar Obra" is enabled while the section waits for a saved client.
    auto* half = new QWidget(this);
    projectSection_ = new QGroupBox(half);
    projectSection_->setObjectName(QStringLiteral("SeccionObra"));
    auto* grid = new QGridLayout(projectSection_);
    auto label = [&](const QString& text, int row, int col) {
        grid->addWidget(new QLabel(text, projectSection_), row, col);
    };
    const ControlFactory make(projectSection_);
    projectName_ = make.editableCombo(QStringLiteral("FNombreO"), kNameLength);
    // The hidden code holds the shown project's consecutive code. projectButton and deleteProject
    // read it, and while it is empty there is nothing to delete.
    projectCode_ = make.lineEdit(QStringLiteral("FConsecutivo"), 0);
    projectCode_->setVisible(false);
    projectAddress_ = make.lineEdit(QStringLiteral("FDireccionO"), kAddressLength);
    // Only the project city passes complete = true, so it alone offers inline completion among the
    // project's combos.
    projectCity_ = make.editableCombo(QStringLiteral("FCiudadO"), kCityLength, true);
    // There is no typing cap because the city handler below fills this field.
    department_ = make.lineEdit(QStringLiteral("FDepartamento"), 0);
    vehicle_ = make.fixedCombo(QStringLiteral("FVehiculo"));
    vehicle_->addItems(kVehicles);
    unit_ = make.fixedCombo(QStringLiteral("FUnidad"));
    unit_->addItems({kCentimetros, kMetros});
    contacts_ = new ContactGrid(projectSection_);
    const ControlFactory beside(half);
    projectButton_ = beside.button(QStringLiteral("NuevaObra"), projectCaption(ProjectState::None));
    removeProject_ = beside.button(QStringLiteral("BorrarObra"), QStringLiteral("Borrar Obra"));

    label(QStringLiteral("Nombre Obra"), 0, 0);
    grid->addWidget(projectName_, 0, 1, 1, 3);
    label(QStringLiteral("Dirección"), 1, 0);
    grid->addWidget(projectAddress_, 1, 1);
    label(QStringLiteral("Ciudad"), 1, 2);
    grid->addWidget(projectCity_, 1, 3);
    label(QStringLiteral("Departamento"), 2, 0);
    grid->addWidget(department_, 2, 1);
    label(QStringLiteral("Tipo Vehiculo"), 2, 2);
    grid->addWidget(vehicle_, 2, 3);
    label(QStringLiteral("Unidad Medida"), 3, 0);
    grid->addWidget(unit_, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Contactos Obra"), projectSection_), 4, 0, 1, 4);
    grid->addWidget(contacts_, 5, 0, 1, 4);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    connect(projectButton_, &QPushButton::clicked, this, &ClientWindow::projectButton);
    connect(removeProject_, &QPushButton::clicked, this, &ClientWindow::deleteProject);
    connect(projectName_, &QComboBox::textActivated, this, &ClientWindow::chooseProject);
    // Every change of the city text, whether typed or set by chooseProject, replaces the
    // department with the city's lookup. A database failure goes through guarded.
    connect(projectCity_, &QComboBox::currentTextChanged, this, [this](const QString& city) {
        guarded([&] { department_->setText(cityDepartment(db_, city)); });
    });
    // Enter walks the project's fields as it walks the client's; in the two
    // fixed lists too, where Qt would keep the focus.
    for (QWidget* w : std::initializer_list<QWidget*>{projectName_, projectAddress_, projectCity_,
                                                      department_, vehicle_, unit_})
        w->installEventFilter(this);

    auto* buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 8, 0, 0);
    buttons->addWidget(projectButton_);
    buttons->addWidget(removeProject_);
    buttons->addStretch(1);
    auto* row = new QHBoxLayout(half);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(projectSection_, 1);
    row->addLayout(buttons);
    return half;
}

// The section and "Borrar Obra" follow whether the client is saved. The project button is also
// enabled under the editor mark, which lets projectButton reach its branch for an empty client
// code.
void ClientWindow::enableProjectSection() {
    const bool saved = clientSaved();
    projectSection_->setEnabled(saved);
    removeProject_->setEnabled(saved);
    projectButton_->setEnabled(saved || callerMark_ == kCallerEditor);
}

// The caption always comes from projectCaption, so the text and the state cannot disagree.
void ClientWindow::setProjectState(ProjectState state) {
    projectState_ = state;
    projectButton_->setText(projectCaption(state));
    // Red while a new project waits to be saved.
    projectButton_->setStyleSheet(state == ProjectState::Creating
                                      ? QStringLiteral("background-color: rgb(232, 17, 45);")
                                      : QString());
}

// An empty unit leaves no unit selected. A unit that is not in the list also gives index -1. Each
// call marks the project as not saved.
void ClientWindow::clearProject(const QString& unit) {
    projectName_->setEditText(QString());
    projectCode_->clear();
    projectAddress_->clear();
    projectCity_->setEditText(QString());
    department_->clear();
    vehicle_->setCurrentIndex(-1);
    unit_->setCurrentIndex(unit.isEmpty() ? -1 : unit_->findText(unit));
    contacts_->clear();
    projectSaved_ = false;
}

// The list is rebuilt from the database for the current client. The text shown before the rebuild
// is put back afterwards so that clear() does not lose it.
void ClientWindow::refillProjectNames() {
    const QString text = projectName_->currentText();
    projectName_->clear();
    projectName_->addItems(projectNames(db_, clientCode()));
    projectName_->setEditText(text);
}

// The project is looked up by client code and name, and an unknown name changes nothing. The city
// is set before the department so the saved department overwrites what the city handler looked up.
void ClientWindow::chooseProject(const QString& name) {
    guarded([&] {
        const auto p = findProject(db_, clientCode(), name);
        if (!p) return;
        showText(projectName_, p->nombre);
        projectCode_->setText(p->codigo);
        projectAddress_->setText(p->direccion);
        projectCity_->setEditText(p->ciudad);
        department_->setText(p->departamento); // as saved, after the city's lookup
        // A stored vehicle that is not among the items is added so it can be selected. An empty
        // value is never added, so it selects nothing.
        if (vehicle_->findText(p->propietario) < 0 && !p->propietario.isEmpty())
            vehicle_->addItem(p->propietario);
        vehicle_->setCurrentIndex(vehicle_->findText(p->propietario));
        unit_->setCurrentIndex(unit_->findText(p->unidad));
        contacts_->setContacts(projectContacts(db_, clientCode(), p->codigo));
        projectSaved_ = true;
        setProjectState(ProjectState::Existing);
    });
}

// This acts only with no project being created or shown, a non-empty name and a saved client. A
// listed name opens that project; any other name tells the user to press the new-project button.
void ClientWindow::leaveProjectName() {
    const QString name = projectName_->currentText();
    if (projectState_ != ProjectState::None || name.isEmpty() || !clientSaved()) return;
    if (projectName_->findText(name) >= 0) chooseProject(name);
    else context_.prompter->info(kPressNewProject);
}

// The button works in two presses. In state None it prepares a blank project (Creating). In
// Creating or Existing it saves the fields. Without a client code it only warns, and only while
// Creating.
void ClientWindow::projectButton() {
    if (clientCode().isEmpty()) {
        // Opened from the editor for a client not saved yet.
        if (projectState_ == ProjectState::Creating) context_.prompter->info(kSaveClientFirst);
        return;
    }
    if (projectState_ == ProjectState::None) {
        guarded([&] {
            // A name typed for the new project is kept.
            const QString typed = projectName_->currentText();
            clearProject(kCentimetros);
            // A typed name is restored only when no saved project has it. For example, "Torre A"
            // not in the list stays, while a listed "Torre B" leaves the name empty.
            if (projectName_->findText(typed) < 0) projectName_->setEditText(typed);
            setProjectState(ProjectState::Creating);
            help_->setText(kNewProjectHint);
            // The code proposed here is only shown. After saving, the code that saveProject
            // returns replaces it.
            projectCode_->setText(nextProjectCode(db_, clientCode()));
            // With the name already typed, what the user types next is the
            // address; landing in the name would append it there.
            if (typed.isEmpty()) projectName_->setFocus();
            else projectAddress_->setFocus();
        });
        return;
    }
    // The busy cursor lasts until the end of this function, covering the save.
    ui::BusyCursor busy;
    guarded([&] {
        Project p;
        p.codigo = projectCode_->text();
        p.nombre = projectName_->currentText();
        p.direccion = projectAddress_->text();
        p.ciudad = projectCity_->currentText();
        p.departamento = department_->text();
        p.propietario = vehicle_->currentText();
        p.unidad = unit_->currentText();
        const ProjectSave result = saveProject(db_, clientCode(), p, contacts_->contacts());
        // The question is shown with Yes and No, and the fields and state stay as they are.
        if (result.result == ProjectSave::RefusedAsked) {
            context_.prompter->message(result.message, ui::Icon::Question, ui::Buttons::YesNo);
            return;
        }
        // A refusal with an empty message is silent.
        if (result.result == ProjectSave::Refused) {
            if (!result.message.isEmpty()) context_.prompter->error(result.message);
            return;
        }
        projectCode_->setText(result.code);
        // Only an insert rebuilds the name list.
        if (result.result == ProjectSave::Inserted) refillProjectNames();
        projectSaved_ = true;
        setProjectState(ProjectState::Existing);
        help_->clear();
    });
}

// The user is asked only when a code is shown. Whatever the answer, the state returns to None, so
// declining keeps the fields but ends a Creating project.
void ClientWindow::deleteProject() {
    const QString code = projectCode_->text();
    if (!code.isEmpty() && context_.prompter->yes(kDeleteProjectQuestion)) {
        guarded([&] {
            clients::deleteProject(db_, clientCode(), code);
            clearProject(kCentimetros);
            refillProjectNames();
        });
    }
    setProjectState(ProjectState::None);
}

} // namespace clients
