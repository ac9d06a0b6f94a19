/*
 * Paints a mesh sketch at one scale that keeps its proportions. Margins are left on the left and
 * top for two rows of dimensions, on the right for the longitudinal label and below for the
 * transverse label and title. Transverse wires are drawn first, longitudinal wires over them, then
 * dimensions and labels, all between a save and a restore of the painter. The widget keeps the
 * latest sketch and repaints it through the same function, inset 8 pixels.
 */
#include "meshes/MeshDrawing.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace meshes {

namespace {

const QColor kLongWire(25, 60, 150);
const QColor kTransWire(160, 45, 30);
const QColor kDimension(70, 70, 70);

// One row of dimensions along an edge, `offset` pixels out from the sheet.
struct EdgeGeometry {
    QRectF sheet;
    // Pixels per unit of the sketch's sheet.
    double scale;
    double gap; // between rows of dimensions
};

// A short diagonal stroke, 6 pixels each way, marks a dimension's end.
void tick(QPainter& p, const QPointF& at) { p.drawLine(at + QPointF(-3, 3), at + QPointF(3, -3)); }

void horizontalDimension(QPainter& p, const EdgeGeometry& g, const SketchDimension& d,
                         const QFontMetricsF& fm) {
    const double y = g.sheet.top() - d.level * g.gap;
    const double x1 = g.sheet.left() + d.from * g.scale, x2 = g.sheet.left() + d.to * g.scale;
    p.setPen(QPen(QColor(170, 170, 170), 0.8));
    // Extension lines run from 2 pixels off the sheet to 3 pixels short of the dimension line.
    p.drawLine(QPointF(x1, g.sheet.top() - 2), QPointF(x1, y - 3));
    p.drawLine(QPointF(x2, g.sheet.top() - 2), QPointF(x2, y - 3));
    p.setPen(QPen(kDimension, 1));
    p.drawLine(QPointF(x1, y), QPointF(x2, y));
    tick(p, {x1, y});
    tick(p, {x2, y});
    const double w = fm.horizontalAdvance(d.text);
    double x = (x1 + x2 - w) / 2;
    // A text wider than a short overhang sits outside it.
    if (w + 4 > x2 - x1) {
        if (d.from == 0) x = x1 - w - 4;
        else x = x2 + 4;
    }
    p.drawText(QPointF(x, y - 3), d.text);
}

void verticalDimension(QPainter& p, const EdgeGeometry& g, const SketchDimension& d,
                       const QFontMetricsF& fm) {
    const double x = g.sheet.left() - d.level * g.gap;
    const double y1 = g.sheet.top() + d.from * g.scale, y2 = g.sheet.top() + d.to * g.scale;
    p.setPen(QPen(QColor(170, 170, 170), 0.8));
    p.drawLine(QPointF(g.sheet.left() - 2, y1), QPointF(x - 3, y1));
    p.drawLine(QPointF(g.sheet.left() - 2, y2), QPointF(x - 3, y2));
    p.setPen(QPen(kDimension, 1));
    p.drawLine(QPointF(x, y1), QPointF(x, y2));
    tick(p, {x, y1});
    tick(p, {x, y2});
    const double w = fm.horizontalAdvance(d.text);
    double along = (y1 + y2 + w) / 2; // the text runs upwards from here
    // The text is rotated upwards, so along is where it starts at the bottom. Centring puts it at
    // (y1 + y2 + w) / 2. A text too long to fit ends 4 pixels above y1 for a dimension from 0, and
    // otherwise starts w + 4 below y2.
    if (w + 4 > y2 - y1) along = d.from == 0 ? y1 - 4 : y2 + w + 4;
    p.save();
    p.translate(x - 3, along);
    p.rotate(-90);
    p.drawText(QPointF(0, 0), d.text);
    p.restore();
}

} // namespace

void paintSketch(QPainter& p, const QRectF& area, const MeshSketch& s, const QFont& font) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font);
    const QFontMetricsF fm(font, p.device());
    if (!s.drawn()) {
        p.setPen(kDimension);
        p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap,
                   QStringLiteral("Digite el largo y el ancho de la malla para verla aquí"));
        p.restore();
        return;
    }
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF fmBold(bold, p.device());
    // With a line height of 12, gap is 18, left is 48 and top is 42.
    const double gap = fm.height() * 1.5;
    const double left = 2 * gap + fm.height(), top = 2 * gap + fm.height() / 2;
    const double right = fm.horizontalAdvance(s.longLabel) + 12;
    const double bottom = fm.height() + fmBold.height() + 10;
    const double w = area.width() - left - right, h = area.height() - top - bottom;
    // An area too small for the sheet paints nothing.
    if (w <= 10 || h <= 10) {
        p.restore();
        return;
    }
    // The smaller ratio keeps proportions: a 600 by 200 sheet in 300 by 200 pixels gets scale 0.5.
    // The sheet is centred across the width and placed at the top.
    const double scale = std::min(w / s.sheet.width(), h / s.sheet.height());
    const QSizeF size(s.sheet.width() * scale, s.sheet.height() * scale);
    const QRectF sheet(QPointF(area.left() + left + (w - size.width()) / 2, area.top() + top),
                       size);
    const EdgeGeometry g{sheet, scale, gap};

    p.fillRect(sheet, QColor(245, 245, 240));
    p.setPen(QPen(QColor(190, 190, 190), 1, Qt::DashLine));
    p.drawRect(sheet);
    // Transverse wires under the longitudinal ones, as the line lays them.
    p.setPen(QPen(kTransWire, 1.6));
    for (double x : s.transWires)
        p.drawLine(QPointF(sheet.left() + x * scale, sheet.top()),
                   QPointF(sheet.left() + x * scale, sheet.bottom()));
    p.setPen(QPen(kLongWire, 2));
    for (double y : s.longWires)
        p.drawLine(QPointF(sheet.left(), sheet.top() + y * scale),
                   QPointF(sheet.right(), sheet.top() + y * scale));

    for (const SketchDimension& d : s.dimensions) {
        if (d.horizontal) horizontalDimension(p, g, d, fm);
        else verticalDimension(p, g, d, fm);
    }
    p.setPen(kLongWire);
    p.drawText(QPointF(sheet.right() + 6, sheet.center().y() + fm.ascent() / 2), s.longLabel);
    p.setPen(kTransWire);
    p.drawText(QRectF(sheet.left(), sheet.bottom() + 4, sheet.width(), fm.height()),
               Qt::AlignHCenter | Qt::AlignTop, s.transLabel);
    p.setPen(Qt::black);
    p.setFont(bold);
    // The title goes below the transverse label, across the whole area.
    p.drawText(QRectF(area.left(), sheet.bottom() + 6 + fm.height(), area.width(), fmBold.height()),
               Qt::AlignHCenter | Qt::AlignTop, s.title);
    p.restore();
}

MeshDrawing::MeshDrawing(QWidget* parent) : QWidget(parent) {
    setMinimumSize(320, 200);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void MeshDrawing::setSketch(MeshSketch sketch) {
    sketch_ = std::move(sketch);
    update();
}

void MeshDrawing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintSketch(p, QRectF(rect()).adjusted(8, 8, -8, -8), sketch_, font());
}

} // namespace meshes
