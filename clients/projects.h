#pragma once
// Projects of a client (table Obras) and their contacts (ContactosObras):
// numbering from the client's Consecutivo, saving with its checks, loading,
// deleting, and the city catalogue both client sections use.

#include "store/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace clients {

inline const QString kNeedContact =
    QStringLiteral("Para poder continuar debe crear 1 contacto con numero de telefono");
inline const QString kNeedTelephone = QStringLiteral("El contacto debe tener numero de telefono");
inline const QString kNeedUnit =
    QStringLiteral("Debe Selecionar una Unidad de Medida para poder continuar");
inline const QString kNeedProjectName = QStringLiteral("El Nombre de la Obra es Obligatorio");
inline const QString kDeleteProjectQuestion = QStringLiteral("Esta seguro de borrar este Obra");
inline const QString kNewProjectHint =
    QStringLiteral("Digite los datos de la Obra y luego oprima el botón de grabar");
inline const QString kSaveClientFirst =
    QStringLiteral("Primero grabe el Cliente; después digite los datos de la Obra y grábela");
inline const QString kPressNewProject =
    QStringLiteral("Si va a Crear una Nueva obra por favor de click en nueva obra");

inline const QString kCentimetros = QStringLiteral("Centimetros");
inline const QString kMetros = QStringLiteral("Metros");
inline const QStringList kVehicles = {QStringLiteral("Dobletroque 17 ton"),
                                      QStringLiteral("Sencillo 8.5 ton"),
                                      QStringLiteral("Tractomula 34 ton")};

// The project button's caption is the project section's state.
enum class ProjectState {
    None,     // "Nueva Obra"
    Creating, // "Grabar Obra"
    Existing, // "Actualizar Obra"
};
QString projectCaption(ProjectState state);

struct Contact {
    QString nombre;
    QString cargo;
    QString telefono;
    QString email;
    QString tipo = QStringLiteral("2"); // the window's own; others arrive in exchange files
};

struct Project {
    QString codigo;
    QString nombre;
    QString direccion;
    QString ciudad; // city name
    QString departamento;
    QString propietario; // vehicle type
    QString unidad;      // "Centimetros" or "Metros"
};

QStringList projectNames(store::Database& db, const QString& client);
// The client's Consecutivo + 1, passing over codes the client already uses.
QString nextProjectCode(store::Database& db, const QString& client);
std::optional<Project> findProject(store::Database& db, const QString& client, const QString& name);
// Every contact of the project, of any type, in number order.
QList<Contact> projectContacts(store::Database& db, const QString& client, const QString& project);

struct ProjectSave {
    enum Result { Refused, RefusedAsked, Inserted, Updated };
    Result result = Refused;
    QString message; // the refusal; RefusedAsked is shown as a Yes/No question
    QString code;    // the project code saved
};

// Saves the project and replaces its contacts with `contacts`, numbered 1,
// 2, ... and keeping each one's type. An empty project code gets the next
// number. The client must exist. One transaction: on failure nothing is
// written.
[[nodiscard]] ProjectSave saveProject(store::Database& db, const QString& client, Project project,
                                      const QList<Contact>& contacts);

// A project created by name alone (from the bar-list editor): the next
// code, supplier marks in centimetres (Marca 1, Centimetros 1), the
// client's Consecutivo advanced; one transaction. Returns the code.
QString createProject(store::Database& db, const QString& client, const QString& name);

// Deletes the project and all its contacts; its lists stay.
void deleteProject(store::Database& db, const QString& client, const QString& code);

// City catalogue.
QStringList cityNames(store::Database& db);
QString cityCode(store::Database& db, const QString& name);
QString cityName(store::Database& db, const QString& code);
// Department name of a city; empty when the city or its department is unknown.
QString cityDepartment(store::Database& db, const QString& cityName);

} // namespace clients
