// "cambios": what changed from one revision of a list to the next.

#include "cli/verb.h"
#include "desk/changes.h"
#include "desk/orders.h"
#include "mesa/verbs.h"
#include "reports/DocumentPainter.h"

#include <QDate>
#include <QFileInfo>

namespace mesa {

int cambios(const QStringList& arguments) {
    QCommandLineParser parser;
    addServerOptions(
        parser,
        QStringLiteral("Muestra qué cambió de una revisión de una lista a la siguiente: barras "
                       "agregadas, quitadas y cambiadas (por elemento y marca: diámetro, figura, "
                       "medidas, piezas) y el peso agregado y quitado por diámetro."));
    parser.addPositionalArgument(QStringLiteral("pedido"),
                                 QStringLiteral("La lista, como CLIENTE/OBRA/LISTA."),
                                 QStringLiteral("PEDIDO"));
    parser.addOption({QStringLiteral("revision"),
                      QStringLiteral("La revisión N, comparada con la N-1 (por omisión, la "
                                     "última)."),
                      QStringLiteral("N")});
    parser.addOption({QStringLiteral("json"), QStringLiteral("Escribe los cambios en JSON.")});
    parser.addOption({QStringLiteral("pdf"),
                      QStringLiteral("Escribe los cambios en este archivo PDF."),
                      QStringLiteral("ARCHIVO")});
    if (!cli::parse(parser, arguments)) return cli::kUsage;
    // Exactly one positional argument is accepted.
    if (parser.positionalArguments().size() != 1) {
        cli::err(QStringLiteral("Indique el pedido, como CLIENTE/OBRA/LISTA."));
        return cli::kUsage;
    }
    const std::optional<desk::OrderKey> key =
        desk::orderKeyNamed(parser.positionalArguments().first());
    if (!key) {
        cli::err(QStringLiteral("Pedido mal escrito: %1 (use CLIENTE/OBRA/LISTA).")
                     .arg(parser.positionalArguments().first()));
        return cli::kUsage;
    }
    // Zero means the option was not given; it is replaced by the latest revision once the order is
    // read, and a given value below 1 is rejected.
    int revision = 0;
    if (parser.isSet(QStringLiteral("revision"))) {
        bool ok = false;
        revision = parser.value(QStringLiteral("revision")).toInt(&ok);
        if (!ok || revision < 1) {
            cli::err(QStringLiteral("La revisión debe ser un número desde 1."));
            return cli::kUsage;
        }
    }
    auto connection = openDesk(parser);
    if (!connection) return cli::kRefused;
    try {
        pqxx::read_transaction tx(*connection);
        const std::optional<desk::Order> order = desk::order(tx, *key);
        if (!order) {
            cli::err(QStringLiteral("La mesa no tiene la lista %1.").arg(desk::orderKeyText(*key)));
            return cli::kRefused;
        }
        // Example: for a list at revision 3, no --revision compares 3 with 2, and --revision 5 is
        // refused below.
        if (revision == 0) revision = order->revision;
        if (revision > order->revision) {
            cli::err(QStringLiteral("La lista %1 tiene %2 revisiones.")
                         .arg(desk::orderKeyText(*key))
                         .arg(order->revision));
            return cli::kRefused;
        }
        // Revision 1 has no revision before it, so it is compared with an empty set of rows.
        desk::Changes changes =
            desk::compare(revision > 1 ? desk::revisionRows(tx, *key, revision - 1)
                                       : std::vector<exchange::ListRow>{},
                          desk::revisionRows(tx, *key, revision));
        // The bounds are set after compare, so a first revision reports from 0.
        changes.from = revision - 1;
        changes.to = revision;
        const desk::ChangesTitle title{key->cliente, key->obra, key->lista, order->clienteNombre,
                                       order->obraNombre};
        // --pdf takes precedence over --json; with neither, plain text is printed.
        if (parser.isSet(QStringLiteral("pdf"))) {
            const QString pdf = parser.value(QStringLiteral("pdf"));
            QString error;
            // The page is Letter, portrait, and the document is dated today as dd/MM/yyyy.
            // writePdf returns false and fills error when it fails.
            if (!reports::writePdf(desk::changesDocument(
                                       title, changes,
                                       QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))),
                                   pdf, QPageSize(QPageSize::Letter), QPageLayout::Portrait, {},
                                   &error)) {
                cli::err(error);
                return cli::kRefused;
            }
            // The PDF path is printed in absolute form, whatever form was given.
            cli::out(
                QStringLiteral("Cambios escritos en %1").arg(QFileInfo(pdf).absoluteFilePath()));
        } else if (parser.isSet(QStringLiteral("json"))) {
            // changesJson returns bytes that are decoded here as UTF-8.
            cli::out(QString::fromUtf8(desk::changesJson(title, changes)));
        } else {
            cli::out(desk::changesText(title, changes));
        }
    } catch (const std::exception& e) {
        // The lookup, both row reads and the writing all run inside this try, so a database error
        // at any step gives kRefused.
        cli::err(desk::describe(e));
        return cli::kRefused;
    }
    return cli::kOk;
}

} // namespace mesa
