// "exportar": writes the exchange file of a list, with the checks the
// program makes before sending it.

#include "cli/common.h"
#include "cli/verb.h"

#include "exchange/sendlist.h"

namespace {

// Exit codes follow cli: kUsage for a wrong command line, kRefused when the database, the list or
// the send fails, and kOk once the file is written.
int exportar(const QStringList& arguments) {
    QCommandLineParser parser;
    cli::addCommonOptions(
        parser, QStringLiteral("Escribe el archivo de envío de una cartilla, con las revisiones "
                               "que el programa hace antes de enviarla."));
    cli::addListOptions(parser);
    parser.addOption(
        {QStringLiteral("alambre"),
         QStringLiteral("Agrega a la cartilla KILOS de Alambre Recocido en rollo (múltiplos de 25) "
                        "si aún no lo pide."),
         QStringLiteral("KILOS")});
    parser.addPositionalArgument(QStringLiteral("archivo"),
                                 QStringLiteral("Archivo de envío que se escribe."),
                                 QStringLiteral("ARCHIVO"));
    if (!cli::parse(parser, arguments)) return cli::kUsage;
    const QStringList positional = parser.positionalArguments();
    // Exactly one positional argument, the file to write, is accepted; none or several is a usage
    // error, raised before any database is opened.
    if (positional.size() != 1) {
        cli::err(QStringLiteral("Indique el archivo de envío que se escribe."));
        return cli::kUsage;
    }
    const store::ProgramFolder folder = cli::programFolder(parser);
    auto db = cli::openWorking(folder);
    if (!db) return cli::kRefused;
    const auto keys = cli::resolveList(*db, parser);
    if (!keys) return cli::kRefused;

    // Only the four list keys are copied from the resolved keys; the other members of ListChoice
    // stay as default-constructed.
    ui::ListChoice list;
    list.cliente = keys->cliente;
    list.obra = keys->obra;
    list.frente = keys->frente;
    list.lista = keys->lista;
    std::optional<QString> tieWire;
    // Left empty when --alambre is absent, so sendList can tell no tie wire asked from a given
    // amount; the text is passed on unparsed.
    if (parser.isSet(QStringLiteral("alambre"))) tieWire = parser.value(QStringLiteral("alambre"));
    try {
        const exchange::SendReport report =
            exchange::sendList(*db, folder, list, positional.first(), tieWire);
        // Summary lines and warnings are printed even when the file is refused, so the user sees
        // them before the refusal.
        for (const QString& line : report.summary) cli::out(line);
        for (const QString& warning : report.warnings)
            cli::err(QStringLiteral("Aviso: ") + warning);
        if (!report.written) {
            cli::err(report.refusal);
            return cli::kRefused;
        }
        cli::out(QStringLiteral("Archivo escrito: ") + positional.first());
        return cli::kOk;
    } catch (const store::Error& e) {
        // A store error with code 0 prints only its message; any other code prints the described
        // form.
        cli::err(e.code() == 0 ? e.message() : e.described());
        return cli::kRefused;
    }
}

const cli::Register reg(QStringLiteral("exportar"),
                        QStringLiteral("escribe el archivo de envío de una cartilla"), exportar);

} // namespace
