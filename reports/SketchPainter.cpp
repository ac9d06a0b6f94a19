#include "reports/SketchPainter.h"

#include "reports/sketches.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <limits>

namespace reports {

namespace {

constexpr double kCaptionMm = 2.6;
constexpr double kLabelGapMm = 0.8;

struct Box {
    double minX = std::numeric_limits<double>::max(), minY = minX;
    double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
    void add(const QPointF& p) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
};

// Whether the bar passes through the rectangle.
bool crosses(const QRectF& rect, const QPolygonF& bar) {
    const QLineF edges[] = {{rect.topLeft(), rect.topRight()},
                            {rect.topRight(), rect.bottomRight()},
                            {rect.bottomRight(), rect.bottomLeft()},
                            {rect.bottomLeft(), rect.topLeft()}};
    for (qsizetype i = 0; i + 1 < bar.size(); ++i) {
        if (rect.contains(bar[i])) return true;
        const QLineF segment(bar[i], bar[i + 1]);
        for (const QLineF& edge : edges)
            if (segment.intersects(edge, nullptr) == QLineF::BoundedIntersection) return true;
    }
    return !bar.isEmpty() && rect.contains(bar.back());
}

QFont sized(QFont f, double points, bool bold = false) {
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace

void SketchPainter::paint(QPainter& p, const QRectF& cell, const SketchSource& bar, const QString& caption) const {
    const QRectF inner = cell.adjusted(px(1), px(0.6), -px(1), -px(0.6));
    const QFont base = p.font();
    p.setFont(sized(base, 6));
    p.setPen(QColor(90, 90, 90));
    p.drawText(inner, Qt::AlignLeft | Qt::AlignTop, caption);
    const QRectF area = inner.adjusted(0, px(kCaptionMm), 0, 0);

    Sketch sketch = sketchOf(bar);
    if (!sketch.drawn()) {
        p.setFont(sized(base, 8));
        p.setPen(Qt::black);
        p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, dimensionsText(bar));
        return;
    }

    const QFont labelFont = sized(base, 6.5, true);
    const QFontMetricsF metrics(labelFont, p.device());
    double widest = 0;
    for (const SketchText& t : sketch.labels) widest = std::max(widest, metrics.horizontalAdvance(t.text));
    // Room for the letters around the bar.
    const double mx = std::min(widest + px(kLabelGapMm), area.width() * 0.3);
    const double my = metrics.height() + px(kLabelGapMm);
    const QRectF draw = area.adjusted(mx, my, -mx, -my);
    turnToFit(sketch, draw.width(), draw.height());

    Box box;
    for (const QPointF& pt : sketch.polyline) box.add(pt);
    for (const SketchLine& r : sketch.references) {
        box.add(r.from);
        box.add(r.to);
    }
    const double w = box.maxX - box.minX, h = box.maxY - box.minY;
    double scale = std::numeric_limits<double>::max();
    if (w > 1e-9) scale = std::min(scale, draw.width() / w);
    if (h > 1e-9) scale = std::min(scale, draw.height() / h);
    if (scale == std::numeric_limits<double>::max()) return;
    const double x0 = draw.left() + (draw.width() - w * scale) / 2;
    const double y0 = draw.top() + (draw.height() - h * scale) / 2;
    auto map = [&](const QPointF& pt) {
        return QPointF(x0 + (pt.x() - box.minX) * scale, y0 + (box.maxY - pt.y()) * scale);
    };

    p.save();
    QPen references(QColor(110, 110, 110), px(0.15), Qt::DashLine);
    p.setPen(references);
    for (const SketchLine& r : sketch.references) p.drawLine(map(r.from), map(r.to));
    QPolygonF bend;
    bend.reserve(qsizetype(sketch.polyline.size()));
    for (const QPointF& pt : sketch.polyline) bend << map(pt);
    p.setPen(QPen(Qt::black, px(0.4), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(bend);

    p.setFont(labelFont);
    std::vector<QRectF> placed;
    // Clear of the other letters, and of the bar when `ofBar`.
    auto clear = [&](const QRectF& r, bool ofBar) {
        return !(ofBar && crosses(r, bend)) &&
               std::none_of(placed.begin(), placed.end(), [&](const QRectF& o) { return o.intersects(r); });
    };
    auto keepIn = [&](QRectF r) {
        r.moveLeft(std::clamp(r.left(), inner.left(), std::max(inner.left(), inner.right() - r.width())));
        r.moveTop(std::clamp(r.top(), area.top(), std::max(area.top(), inner.bottom() - r.height())));
        return r;
    };
    for (const SketchText& t : sketch.labels) {
        const QPointF side(t.normal.x(), -t.normal.y());
        const QSizeF size(metrics.horizontalAdvance(t.text), metrics.height());
        // The text sits beside its point, on the side the model says...
        const QPointF centre = map(t.at) + side * px(kLabelGapMm) +
                               QPointF(side.x() * size.width() / 2, side.y() * size.height() / 2);
        const QRectF first = keepIn(QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size));
        // ...moved further out, along the bar or to the other side while it
        // would sit on the bar or on another letter; where there is no such
        // room, over the bar rather than over another letter.
        QRectF rect = first;
        const QPointF along(-side.y(), side.x());
        bool found = false;
        for (bool ofBar : {true, false}) {
            found = clear(first, ofBar);
            for (int step = 1; step <= 12 && !found; ++step) {
                for (const QPointF& shift : {side * (0.5 * step), along * (0.6 * step), along * (-0.6 * step),
                                             side * (-0.5 * step)}) {
                    const QRectF moved = keepIn(first.translated(shift * pxPerMm_));
                    if (clear(moved, ofBar)) {
                        rect = moved;
                        found = true;
                        break;
                    }
                }
            }
            if (found) break;
        }
        placed.push_back(rect);
        p.setPen(t.angle ? QColor(20, 60, 140) : Qt::black);
        p.drawText(rect, Qt::AlignCenter, t.text);
    }
    p.restore();
}

} // namespace reports
