#pragma once
// Clients (table Empresas): lookups, the prefix lists of the number and name
// combos, saving with its checks, and deleting. Projects and lists of a
// deleted client stay.

#include "store/Database.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace clients {

inline const QString kNameRequired = QStringLiteral("El Nombre del Cliente es Obligatorio");
inline const QString kNitInvalid = QStringLiteral("El nit no es valido, por favor revise");
inline const QString kCedulaInvalid =
    QStringLiteral("La cedula de ciudadania no es valida, por favor revise");
// A new client with the number of one that exists would overwrite it.
QString clientExistsMessage(const QString& code);

// Typing limits of the client window. The identification number, the
// addresses and the seller keep the window's own; names and client numbers
// are long enough for any real one and keep the window on a laptop screen.
constexpr int kIdNumberLength = 15;
constexpr int kCodeLength = 15;
constexpr int kNameLength = 50;
constexpr int kAddressLength = 50;
constexpr int kSellerLength = 30;
constexpr int kCityLength = 50;

// The save button's caption is the window's state.
enum class ClientState {
    Blank,    // "&Grabar Cliente": opened without a chosen client
    Creating, // "&Grabar": started with "&Nuevo Cliente"
    Existing, // "&Actualizar": a saved client is shown
};
QString saveCaption(ClientState state);

enum class IdType { Cedula, Nit };
QString idTypeText(IdType type);
IdType idTypeOf(const QString& text);

struct Client {
    QString codigo;
    QString nombre;
    QString numeroT;
    QString telefono; // the "Vendedor" field
    QString fax;
    QString direccion;
    QString email;
    QString ciudad; // city code
    QString comentario;
    IdType type = IdType::Nit;
};

std::optional<Client> findClientByCode(store::Database& db, const QString& code);
std::optional<Client> findClientByName(store::Database& db, const QString& name);

struct ClientLists {
    QStringList codes;
    QStringList names;
};
ClientLists allClients(store::Database& db);
// Clients whose code (or name) begins with the typed text; "%" and "_" typed
// by the user match themselves.
ClientLists clientsWithCodePrefix(store::Database& db, const QString& prefix);
ClientLists clientsWithNamePrefix(store::Database& db, const QString& prefix);
// The Like pattern for "begins with text", to be used with ESCAPE '\'.
QString likePrefix(const QString& text);

// Seed of a new client's project codes: the first ten digits of the
// identification number followed by the digit 1; 1 when it has no digits.
qlonglong initialConsecutivo(const QString& identification);

struct ClientSave {
    enum Result { Refused, NothingToSave, Inserted, Updated };
    Result result = NothingToSave;
    QString message; // the refusal, shown with the error icon
    QString code;    // the client number saved
};

// Saves what the client section shows. `identification` is FNumeroT; in the
// Creating state, or when no number was typed, it becomes the client number.
// Only the Existing state updates a client. One transaction.
[[nodiscard]] ClientSave saveClient(store::Database& db, Client typed,
                                    const QString& identification, ClientState state);

// The question asked before deleting; it says what is kept.
QString deleteQuestion(const QString& name);
void deleteClient(store::Database& db, const QString& code);

} // namespace clients
