// "pedidos", "estado" and "esquema": the desk's orders and its schema.

#include "cli/verb.h"
#include "desk/migrations.h"
#include "desk/orders.h"
#include "mesa/verbs.h"
#include "store/numbers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace mesa {

namespace {

// One wording of the states, used in the help and error texts of every verb in this file.
const QString kStates = QStringLiteral("recibido, revisado o \"en producción\"");

} // namespace

// Without --estado, the state passed on is empty and every order is listed.
int pedidos(const QStringList& arguments) {
    QCommandLineParser parser;
    addServerOptions(parser,
                     QStringLiteral("Lista los pedidos de la mesa (cada lista con su última "
                                    "revisión), del cambio más antiguo al más reciente."));
    parser.addOption({QStringLiteral("estado"),
                      QStringLiteral("Solo los pedidos en este estado: %1.").arg(kStates),
                      QStringLiteral("ESTADO")});
    parser.addOption({QStringLiteral("json"), QStringLiteral("Escribe la lista en JSON.")});
    if (!cli::parse(parser, arguments)) return cli::kUsage;
    std::optional<desk::State> state;
    if (parser.isSet(QStringLiteral("estado"))) {
        state = desk::stateNamed(parser.value(QStringLiteral("estado")));
        if (!state) {
            cli::err(QStringLiteral("Estado desconocido: %1 (%2).")
                         .arg(parser.value(QStringLiteral("estado")), kStates));
            return cli::kUsage;
        }
    }
    auto connection = openDesk(parser);
    if (!connection) return cli::kRefused;
    try {
        // A read transaction is enough, since this verb only reads.
        pqxx::read_transaction tx(*connection);
        const std::vector<desk::Order> list = desk::orders(tx, state);
        // The JSON path returns right after printing and skips the count line, so stdout holds a
        // single JSON document.
        if (parser.isSet(QStringLiteral("json"))) {
            QJsonArray all;
            // Each order becomes one object; "pedido" holds the CLIENTE/OBRA/LISTA text and both
            // dates are ISO 8601.
            for (const desk::Order& o : list)
                all.append(QJsonObject{{"pedido", desk::orderKeyText(o.key)},
                                       {"cliente", o.key.cliente},
                                       {"clienteNombre", o.clienteNombre},
                                       {"obra", o.key.obra},
                                       {"obraNombre", o.obraNombre},
                                       {"lista", o.key.lista},
                                       {"frente", o.frente},
                                       {"estado", desk::stateName(o.state)},
                                       {"revision", o.revision},
                                       {"filas", o.rows},
                                       {"peso", o.weight},
                                       {"recibida", o.recibida.toString(Qt::ISODate)},
                                       {"actualizada", o.actualizada.toString(Qt::ISODate)}});
            cli::out(QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Indented)));
            return cli::kOk;
        }
        // The state name is left-aligned in 13 columns so the rows line up, and the weight is in
        // kg with no decimals.
        for (const desk::Order& o : list)
            cli::out(QStringLiteral("%1  %2  rev. %3  %4 filas  %5 kg  %6 / %7  %8")
                         .arg(desk::stateName(o.state), -13)
                         .arg(o.actualizada.toString(QStringLiteral("yyyy-MM-dd HH:mm")))
                         .arg(o.revision)
                         .arg(o.rows)
                         .arg(store::formatThousands(o.weight, 0), o.clienteNombre, o.obraNombre,
                              desk::orderKeyText(o.key)));
        // The count is printed even when nothing matched, as "Pedidos: 0".
        cli::out(QStringLiteral("Pedidos: %1").arg(list.size()));
    } catch (const std::exception& e) {
        cli::err(desk::describe(e));
        return cli::kRefused;
    }
    return cli::kOk;
}

// The order key and the state are both checked before connecting, so a mistake never opens the
// database.
int estado(const QStringList& arguments) {
    QCommandLineParser parser;
    addServerOptions(parser, QStringLiteral("Cambia el estado de un pedido: %1.").arg(kStates));
    parser.addPositionalArgument(QStringLiteral("pedido"),
                                 QStringLiteral("La lista, como CLIENTE/OBRA/LISTA (códigos de "
                                                "cliente y obra, nombre de la lista)."),
                                 QStringLiteral("PEDIDO"));
    parser.addPositionalArgument(QStringLiteral("estado"), kStates, QStringLiteral("ESTADO"));
    if (!cli::parse(parser, arguments)) return cli::kUsage;
    const QStringList args = parser.positionalArguments();
    // Both positional arguments are required, pedido first and then the state.
    if (args.size() != 2) {
        cli::err(QStringLiteral("Indique el pedido y el estado."));
        return cli::kUsage;
    }
    const std::optional<desk::OrderKey> key = desk::orderKeyNamed(args[0]);
    if (!key) {
        cli::err(QStringLiteral("Pedido mal escrito: %1 (use CLIENTE/OBRA/LISTA).").arg(args[0]));
        return cli::kUsage;
    }
    const std::optional<desk::State> state = desk::stateNamed(args[1]);
    if (!state) {
        cli::err(QStringLiteral("Estado desconocido: %1 (%2).").arg(args[1], kStates));
        return cli::kUsage;
    }
    auto connection = openDesk(parser);
    if (!connection) return cli::kRefused;
    try {
        // A writable transaction is needed here. If an exception comes before commit, the
        // transaction is destroyed without committing and nothing is changed.
        pqxx::work tx(*connection);
        desk::setState(tx, *key, *state);
        tx.commit();
    } catch (const std::exception& e) {
        cli::err(desk::describe(e));
        return cli::kRefused;
    }
    // Confirmation is printed only after the commit has succeeded.
    cli::out(QStringLiteral("%1: %2").arg(desk::orderKeyText(*key), desk::stateName(*state)));
    return cli::kOk;
}

// The creating or updating is done by openDesk, which runs the migrations; this verb only reports
// the version that results.
int esquema(const QStringList& arguments) {
    QCommandLineParser parser;
    addServerOptions(parser, QStringLiteral("Crea el esquema de la mesa en el servidor, o lo pone "
                                            "al día con las migraciones que le falten."));
    if (!cli::parse(parser, arguments)) return cli::kUsage;
    auto connection = openDesk(parser);
    if (!connection) return cli::kRefused;
    try {
        cli::out(
            QStringLiteral("Esquema de la mesa: versión %1").arg(desk::schemaVersion(*connection)));
    } catch (const std::exception& e) {
        cli::err(desk::describe(e));
        return cli::kRefused;
    }
    return cli::kOk;
}

} // namespace mesa
