// "informe": a report of a list written to a PDF file, drawn exactly as the
// "Informes" window draws it. Painting needs fonts, which come with a
// windowing platform: this verb alone runs under a QGuiApplication on the
// offscreen platform (no display needed) and links the reports' windows
// library; every other verb stays on QtCore.

#include "cli/common.h"
#include "cli/verb.h"

#include "reports/DocumentPainter.h"
#include "reports/ReportData.h"
#include "reports/layouts.h"
#include "ui/Clock.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace {

// Maps the Spanish paper names, ignoring case and surrounding spaces, to Qt page sizes, with
// "oficio" as Legal; anything else yields no value so the caller can report it.
std::optional<QPageSize> paperNamed(const QString& name) {
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("carta")) return QPageSize(QPageSize::Letter);
    if (n == QLatin1String("a4")) return QPageSize(QPageSize::A4);
    if (n == QLatin1String("oficio")) return QPageSize(QPageSize::Legal);
    return std::nullopt;
}

// All options are checked before the database is opened, so a wrong command line costs nothing;
// the order of the checks decides which single message a bad line gets.
int informe(const QStringList& arguments) {
    QCommandLineParser parser;
    cli::addCommonOptions(parser,
                          QStringLiteral("Escribe un informe de una cartilla en un archivo PDF."));
    cli::addListOptions(parser);
    parser.addOption({QStringLiteral("informe"),
                      QStringLiteral("verificacion, resumen, distribucion, problemas o mallas."),
                      QStringLiteral("INFORME")});
    parser.addOption(
        {QStringLiteral("elemento"),
         QStringLiteral("Elemento a incluir, como NOMBRE:NUMERO; puede repetirse (todos si no se "
                        "indica)."),
         QStringLiteral("ELEMENTO")});
    parser.addOption(
        {QStringLiteral("problema"),
         QStringLiteral(
             "Con --informe problemas: 1 código, 2 fabricación, 3 transporte (todos si no "
             "se indica)."),
         QStringLiteral("N")});
    parser.addOption({QStringLiteral("pdf"), QStringLiteral("Archivo PDF a escribir."),
                      QStringLiteral("ARCHIVO")});
    parser.addOption({QStringLiteral("papel"), QStringLiteral("carta (por omisión), a4 u oficio."),
                      QStringLiteral("PAPEL"), QStringLiteral("carta")});
    if (!cli::parse(parser, arguments)) return cli::kUsage;

    const std::optional<reports::ReportKind> kind =
        reports::reportKindNamed(parser.value(QStringLiteral("informe")));
    if (!kind) {
        cli::err(QStringLiteral(
            "Indique --informe: verificacion, resumen, distribucion, problemas o mallas."));
        return cli::kUsage;
    }
    const QString pdf = parser.value(QStringLiteral("pdf"));
    if (pdf.isEmpty()) {
        cli::err(QStringLiteral("Indique el archivo con --pdf."));
        return cli::kUsage;
    }
    const std::optional<QPageSize> paper = paperNamed(parser.value(QStringLiteral("papel")));
    if (!paper) {
        cli::err(QStringLiteral("Papel desconocido: %1 (carta, a4 u oficio).")
                     .arg(parser.value(QStringLiteral("papel"))));
        return cli::kUsage;
    }
    // --problema only belongs to the problems report; with any other kind it is refused rather
    // than ignored.
    if (parser.isSet(QStringLiteral("problema")) && *kind != reports::ReportKind::Problemas) {
        cli::err(QStringLiteral("--problema va con --informe problemas."));
        return cli::kUsage;
    }
    reports::Selection selection;
    for (const QString& e : parser.values(QStringLiteral("elemento"))) {
        // The last colon splits name from number, so a name may hold colons: "V:1:3" gives name
        // "V:1" and number "3". No colon (index -1), a colon first, or a colon last is refused.
        const int colon = e.lastIndexOf(QLatin1Char(':'));
        if (colon <= 0 || colon == e.size() - 1) {
            cli::err(QStringLiteral("Elemento mal escrito: %1 (use NOMBRE:NUMERO).").arg(e));
            return cli::kUsage;
        }
        selection.elements.push_back({e.left(colon).trimmed(), e.mid(colon + 1).trimmed()});
    }

    auto db = cli::openWorking(cli::programFolder(parser));
    if (!db) return cli::kRefused;
    // A cartilla value equal to reports::kAllLists means every list of the project, so only the
    // project is resolved and the list key is whatever resolveProject returns.
    const bool everyList = parser.value(QStringLiteral("cartilla")).trimmed() == reports::kAllLists;
    const std::optional<cli::ListKeys> keys =
        everyList ? cli::resolveProject(*db, parser) : cli::resolveList(*db, parser);
    if (!keys) return cli::kRefused;
    selection.cliente = keys->cliente;
    selection.obra = keys->obra;
    selection.frente = keys->frente;
    selection.lista = keys->lista;
    try {
        // This runs inside the try, so a store error while refreshing shape codes is reported like
        // any other and no PDF is written.
        reports::refreshShapeCodes(*db);
        std::optional<reports::Problem> problem;
        if (*kind == reports::ReportKind::Problemas) {
            problem = reports::problemOf(parser.value(QStringLiteral("problema")));
            // The whole selection is checked for problems before gathering; the later empty check
            // catches a chosen --problema that leaves no elements.
            if (!reports::hasProblems(*db, selection)) {
                cli::err(reports::kNoProblems);
                return cli::kRefused;
            }
        }
        const reports::ReportData data =
            reports::gatherReport(*db, selection, ui::Clock().today(), problem);
        if (problem && data.elements.empty()) {
            cli::err(reports::kNoProblems);
            return cli::kRefused;
        }
        QString error;
        // The document is built from the gathered data and painted in portrait on the chosen
        // paper; on failure writePdf fills error, which is printed.
        if (!reports::writePdf(reports::buildDocument(*kind, data), pdf, *paper,
                               QPageLayout::Portrait, {}, &error)) {
            cli::err(error);
            return cli::kRefused;
        }
    } catch (const store::Error& e) {
        cli::err(e.described());
        return cli::kRefused;
    }
    // The absolute path is printed so that a relative --pdf still shows where the file went.
    cli::out(QStringLiteral("Informe escrito en %1").arg(QFileInfo(pdf).absoluteFilePath()));
    return cli::kOk;
}

// qputenv must come before QGuiApplication is constructed, because the platform is picked during
// construction and a later setting would have no effect.
std::unique_ptr<QCoreApplication> paintingApplication(int& argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

// The fourth argument makes main build this verb's application through paintingApplication instead
// of a plain QCoreApplication.
const cli::Register reg(QStringLiteral("informe"),
                        QStringLiteral("escribe un informe de una cartilla en PDF"), informe,
                        paintingApplication);

} // namespace
