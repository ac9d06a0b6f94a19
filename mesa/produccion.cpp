// "bvbs" and "corte": the workshop's outputs for a chosen set of orders.

#include "cli/verb.h"
#include "cutting/PlanPainter.h"
#include "cutting/planner.h"
#include "cutting/planoutput.h"
#include "desk/production.h"
#include "mesa/verbs.h"

#include <QDate>
#include <QFileInfo>

#include <cstdio>

namespace mesa {

namespace {

// bvbs and corte share these two options and read them through chosenLists.
void addOrderOptions(QCommandLineParser& parser) {
    parser.addOption({QStringLiteral("pedido"),
                      QStringLiteral("Una lista, como CLIENTE/OBRA/LISTA; puede repetirse."),
                      QStringLiteral("PEDIDO")});
    parser.addOption({QStringLiteral("estado"),
                      QStringLiteral("Todos los pedidos en este estado (recibido, revisado o "
                                     "\"en producción\")."),
                      QStringLiteral("ESTADO")});
}

// The orders the command line names, in its order, then those in the state
// it names. Empty after printing why (with `usage` set when the command
// line itself was wrong).
std::vector<desk::ProductionList> chosenLists(const QCommandLineParser& parser,
                                              pqxx::transaction_base& tx, bool& usage) {
    // Set first so that every return before the database is reached reports a command-line
    // mistake; it is cleared once the options are valid.
    usage = true;
    std::vector<desk::OrderKey> keys;
    for (const QString& p : parser.values(QStringLiteral("pedido"))) {
        const std::optional<desk::OrderKey> key = desk::orderKeyNamed(p);
        if (!key) {
            cli::err(QStringLiteral("Pedido mal escrito: %1 (use CLIENTE/OBRA/LISTA).").arg(p));
            return {};
        }
        keys.push_back(*key);
    }
    std::optional<desk::State> state;
    if (parser.isSet(QStringLiteral("estado"))) {
        state = desk::stateNamed(parser.value(QStringLiteral("estado")));
        if (!state) {
            cli::err(QStringLiteral("Estado desconocido: %1.")
                         .arg(parser.value(QStringLiteral("estado"))));
            return {};
        }
    }
    // Either option is enough; with neither there is nothing to choose.
    if (keys.empty() && !state) {
        cli::err(QStringLiteral("Indique los pedidos con --pedido o --estado."));
        return {};
    }
    usage = false;
    // Orders in the state are added after the named ones, skipping keys already present.
    if (state)
        for (const desk::Order& o : desk::orders(tx, state))
            if (std::find(keys.begin(), keys.end(), o.key) == keys.end()) keys.push_back(o.key);
    // Here usage is already false, so an empty state gives kRefused rather than kUsage.
    if (keys.empty()) {
        cli::err(QStringLiteral("No hay pedidos en ese estado."));
        return {};
    }
    return desk::productionLists(tx, keys);
}

} // namespace

// The output path is checked before connecting; the orders are checked inside, once a transaction
// is open.
int bvbs(const QStringList& arguments) {
    QCommandLineParser parser;
    addServerOptions(
        parser, QStringLiteral("Escribe en un archivo BVBS las barras de la última revisión de los "
                               "pedidos elegidos, como la exportación a máquina del programa."));
    addOrderOptions(parser);
    parser.addOption({QStringLiteral("salida"), QStringLiteral("Archivo BVBS a escribir."),
                      QStringLiteral("ARCHIVO")});
    if (!cli::parse(parser, arguments)) return cli::kUsage;
    const QString path = parser.value(QStringLiteral("salida"));
    if (path.isEmpty()) {
        cli::err(QStringLiteral("Indique el archivo con --salida."));
        return cli::kUsage;
    }
    auto connection = openDesk(parser);
    if (!connection) return cli::kRefused;
    try {
        pqxx::read_transaction tx(*connection);
        bool usage = false;
        const std::vector<desk::ProductionList> lists = chosenLists(parser, tx, usage);
        // An empty result has already been explained on stderr; usage decides which exit code
        // follows.
        if (lists.empty()) return usage ? cli::kUsage : cli::kRefused;
        const desk::BvbsOutcome outcome = desk::writeBvbs(lists, path);
        // Skipped entries are printed but do not fail the command; only an unwritten file does.
        for (const QString& s : outcome.skipped) cli::err(QStringLiteral("sin escribir: ") + s);
        if (!outcome.written) {
            cli::err(outcome.error);
            return cli::kRefused;
        }
        // The second number counts the production lists that were chosen.
        cli::out(QStringLiteral("Barras escritas para la máquina: %1 de %2 pedidos, en %3")
                     .arg(outcome.records)
                     .arg(lists.size())
                     .arg(QFileInfo(path).absoluteFilePath()));
    } catch (const std::exception& e) {
        cli::err(desk::describe(e));
        return cli::kRefused;
    }
    return cli::kOk;
}

// The bars of every chosen order are planned together as one request.
int corte(const QStringList& arguments) {
    QCommandLineParser parser;
    addServerOptions(
        parser,
        QStringLiteral("Plan de corte de las barras de la última revisión de los pedidos "
                       "elegidos, todos juntos, con las longitudes de barra del catálogo: lo "
                       "escribe en texto, JSON o PDF."));
    addOrderOptions(parser);
    parser.addOption({QStringLiteral("json"), QStringLiteral("Escribe el plan en JSON.")});
    parser.addOption({QStringLiteral("pdf"), QStringLiteral("Archivo PDF a escribir."),
                      QStringLiteral("ARCHIVO")});
    if (!cli::parse(parser, arguments)) return cli::kUsage;
    auto connection = openDesk(parser);
    if (!connection) return cli::kRefused;
    try {
        std::vector<desk::ProductionList> lists;
        {
            pqxx::read_transaction tx(*connection);
            bool usage = false;
            lists = chosenLists(parser, tx, usage);
            // This return leaves from inside the block, and the transaction ends with it.
            if (lists.empty()) return usage ? cli::kUsage : cli::kRefused;
        }
        const cutting::CutRequest request = desk::cutRequest(lists, cli::programFolder(parser));
        // Orders with no pieces to cut are refused before any planning is done.
        if (request.pieces.empty()) {
            cli::err(QStringLiteral("Los pedidos no tienen barras que cortar."));
            return cli::kRefused;
        }
        cutting::CuttingPlan plan = cutting::planCuts(request);
        // The heading is built from the chosen lists and set after planning.
        plan.heading = desk::cutHeading(lists);
        // --pdf takes precedence over --json; with neither, the plan is printed as text lines.
        if (parser.isSet(QStringLiteral("pdf"))) {
            const QString pdf = parser.value(QStringLiteral("pdf"));
            // An empty string means the PDF was written.
            const QString error = cutting::writePlanPdf(plan, pdf, QDate::currentDate());
            if (!error.isEmpty()) {
                cli::err(error);
                return cli::kRefused;
            }
            cli::out(QStringLiteral("Plan de corte escrito en %1")
                         .arg(QFileInfo(pdf).absoluteFilePath()));
        } else if (parser.isSet(QStringLiteral("json"))) {
            // The JSON bytes go straight to stdout with fputs, with no line end added.
            std::fputs(cutting::planJson(plan).constData(), stdout);
        } else {
            for (const QString& line : cutting::planText(plan)) cli::out(line);
        }
        // The plan is printed in every case, but the exit code is still kRefused when plan.ok() is
        // false.
        return plan.ok() ? cli::kOk : cli::kRefused;
    } catch (const std::exception& e) {
        // Database errors from choosing the lists end here as kRefused.
        cli::err(desk::describe(e));
        return cli::kRefused;
    }
}

} // namespace mesa
