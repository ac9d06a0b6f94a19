// "importar-texto": imports the fixed-column text file of a detailing
// program into a list, typing each bar as the editor's user would; the
// messages are answered without asking and printed with their line.

#include "cli/common.h"
#include "cli/verb.h"

#include "editor/header/identification.h"
#include "import/text/ImportarTexto.h"

namespace {

// Imports one file into the list named by the list options, creating the list when it is new;
// returns kOk only when the file was read, no stop was reported and the element left on screen, if
// any, was saved.
int importarTexto(const QStringList& arguments) {
    QCommandLineParser parser;
    cli::addCommonOptions(
        parser, QStringLiteral("Importa a una cartilla el archivo plano de columnas fijas de un "
                               "programa de despiece: crea sus elementos y digita cada barra "
                               "como lo haría el usuario."));
    cli::addListOptions(parser);
    parser.addOption(
        {QStringLiteral("responder"),
         QStringLiteral(
             "Respuesta a las preguntas que surgen al digitar (si o no; por omisión si)."),
         QStringLiteral("si|no"), QStringLiteral("si")});
    parser.addPositionalArgument(QStringLiteral("archivo"),
                                 QStringLiteral("Archivo plano (.txt) que se importa."),
                                 QStringLiteral("ARCHIVO"));
    if (!cli::parse(parser, arguments)) return cli::kUsage;
    const QStringList positional = parser.positionalArguments();
    const QString answer = parser.value(QStringLiteral("responder")).toLower();
    // --responder is lowercased first, so "SI" or "No" are accepted; any other value, or not
    // exactly one file, is a usage error.
    if (positional.size() != 1 ||
        (answer != QLatin1String("si") && answer != QLatin1String("no"))) {
        cli::err(QStringLiteral("Indique el archivo plano que se importa y --responder si o no."));
        return cli::kUsage;
    }
    const store::ProgramFolder folder = cli::programFolder(parser);
    auto db = cli::openWorking(folder);
    if (!db) return cli::kRefused;
    // The list is made by the import when it is new.
    const auto keys = cli::resolveProject(*db, parser);
    if (!keys) return cli::kRefused;
    try {
        import::text::TextImportSettings settings;
        // Only the first four key fields come from the command line; the remaining three are fixed
        // here.
        settings.key = {keys->cliente, keys->obra,          keys->frente,       keys->lista,
                        QString(),     QStringLiteral("1"), QStringLiteral("1")};
        // The project's name is fetched by client and code so editor::findProject can be asked by
        // name; when no project matches, metreMarks keeps its default.
        const QString projectName =
            db->scalar(QStringLiteral("Select Nombre From Obras Where Empresa = ? And Codigo = ?"),
                       {keys->cliente, keys->obra})
                .toString();
        if (const auto project = editor::findProject(*db, keys->cliente, projectName))
            settings.metreMarks = project->metreMarks;
        // The key is checked before any file is read; a non-empty text is the refusal and is
        // printed as it stands.
        if (const QString failed = import::text::failedPrecondition(settings.key, std::nullopt);
            !failed.isEmpty()) {
            cli::err(failed);
            return cli::kRefused;
        }
        import::text::FixedAnswers answers(answer == QLatin1String("si"));
        import::text::ImportarTexto importer(*db, answers, settings);
        const import::text::TextImportSummary summary = importer.runFile(positional.first());
        // Messages go to stderr, each tagged with the file line that raised it; simplified
        // collapses whitespace runs so one message stays on one line.
        for (const import::text::Said& said : summary.said)
            cli::err(QStringLiteral("línea %1: %2").arg(said.line).arg(said.text.simplified()));
        for (const import::text::BarRefused& r : summary.barsRefused)
            cli::err(QStringLiteral("línea %1: barra %2 rechazada").arg(r.line).arg(r.mark));
        // The line about an element left on screen is dropped, since this verb saves that element
        // itself just below.
        for (const QString& line : import::text::describe(summary, true))
            if (line != import::text::kLastElementOnScreen) cli::out(line);
        bool saved = true;
        if (summary.elementOnScreen) {
            // Without a screen the last element is saved as its user would on seeing it.
            saved = importer.entry().save();
            // Messages raised by the save are those past the count the summary already printed, so
            // only the new ones are shown.
            for (size_t i = summary.said.size(); i < importer.said().size(); ++i)
                cli::err(QStringLiteral("último elemento: ") +
                         importer.said()[i].text.simplified());
            if (saved)
                cli::out(QStringLiteral("Último elemento grabado: ") + importer.key().elemento +
                         QStringLiteral(" ") + importer.key().numero);
        }
        return summary.readFile && summary.stoppedAt == 0 && saved ? cli::kOk : cli::kRefused;
    } catch (const store::Error& e) {
        cli::err(e.described());
        return cli::kRefused;
    }
}

const cli::Register
    reg(QStringLiteral("importar-texto"),
        QStringLiteral("importa a una cartilla el archivo plano de un programa de despiece"),
        importarTexto);

} // namespace
