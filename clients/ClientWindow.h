#pragma once
// The client window "Administración de Clientes": the client section above,
// the client's projects and their contacts below. Rules and SQL live in
// clients.h and projects.h; this class wires the controls to them.

#include "clients/clients.h"
#include "clients/projects.h"
#include "ui/Context.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QGroupBox;

namespace clients {

class ContactGrid;

// Shows a text in an editable combo, selecting its item when there is one so
// that leaving the combo does not choose it a second time.
void showText(QComboBox* combo, const QString& text);

inline const QString kCallerEditor = QStringLiteral("Listas");

class ClientWindow : public QWidget {
    Q_OBJECT
public:
    explicit ClientWindow(ui::Context& context, QWidget* parent = nullptr);

    // "Listas" when the bar-list editor opens the window; empty from the menu
    // and the entry screen. It decides what closing does.
    void setCallerMark(const QString& mark);
    QString callerMark() const { return callerMark_; }

    // The editor creates a client it does not know: the typed name with the
    // proposed number; saving keeps that number.
    void proposeClient(const QString& name, const QString& code);
    // The editor has just created a project: show the client and the project
    // so the user completes its data.
    void showNewProject(const QString& clientCode, const QString& projectName);

    // Choosing a client or a project, as the combos do.
    void chooseClientByCode(const QString& code);
    void chooseClientByName(const QString& name);
    void chooseProject(const QString& name);

    // The buttons.
    void saveClient();
    void newClient();
    void deleteClient();
    void projectButton();
    void deleteProject();
    void finish(); // "&Cerrar" and "Siguiente"

    ClientState clientState() const { return clientState_; }
    ProjectState projectState() const { return projectState_; }

signals:
    // Closing with the mark "Listas": the client and project shown (empty
    // when not saved) go back to the editor.
    void finished(const QString& clientCode, const QString& clientName, const QString& projectCode,
                  const QString& projectName);
    // Closing with an empty mark: the bar-list editor opens next.
    void editorRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildClientSection();
    QWidget* buildProjectSection();
    void fillLists(const ClientLists& lists);
    void showClient(const Client& client);
    void clearClientFields();
    void setClientState(ClientState state);
    void setProjectState(ProjectState state);
    void enableProjectSection();
    void clearProject(const QString& unit);
    void refillProjectNames();
    void leaveProjectName();
    void narrowLists(QComboBox* combo);
    bool clientSaved() const { return clientState_ == ClientState::Existing; }
    QString clientCode() const;
    // Runs a handler; a database failure shows its text and leaves the window.
    void guarded(const std::function<void()>& handler);

    ui::Context& context_;
    store::Database& db_;
    QString callerMark_;
    ClientState clientState_ = ClientState::Blank;
    ProjectState projectState_ = ProjectState::None;
    bool projectSaved_ = false;
    bool handedBack_ = false;
    bool centred_ = false;
    // Fields the window keeps but does not show.
    QString fax_;
    QString email_;
    QString cityCode_;
    QString shownCode_; // the saved client shown; empty when none

    QComboBox* idType_;
    QLineEdit* idNumber_;
    QComboBox* code_;
    QComboBox* name_;
    QLineEdit* address_;
    QComboBox* city_;
    QLineEdit* seller_;
    QPlainTextEdit* remarks_;
    QPushButton* save_;
    QLabel* help_;

    QGroupBox* projectSection_;
    QComboBox* projectName_;
    QLineEdit* projectCode_;
    QLineEdit* projectAddress_;
    QComboBox* projectCity_;
    QLineEdit* department_;
    QComboBox* vehicle_;
    QComboBox* unit_;
    ContactGrid* contacts_;
    QPushButton* projectButton_;
    QPushButton* removeProject_;
};

} // namespace clients
