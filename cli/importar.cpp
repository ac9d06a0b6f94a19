// "importar": one exchange file, a folder of them, or another installation's
// database into the working database, with the program's own import engine.

#include "cli/common.h"
#include "cli/verb.h"

#include "import/Importar.h"
#include "store/schema.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

// Nobody answers at the order desk's command line: messages are printed and
// questions get their safe answer.
class PrintingPrompter : public ui::Prompter {
public:
    ui::Answer message(const QString& text, ui::Icon, ui::Buttons buttons,
                       const QString&) override {
        cli::err(text);
        return buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Cancel;
    }
    QString input(const QString&, const QString&, const QString&) override { return {}; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    int choose(const ui::Choice&) override { return -1; }
};

// The version mark sits at byte 60 of a database file: a working database
// is imported list by list, anything else as one exchange file.
bool looksLikeInstallation(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(64);
    return head.size() == 64 &&
           qFromBigEndian<qint32>(head.constData() + 60) == store::kWorkingVersion;
}

int importar(const QStringList& arguments) {
    QCommandLineParser parser;
    cli::addCommonOptions(
        parser, QStringLiteral("Importa listas de hierros: un archivo de envío, una carpeta de "
                               "archivos o la base de datos de otra instalación."));
    parser.addPositionalArgument(QStringLiteral("fuente"),
                                 QStringLiteral("Archivo, carpeta o base de datos."),
                                 QStringLiteral("ARCHIVO|CARPETA|BASE"));
    if (!cli::parse(parser, arguments)) return cli::kUsage;
    if (parser.positionalArguments().size() != 1) {
        cli::err(QStringLiteral("Indique un archivo, una carpeta o una base de datos."));
        return cli::kUsage;
    }
    const QString source = parser.positionalArguments().first();
    const store::ProgramFolder folder = cli::programFolder(parser);
    auto db = cli::openWorking(folder);
    if (!db) return cli::kRefused;

    PrintingPrompter prompter;
    import::NoProgress progress;
    import::Importar importar(*db, folder, prompter, progress);
    import::ImportReport report;
    if (QFileInfo(source).isDir()) report = importar.importFolder(source);
    else if (looksLikeInstallation(source)) report = importar.importDatabase(source);
    else report = importar.importFile(source);

    for (const auto& item : report.items) cli::out(import::describe(item));
    if (report.items.empty() && report.problem.isEmpty())
        cli::out(QStringLiteral("sin listas: %1").arg(source));
    if (!report.problem.isEmpty())
        cli::err(QStringLiteral("rechazada: %1: %2").arg(source, report.problem));
    return report.anythingRefused() ? cli::kRefused : cli::kOk;
}

const cli::Register reg(QStringLiteral("importar"),
                        QStringLiteral("importa listas de otra instalación"), importar);

} // namespace
