// "revisar": is the working database of a program folder sound and ours?

#include "cli/common.h"
#include "cli/verb.h"

namespace {

int revisar(const QStringList& arguments) {
    QCommandLineParser parser;
    cli::addCommonOptions(
        parser, QStringLiteral("Revisa la base de datos de trabajo de una carpeta del programa."));
    parser.addPositionalArgument(QStringLiteral("carpeta"), QStringLiteral("Carpeta del programa."),
                                 QStringLiteral("[CARPETA]"));
    if (!cli::parse(parser, arguments)) return cli::kUsage;
    // The folder may come as the old positional argument or as --carpeta.
    const QStringList positional = parser.positionalArguments();
    const store::ProgramFolder folder = positional.isEmpty()
                                            ? cli::programFolder(parser)
                                            : store::ProgramFolder(positional.first());
    auto db = cli::openWorking(folder);
    if (!db) return cli::kRefused;
    cli::out(QStringLiteral("ok"));
    return cli::kOk;
}

const cli::Register reg(QStringLiteral("revisar"),
                        QStringLiteral("revisa la base de datos de trabajo"), revisar);

} // namespace
