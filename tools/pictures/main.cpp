// Draws the program's pictures: the splash and background pictures, the
// logo, the entry-screen slides and one picture per shape of the catalogue.
#include "tools/pictures/drawing.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "uso: zafro-mkpictures CARPETA_CATALOGO CARPETA_PROGRAMA\n");
        return 2;
    }
    const QDir catalog(QString::fromLocal8Bit(argv[1]));
    const QDir out(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(out.filePath(QStringLiteral("Catalogo")));
    QDir().mkpath(out.filePath(QStringLiteral("Imagenes")));
    QString error;
    if (!pictures::drawBrandPictures(out, &error) ||
        !pictures::drawShapePictures(catalog, out, &error)) {
        std::fprintf(stderr, "zafro-mkpictures: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
