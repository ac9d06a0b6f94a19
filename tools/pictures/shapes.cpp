// Shape pictures: each shape's bending diagram from its geometry file
// (catalog/pictures/<code>.txt), with the dimension letters on the legs.
//
// Geometry lines, in drawing units with y upwards:
//   bar x1 y1 x2 y2 ...        the bar as a polyline
//   dim x1 y1 x2 y2            a thin reference line (diameter, chord, rise)
//   len x y nx ny LETTER       a leg's letter at (x, y), pushed out along (nx, ny)
//   ang x y nx ny LETTER       an angle's letter, inside the bend
#include "tools/pictures/drawing.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace pictures {

namespace {

// Drawn at 1.5 times the editor's 154 x 134 slots, so that letters stay
// legible when the editor scales the picture down.
constexpr int kWidth = 231;
constexpr int kHeight = 201;
constexpr double kMargin = 30; // room for the letters around the bar
const QColor kBar(25, 25, 25);
const QColor kLetter(190, 0, 0);
const QColor kAngle(0, 70, 170);

struct Label {
    QPointF at, normal;
    QString text;
    bool angle = false;
};

struct Geometry {
    QList<QPolygonF> bars, dims;
    QList<Label> labels;
};

// Reads (Codigo, Imagen) pairs from Figuras.tsv.
QList<QPair<QString, QString>> shapes(const QDir& catalog, QString* error) {
    QList<QPair<QString, QString>> out;
    QFile f(catalog.filePath(QStringLiteral("Figuras.tsv")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("no se puede leer Figuras.tsv");
        return out;
    }
    QStringList header;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (header.isEmpty()) {
            header = fields;
            continue;
        }
        const int c = header.indexOf(QStringLiteral("Codigo"));
        const int i = header.indexOf(QStringLiteral("Imagen"));
        if (c >= 0 && i >= 0 && i < fields.size() && !fields[i].isEmpty())
            out.append({fields[c], fields[i]});
    }
    return out;
}

bool readGeometry(const QString& path, Geometry* g, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("no se puede leer ") + path;
        return false;
    }
    int lineNo = 0;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        ++lineNo;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString& kind = w.first();
        if (kind == u"bar" || kind == u"dim") {
            QPolygonF poly;
            for (int i = 1; i + 1 < w.size(); i += 2)
                poly << QPointF(w[i].toDouble(), -w[i + 1].toDouble());
            (kind == u"bar" ? g->bars : g->dims).append(poly);
        } else if ((kind == u"len" || kind == u"ang") && w.size() == 6) {
            g->labels.append({QPointF(w[1].toDouble(), -w[2].toDouble()),
                              QPointF(w[3].toDouble(), -w[4].toDouble()), w[5], kind == u"ang"});
        } else {
            *error = QStringLiteral("%1:%2: línea no reconocida").arg(path).arg(lineNo);
            return false;
        }
    }
    if (g->bars.isEmpty()) *error = path + QStringLiteral(": no hay barra");
    return error->isEmpty();
}

QImage drawShape(const Geometry& g, const QString& code) {
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QRectF box;
    for (const auto& poly : g.bars + g.dims) box |= poly.boundingRect();
    const QRectF area(kMargin, kMargin - 6, kWidth - 2 * kMargin, kHeight - 2 * kMargin - 6);
    const double scale = std::min(area.width() / std::max(box.width(), 1.0),
                                  area.height() / std::max(box.height(), 1.0));
    const QPointF offset = area.center() - box.center() * scale;
    const auto map = [&](const QPointF& pt) { return pt * scale + offset; };

    p.setPen(QPen(QColor(120, 120, 120), 1.2, Qt::DashLine));
    for (const auto& poly : g.dims) {
        QPolygonF q;
        for (const auto& pt : poly) q << map(pt);
        p.drawPolyline(q);
    }
    p.setPen(QPen(kBar, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const auto& poly : g.bars) {
        QPolygonF q;
        for (const auto& pt : poly) q << map(pt);
        p.drawPolyline(q);
    }

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(24);
    p.setFont(font);
    const QFontMetricsF fm(font);
    for (const auto& l : g.labels) {
        const QSizeF size(fm.horizontalAdvance(l.text), fm.height());
        // Push the letter off the bar by half its own size plus a gap.
        const double push = (l.angle ? 10 : 7) + 0.5 * std::hypot(size.width() * l.normal.x(),
                                                                  size.height() * l.normal.y());
        QPointF c = map(l.at) + l.normal * push;
        c.setX(std::clamp(c.x(), size.width() / 2 + 1, kWidth - size.width() / 2 - 1));
        c.setY(std::clamp(c.y(), size.height() / 2 + 1, kHeight - 22 - size.height() / 2));
        const QRectF r(c.x() - size.width() / 2, c.y() - size.height() / 2, size.width(),
                       size.height());
        p.setPen(l.angle ? kAngle : kLetter);
        p.drawText(r, Qt::AlignCenter, l.text);
    }

    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(15);
    p.setFont(small);
    p.setPen(Qt::darkGray);
    p.drawText(QRectF(0, kHeight - 22, kWidth - 6, 20), Qt::AlignRight | Qt::AlignVCenter, code);
    return img;
}

} // namespace

bool drawShapePictures(const QDir& catalog, const QDir& out, QString* error) {
    const auto list = shapes(catalog, error);
    if (!error->isEmpty()) return false;
    for (const auto& [code, image] : list) {
        Geometry g;
        if (!readGeometry(
                catalog.filePath(QStringLiteral("pictures/") + code + QStringLiteral(".txt")), &g,
                error))
            return false;
        const QString path = out.filePath(QStringLiteral("Catalogo/") + image);
        if (!drawShape(g, code).save(path, "JPG", 92)) {
            *error = QStringLiteral("no se pudo escribir ") + path;
            return false;
        }
    }
    return true;
}

} // namespace pictures
