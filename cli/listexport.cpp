/*
 * Runs one list export for a verb that supplies only the format and its help text. It parses the
 * common and list options plus --elemento and --salida, opens the working database, resolves the
 * list's keys, and passes key, elements and path to exchange::exportToFile. Usage problems return
 * kUsage before the database is touched; a refused export or a store error prints its message and
 * returns kRefused.
 */
#include "cli/listexport.h"

#include "cli/common.h"
#include "cli/verb.h"

namespace cli {

int runListExport(const QStringList& arguments, exchange::ExportFormat format,
                  const QString& description) {
    QCommandLineParser parser;
    addCommonOptions(parser, description);
    addListOptions(parser);
    parser.addOption(
        {QStringLiteral("elemento"),
         QStringLiteral(
             "Un elemento a exportar, como NOMBRE/NUMERO; se puede repetir. Sin él, toda la "
             "cartilla."),
         QStringLiteral("ELEMENTO")});
    parser.addOption({QStringLiteral("salida"), QStringLiteral("Archivo que se escribe."),
                      QStringLiteral("ARCHIVO")});
    if (!parse(parser, arguments)) return kUsage;
    const QString path = parser.value(QStringLiteral("salida")).trimmed();
    if (path.isEmpty()) {
        err(QStringLiteral("Indique el archivo con --salida."));
        return kUsage;
    }
    std::vector<exchange::ElementRef> elements;
    for (const QString& e : parser.values(QStringLiteral("elemento"))) {
        // The last slash separates name from number, so "VIGA/A/2" gives name "VIGA/A" and number
        // "2"; no slash, or a slash at the start, is refused.
        const qsizetype slash = e.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0) {
            err(QStringLiteral("El elemento %1 debe escribirse como NOMBRE/NUMERO.").arg(e));
            return kUsage;
        }
        elements.push_back({e.left(slash).trimmed(), e.mid(slash + 1).trimmed()});
    }
    auto db = openWorking(programFolder(parser));
    if (!db) return kRefused;
    const auto keys = resolveList(*db, parser);
    if (!keys) return kRefused;
    const exchange::ListKey key{keys->cliente, keys->obra, keys->frente, keys->lista};
    try {
        const auto outcome = exchange::exportToFile(*db, format, key, elements, path);
        // One message text serves both success and refusal; only the stream it is printed on
        // differs.
        const QString message = exchange::outcomeMessage(outcome, format, path);
        if (!outcome.written) {
            err(message);
            return kRefused;
        }
        out(message);
        return kOk;
    } catch (const store::Error& e) {
        err(e.described());
        return kRefused;
    }
}

} // namespace cli
