// zafro-mesa-muestras CARPETA CANTIDAD [FILAS_MIN FILAS_MAX [REVISION]]
// Writes CANTIDAD made-up exchange files into CARPETA for trying the order
// desk (its fault run and its benchmark): list n of the set, with a number
// of bar rows between FILAS_MIN and FILAS_MAX (50 to 500 by default) drawn
// from n, as revision REVISION (0: as first sent).

#include "desk/samples.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3) {
        std::fputs("uso: zafro-mesa-muestras CARPETA CANTIDAD [FILAS_MIN FILAS_MAX [REVISION]]\n",
                   stderr);
        return 2;
    }
    const QString folder = a[1];
    const int count = a[2].toInt();
    const int low = a.size() > 3 ? a[3].toInt() : 50;
    const int high = a.size() > 4 ? a[4].toInt() : 500;
    const int variant = a.size() > 5 ? a[5].toInt() : 0;
    if (count < 1 || low < 1 || high < low || variant < 0 || !QDir().mkpath(folder)) {
        std::fputs("argumentos no válidos\n", stderr);
        return 2;
    }
    // The templates come with the build's program folder.
    const store::ProgramFolder program(QStringLiteral(ZAFRO_PROGRAM_DIR));
    long long rows = 0;
    try {
        for (int n = 0; n < count; ++n) {
            // Sizes spread evenly over the range, the same for a given n.
            desk::SampleList s = desk::sampleNumber(n, low + (n * 7919) % (high - low + 1));
            s.variant = variant;
            rows += s.rows;
            desk::writeSample(
                program,
                QDir(folder).filePath(
                    QStringLiteral("envio-%1-%2").arg(n, 5, 10, QLatin1Char('0')).arg(variant)),
                s);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("%d archivos, %lld filas de barras\n", count, rows);
    return 0;
}
