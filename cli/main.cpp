// Headless companion of the program: checks a program folder's working
// database without opening a window.
#include "store/bootstrap.h"
#include "store/files.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || args[1] != QLatin1String("revisar")) {
        std::fprintf(stderr, "uso: zafro-cli revisar CARPETA_PROGRAMA\n");
        return 2;
    }
    const store::ProgramFolder folder(args[2]);
    try {
        auto db = store::Database::open(folder.file(store::kWorkingFile));
        const QString problem = store::checkOurs(*db, store::kWorkingVersion);
        std::printf("%s\n", problem.isEmpty() ? "ok" : qPrintable(problem));
        return problem.isEmpty() ? 0 : 1;
    } catch (const store::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}
