/*
 * Opens the order desk's libpqxx connection and turns libpqxx failures into Spanish text, sorting
 * the retryable ones from the rest. `describe` and `transient` classify an exception by its
 * dynamic type.
 */
#include "desk/server.h"

namespace desk {

std::unique_ptr<pqxx::connection> connect(const QString& connection) {
    try {
        auto c = std::make_unique<pqxx::connection>(utf8(connection));
        // Names and messages the desk compares are UTF-8, whatever the
        // server's locale says.
        c->set_client_encoding("UTF8");
        return c;
    } catch (const std::exception& e) {
        throw Error(QStringLiteral("No se pudo conectar con el servidor de la mesa de pedidos: %1")
                        .arg(QString::fromUtf8(e.what()).trimmed()));
    }
}

QString describe(const std::exception& e) {
    if (const auto* d = dynamic_cast<const Error*>(&e)) return d->message();
    const QString what = QString::fromUtf8(e.what()).trimmed();
    // `disk_full` is a kind of `sql_error` in libpqxx, so it has to be tested before the generic
    // rejection.
    if (dynamic_cast<const pqxx::broken_connection*>(&e))
        return QStringLiteral("Se perdió la conexión con el servidor: %1").arg(what);
    if (dynamic_cast<const pqxx::disk_full*>(&e))
        return QStringLiteral("El servidor no tiene espacio en disco: %1").arg(what);
    if (dynamic_cast<const pqxx::sql_error*>(&e))
        return QStringLiteral("El servidor rechazó la operación: %1").arg(what);
    return what;
}

bool transient(const std::exception& e) {
    // Rollbacks cover deadlocks and serialization failures. An in-doubt commit is also retried.
    return dynamic_cast<const pqxx::broken_connection*>(&e) ||
           dynamic_cast<const pqxx::transaction_rollback*>(&e) ||
           dynamic_cast<const pqxx::in_doubt_error*>(&e);
}

} // namespace desk
