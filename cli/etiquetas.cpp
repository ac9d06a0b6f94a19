// "etiquetas": the bundle tags of a list to a PDF file, drawn as the
// "Etiquetas" window draws them: on a label printer's roll (100 × 60 mm, one
// tag a page) or on A4 sheets of eight. Painting needs fonts: this verb runs
// under a QGuiApplication on the offscreen platform, as "informe" does.

#include "cli/common.h"
#include "cli/verb.h"

#include "reports/tags/TagPainter.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace {

// Checks the options, resolves the list, then hands the whole job to reports::writeTags and prints
// its outcome.
int etiquetas(const QStringList& arguments) {
    QCommandLineParser parser;
    cli::addCommonOptions(
        parser,
        QStringLiteral(
            "Escribe las etiquetas de los atados de una cartilla en un archivo PDF: una por "
            "posición y elemento, con su figura acotada y un código PDF417 con el registro BVBS "
            "de la posición."));
    cli::addListOptions(parser);
    parser.addOption(
        {QStringLiteral("elemento"),
         QStringLiteral("Un elemento, como NOMBRE/NUMERO; se puede repetir. Sin él, toda la "
                        "cartilla."),
         QStringLiteral("ELEMENTO")});
    parser.addOption({QStringLiteral("formato"),
                      QStringLiteral("rollo (por omisión: 100 x 60 mm, una por página) o a4 "
                                     "(hojas de 8)."),
                      QStringLiteral("FORMATO"), QStringLiteral("rollo")});
    parser.addOption({QStringLiteral("salida"), QStringLiteral("Archivo PDF que se escribe."),
                      QStringLiteral("ARCHIVO")});
    if (!cli::parse(parser, arguments)) return cli::kUsage;
    // The output file is required and checked before the database is opened.
    const QString path = parser.value(QStringLiteral("salida")).trimmed();
    if (path.isEmpty()) {
        cli::err(QStringLiteral("Indique el archivo con --salida."));
        return cli::kUsage;
    }
    // Compared after trimming and lowering case, so "A4" is accepted; without the option the
    // default "rollo" applies.
    const QString format = parser.value(QStringLiteral("formato")).trimmed().toLower();
    if (format != QLatin1String("rollo") && format != QLatin1String("a4")) {
        cli::err(QStringLiteral("Formato desconocido: %1 (rollo o a4).").arg(format));
        return cli::kUsage;
    }
    std::vector<exchange::ElementRef> elements;
    for (const QString& e : parser.values(QStringLiteral("elemento"))) {
        // The last slash splits the text, so a name may itself contain slashes: "M/1/3" gives name
        // "M/1" and number "3". slash <= 0 refuses both text with no slash and text with an empty
        // name, such as "/3".
        const qsizetype slash = e.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0) {
            cli::err(QStringLiteral("El elemento %1 debe escribirse como NOMBRE/NUMERO.").arg(e));
            return cli::kUsage;
        }
        elements.push_back({e.left(slash).trimmed(), e.mid(slash + 1).trimmed()});
    }
    auto db = cli::openWorking(cli::programFolder(parser));
    if (!db) return cli::kRefused;
    // Unlike "cortes", resolveList also requires the list to exist before any tag is drawn.
    const auto keys = cli::resolveList(*db, parser);
    if (!keys) return cli::kRefused;
    const exchange::ListKey key{keys->cliente, keys->obra, keys->frente, keys->lista};
    try {
        // With no --elemento the vector passed is empty.
        const reports::TagsOutcome outcome = reports::writeTags(
            path, format == QLatin1String("a4") ? reports::TagSheet::A4 : reports::TagSheet::Roll,
            *db, key, elements);
        // The message is built for both outcomes: a failure goes to standard error with kRefused,
        // a success to standard output with kOk.
        const QString message = reports::tagsMessage(outcome, QFileInfo(path).absoluteFilePath());
        if (!outcome.written) {
            cli::err(message);
            return cli::kRefused;
        }
        cli::out(message);
        return cli::kOk;
    } catch (const store::Error& e) {
        cli::err(e.described());
        return cli::kRefused;
    }
}

std::unique_ptr<QCoreApplication> paintingApplication(int& argc, char** argv) {
    // Set before the QGuiApplication is built, so the tags are painted with fonts but without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

// Registered with the painting factory, as "cortes" is.
const cli::Register
    reg(QStringLiteral("etiquetas"),
        QStringLiteral("escribe las etiquetas de los atados de una cartilla en PDF"), etiquetas,
        paintingApplication);

} // namespace
