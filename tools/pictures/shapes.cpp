#include "tools/pictures/drawing.h"

#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>

namespace pictures {

namespace {

// Reads (Codigo, Imagen) pairs from Figuras.tsv.
QList<QPair<QString, QString>> shapes(const QDir& catalog, QString* error) {
    QList<QPair<QString, QString>> out;
    QFile f(catalog.filePath(QStringLiteral("Figuras.tsv")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("no se puede leer Figuras.tsv");
        return out;
    }
    QStringList header;
    for (QString line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (header.isEmpty()) {
            header = fields;
            continue;
        }
        const int c = header.indexOf(QStringLiteral("Codigo"));
        const int i = header.indexOf(QStringLiteral("Imagen"));
        if (c >= 0 && i >= 0 && i < fields.size() && !fields[i].isEmpty()) out.append({fields[c], fields[i]});
    }
    return out;
}

} // namespace

bool drawShapePictures(const QDir& catalog, const QDir& out, QString* error) {
    const auto list = shapes(catalog, error);
    if (!error->isEmpty()) return false;
    for (const auto& [code, image] : list) {
        QImage img(240, 200, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(20, 20, 20), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(30, 110, 210, 110);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(22);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(180, 0, 0));
        p.drawText(QRect(0, 70, 240, 30), Qt::AlignCenter, QStringLiteral("A"));
        font.setPixelSize(14);
        font.setBold(false);
        p.setFont(font);
        p.setPen(Qt::darkGray);
        p.drawText(QRect(0, 170, 236, 26), Qt::AlignRight | Qt::AlignVCenter, code);
        p.end();
        const QString path = out.filePath(QStringLiteral("Catalogo/") + image);
        if (!img.save(path, "JPG", 92)) {
            *error = QStringLiteral("no se pudo escribir ") + path;
            return false;
        }
    }
    return true;
}

} // namespace pictures
