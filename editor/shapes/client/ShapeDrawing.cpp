/*
 * paintShape fits a BendingShape's polyline and reference lines into a rectangle at one uniform
 * scale and centres them. It draws the dashed references first, then the bar, then each label
 * pushed to one side of its point. shapePixmap paints it on a white pixmap, and the ShapeDrawing
 * widget paints it on each repaint after setShape stores a new shape.
 */
#include "editor/shapes/client/ShapeDrawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace editor {

void paintShape(QPainter& p, const QRectF& area, const BendingShape& shape) {
    // Fewer than two points make no line, so nothing is drawn, not even the labels.
    if (shape.polyline.size() < 2) return;
    QPolygonF points;
    for (const QPointF& pt : shape.polyline) points << pt;
    QRectF box = points.boundingRect();
    // The references widen the box, so dashed guides outside the bar also stay inside the area.
    for (const SketchLine& r : shape.references) box |= QRectF(r.from, r.to).normalized();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setBold(true);
    p.setFont(font);
    const QFontMetricsF metrics(font);
    // Room for a letter on every side.
    const double margin = metrics.height() * 1.2;
    const QRectF inner = area.adjusted(margin, margin, -margin, -margin);
    // The smaller of the two ratios keeps the proportions, and the 1e-9 floor avoids a division by
    // zero for a straight bar whose box has no height. Example: a box 100 by 0 in an inner area
    // 200 by 150 gives scale min(2, 1.5e11) = 2.
    const double scale = std::min(inner.width() / std::max(box.width(), 1e-9),
                                  inner.height() / std::max(box.height(), 1e-9));
    // Places the scaled box so that its centre meets the centre of the inner area.
    const QPointF origin(inner.center().x() - box.width() * scale / 2,
                         inner.center().y() - box.height() * scale / 2);
    auto map = [&](const QPointF& pt) {
        // Y is flipped because the shape's y grows upward and the screen's grows downward.
        // box.bottom(), the largest y of the shape, therefore maps to the top.
        return origin + QPointF((pt.x() - box.left()) * scale, (box.bottom() - pt.y()) * scale);
    };
    p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashLine));
    for (const SketchLine& r : shape.references) p.drawLine(map(r.from), map(r.to));
    QPolygonF bar;
    for (const QPointF& pt : points) bar << map(pt);
    p.setPen(QPen(Qt::black, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(bar);
    for (const SketchLabel& l : shape.labels) {
        // The label's normal is flipped in y as well. The text's centre is then pushed out by 4
        // plus half the larger side of the text, so the text clears the bar whichever way it
        // points.
        const QPointF side(l.normal.x(), -l.normal.y());
        const QSizeF size(metrics.horizontalAdvance(l.text), metrics.height());
        const QPointF centre = map(l.at) + side * (4 + std::max(size.width(), size.height()) / 2);
        // Angle labels are drawn in blue and length letters in red.
        p.setPen(l.angle ? QColor(20, 60, 140) : QColor(160, 20, 20));
        p.drawText(QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size),
                   Qt::AlignCenter, l.text);
    }
    p.restore();
}

QPixmap shapePixmap(const BendingShape& shape, const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    paintShape(p, QRectF(QPointF(0, 0), QSizeF(size)), shape);
    return pixmap;
}

ShapeDrawing::ShapeDrawing(QWidget* parent) : QWidget(parent) {
    setMinimumSize(220, 200);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void ShapeDrawing::setShape(const BendingShape& shape) {
    shape_ = shape;
    update();
}

void ShapeDrawing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintShape(p, QRectF(rect()), shape_);
}

} // namespace editor
