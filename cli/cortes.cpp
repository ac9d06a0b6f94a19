// "cortes": the cutting plan of one or several lists of a sector, printed
// or written as JSON, CSV, Excel or PDF. The PDF is painted, so this verb
// runs under a QGuiApplication on the offscreen platform, as "informe" does.

#include "cli/common.h"
#include "cli/verb.h"

#include "cutting/PlanPainter.h"
#include "cutting/listpieces.h"
#include "cutting/planner.h"
#include "cutting/planoutput.h"
#include "ui/Clock.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <cmath>
#include <cstdio>

namespace {

// Latin-1 is enough for these ASCII option names.
QString option(const char* name) { return QString::fromLatin1(name); }

int cortes(const QStringList& arguments) {
    QCommandLineParser parser;
    cli::addCommonOptions(
        parser,
        QStringLiteral("Plan de corte de las barras de una o varias cartillas: los "
                       "patrones de corte sobre las barras de stock con el menor "
                       "desperdicio, medido contra la cota inferior. Para varias cartillas del "
                       "sector, repita --cartilla."));
    cli::addListOptions(parser);
    parser.addOption({option("stock"),
                      QStringLiteral("Longitudes de stock en metros, como 6,9,12; un límite de "
                                     "barras tras dos puntos, como 12:40 (por omisión, las del "
                                     "catálogo)."),
                      QStringLiteral("LISTA")});
    parser.addOption({option("kerf"), QStringLiteral("Ancho del corte de la sierra, en mm."),
                      QStringLiteral("MM")});
    parser.addOption({option("retazo-minimo"),
                      QStringLiteral("Sobrante que se guarda como retazo desde esta longitud, en "
                                     "metros."),
                      QStringLiteral("METROS")});
    parser.addOption({option("json"), QStringLiteral("Escribe el plan en JSON en la salida.")});
    parser.addOption(
        {option("pdf"), QStringLiteral("Archivo PDF a escribir."), QStringLiteral("ARCHIVO")});
    parser.addOption(
        {option("csv"), QStringLiteral("Archivo CSV a escribir."), QStringLiteral("ARCHIVO")});
    parser.addOption(
        {option("xlsx"), QStringLiteral("Libro de Excel a escribir."), QStringLiteral("ARCHIVO")});
    if (!cli::parse(parser, arguments)) return cli::kUsage;

    const store::ProgramFolder folder = cli::programFolder(parser);
    cutting::CutSettings settings = cutting::readCutSettings(folder);
    // Values on the command line override the settings read from the program folder; toInt rejects
    // fractions, so "2.5" is refused.
    if (parser.isSet(option("kerf"))) {
        bool ok = false;
        const int kerf = parser.value(option("kerf")).toInt(&ok);
        if (!ok || kerf < 0 || kerf > 100) {
            cli::err(QStringLiteral("--kerf va en milímetros, de 0 a 100."));
            return cli::kUsage;
        }
        settings.kerf = kerf;
    }
    if (parser.isSet(option("retazo-minimo"))) {
        bool ok = false;
        const double metres = parser.value(option("retazo-minimo")).toDouble(&ok);
        if (!ok || metres < 0 || metres > 30) {
            cli::err(QStringLiteral("--retazo-minimo va en metros, de 0 a 30."));
            return cli::kUsage;
        }
        // Stored as whole millimetres: 0.75 m becomes 750.
        settings.minOffcut = int(std::lround(metres * 1000));
    }
    // Stays empty unless --stock is given; the request then keeps the stock lengths that
    // listRequest put in it.
    std::optional<std::vector<cutting::StockLength>> stock;
    if (parser.isSet(option("stock"))) {
        QString why;
        // On a bad list the result is empty and why holds the message to print.
        stock = cutting::parseStockLengths(parser.value(option("stock")), &why);
        if (!stock) {
            cli::err(why);
            return cli::kUsage;
        }
    }

    // Every option is checked before the database is opened, so usage errors return kUsage without
    // touching it.
    auto db = cli::openWorking(folder);
    if (!db) return cli::kRefused;
    const std::optional<cli::ListKeys> project = cli::resolveProject(*db, parser);
    if (!project) return cli::kRefused;
    std::vector<exchange::ListKey> lists;
    cutting::CuttingPlan plan;
    cutting::CutRequest request;
    try {
        // Each --cartilla shares the resolved client, project and sector and changes only the list
        // name; the first list that does not exist stops the verb.
        for (const QString& name : parser.values(option("cartilla"))) {
            cli::ListKeys keys = *project;
            keys.lista = name.trimmed();
            if (!cli::listExists(*db, keys)) {
                cli::err(QStringLiteral("No existe la cartilla %1 en el sector %2.")
                             .arg(keys.lista, keys.frente));
                return cli::kRefused;
            }
            lists.push_back({keys.cliente, keys.obra, keys.frente, keys.lista});
        }
        request = cutting::listRequest(*db, lists, settings);
        // --stock replaces only the common stock lengths of the request.
        if (stock) request.stock.common = *stock;
        if (request.pieces.empty()) {
            cli::err(QStringLiteral("Las cartillas no tienen barras que cortar."));
            return cli::kRefused;
        }
        plan = cutting::planCuts(request);
        // The heading is set after planning, so it is part of every output below.
        plan.heading = cutting::listHeading(*db, lists);
    } catch (const store::Error& e) {
        cli::err(e.described());
        return cli::kRefused;
    }
    if (!plan.ok()) {
        cli::err(QStringLiteral("No se puede hacer el plan de corte:"));
        // Each reason the planner refused is printed on its own indented line.
        for (const QString& r : plan.refused) cli::err(QStringLiteral("  ") + r);
        return cli::kRefused;
    }
    // An option that was not given counts as success; a writer returns an error text, empty on
    // success. The confirmation goes to standard error so standard output carries only the plan,
    // which keeps the JSON parseable.
    auto write = [&](const char* name, const std::function<QString(const QString&)>& writer) {
        if (!parser.isSet(option(name))) return true;
        const QString path = parser.value(option(name));
        const QString error = writer(path);
        if (!error.isEmpty()) {
            cli::err(error);
            return false;
        }
        cli::err(
            QStringLiteral("Plan de corte escrito en %1").arg(QFileInfo(path).absoluteFilePath()));
        return true;
    };
    // One date is taken for the PDF.
    const QDate today = ui::Clock().today();
    const bool written =
        write("pdf", [&](const QString& p) { return cutting::writePlanPdf(plan, p, today); }) &
        write("csv", [&](const QString& p) { return cutting::writePlanCsv(plan, p); }) &
        write("xlsx", [&](const QString& p) { return cutting::writePlanXlsx(plan, p); });
    // The plan is printed whether or not the files were written; a failed file only turns the exit
    // code into kRefused.
    if (parser.isSet(option("json"))) std::fputs(cutting::planJson(plan).constData(), stdout);
    else
        for (const QString& line : cutting::planText(plan)) cli::out(line);
    return written ? cli::kOk : cli::kRefused;
}

std::unique_ptr<QCoreApplication> paintingApplication(int& argc, char** argv) {
    // Set before the QGuiApplication is built, as the platform plugin is picked at construction;
    // offscreen lets the PDF be painted without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

// Registered with the painting factory, so the verb runs under a QGuiApplication instead of a
// plain core application.
const cli::Register reg(QStringLiteral("cortes"),
                        QStringLiteral("plan de corte de las barras de una o varias cartillas"),
                        cortes, paintingApplication);

} // namespace
