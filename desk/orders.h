#pragma once
// The orders the desk holds: each list of a client's project with its
// latest revision and its state, and the rows of any revision as the
// desktop's exports read a list, so the same writers serve both.

#include "exchange/listexport/listrows.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <pqxx/pqxx>

#include <optional>
#include <vector>

namespace desk {

enum class State { Recibido, Revisado, EnProduccion };

// "recibido", "revisado", "en producción" as the desk shows them.
QString stateName(State state);
// Accepts the shown names, without accents or with "_" or "-" for the blank.
std::optional<State> stateNamed(const QString& name);

struct OrderKey {
    QString cliente; // client code
    QString obra;    // project code
    QString lista;
    bool operator==(const OrderKey&) const = default;
};

// "CLIENTE/OBRA/LISTA"; the list's name may itself hold "/".
std::optional<OrderKey> orderKeyNamed(const QString& text);
QString orderKeyText(const OrderKey& key);

struct Order {
    OrderKey key;
    QString clienteNombre, obraNombre, frente;
    State state = State::Recibido;
    int revision = 0;
    QDateTime recibida;    // first arrival
    QDateTime actualizada; // last revision or change of state
    int rows = 0;          // of the latest revision
    double weight = 0;     // kg, of the latest revision
};

// Orders in one state (every state when none), oldest change first.
std::vector<Order> orders(pqxx::transaction_base& tx, std::optional<State> state = std::nullopt);
std::optional<Order> order(pqxx::transaction_base& tx, const OrderKey& key);

// Throws Error when the desk has no such list.
void setState(pqxx::transaction_base& tx, const OrderKey& key, State state);

// Every row of one revision, in the order the desktop's exports read a list.
std::vector<exchange::ListRow> revisionRows(pqxx::transaction_base& tx, const OrderKey& key,
                                            int revision);

} // namespace desk
