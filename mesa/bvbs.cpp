// "bvbs": the bending machines' file for a chosen set of orders.

#include "cli/verb.h"
#include "desk/production.h"
#include "mesa/verbs.h"

#include <QFileInfo>

namespace mesa {

// Option mistakes give kUsage before any connection is opened. A failed connection, an empty
// selection, a failed write or a database error gives kRefused.
int bvbs(const QStringList& arguments) {
    QCommandLineParser parser;
    addServerOptions(
        parser, QStringLiteral("Escribe en un archivo BVBS las barras de la última revisión de los "
                               "pedidos elegidos, como la exportación a máquina del programa."));
    parser.addOption({QStringLiteral("pedido"),
                      QStringLiteral("Una lista, como CLIENTE/OBRA/LISTA; puede repetirse."),
                      QStringLiteral("PEDIDO")});
    parser.addOption({QStringLiteral("estado"),
                      QStringLiteral("Todos los pedidos en este estado (recibido, revisado o "
                                     "\"en producción\")."),
                      QStringLiteral("ESTADO")});
    parser.addOption({QStringLiteral("salida"), QStringLiteral("Archivo BVBS a escribir."),
                      QStringLiteral("ARCHIVO")});
    if (!cli::parse(parser, arguments)) return cli::kUsage;
    const QString path = parser.value(QStringLiteral("salida"));
    if (path.isEmpty()) {
        cli::err(QStringLiteral("Indique el archivo con --salida."));
        return cli::kUsage;
    }
    std::vector<desk::OrderKey> keys;
    // A single badly written --pedido stops the whole command.
    for (const QString& p : parser.values(QStringLiteral("pedido"))) {
        const std::optional<desk::OrderKey> key = desk::orderKeyNamed(p);
        if (!key) {
            cli::err(QStringLiteral("Pedido mal escrito: %1 (use CLIENTE/OBRA/LISTA).").arg(p));
            return cli::kUsage;
        }
        keys.push_back(*key);
    }
    std::optional<desk::State> state;
    if (parser.isSet(QStringLiteral("estado"))) {
        state = desk::stateNamed(parser.value(QStringLiteral("estado")));
        if (!state) {
            cli::err(QStringLiteral("Estado desconocido: %1.")
                         .arg(parser.value(QStringLiteral("estado"))));
            return cli::kUsage;
        }
    }
    if (keys.empty() && !state) {
        cli::err(QStringLiteral("Indique los pedidos con --pedido o --estado."));
        return cli::kUsage;
    }
    auto connection = openDesk(parser);
    // openDesk has already printed why it failed.
    if (!connection) return cli::kRefused;
    try {
        pqxx::read_transaction tx(*connection);
        // Orders in the state come after the named ones. A key already named is not added again,
        // so a list that is named and also in the state is written once.
        if (state)
            for (const desk::Order& o : desk::orders(tx, state))
                if (std::find(keys.begin(), keys.end(), o.key) == keys.end()) keys.push_back(o.key);
        // This can only happen when no --pedido was given and the state has no orders.
        if (keys.empty()) {
            cli::err(QStringLiteral("No hay pedidos en ese estado."));
            return cli::kRefused;
        }
        // All chosen lists go into the one file at path.
        const desk::BvbsOutcome outcome = desk::writeBvbs(desk::productionLists(tx, keys), path);
        // Skipped entries are reported, but they do not fail the command; only an unwritten file
        // does.
        for (const QString& s : outcome.skipped) cli::err(QStringLiteral("sin escribir: ") + s);
        if (!outcome.written) {
            cli::err(outcome.error);
            return cli::kRefused;
        }
        // The first number counts records written; the second counts orders, which is keys.size().
        cli::out(QStringLiteral("Barras escritas para la máquina: %1 de %2 pedidos, en %3")
                     .arg(outcome.records)
                     .arg(keys.size())
                     .arg(QFileInfo(path).absoluteFilePath()));
    } catch (const std::exception& e) {
        // Any database error during the lookup or the write ends here as kRefused.
        cli::err(desk::describe(e));
        return cli::kRefused;
    }
    return cli::kOk;
}

} // namespace mesa
