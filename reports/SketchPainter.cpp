/*
 * Draws one bar's sketch inside a report cell. The constructor builds the three fonts and their
 * metrics once. paint asks sketchOf for a model. When the model has no drawing, paint writes the
 * name over the dimensions. Otherwise it reserves margins on the sides the labels face, lets
 * turnToFit orient the sketch, scales the polyline and reference lines uniformly and centres them,
 * then places each label near its point, searching for room that avoids the bar and earlier
 * labels. Labels are measured with the label metrics, so the painter's font must be the label
 * font, which begin sets and the no-drawing branch restores.
 */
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

// kCaptionMm is the height the grey caption takes above the values text. kLabelGapMm is the space
// between a label and its point, also added to each reserved margin.
constexpr double kCaptionMm = 2.6;
constexpr double kLabelGapMm = 0.8;

// The box starts inverted, with its minimums at the largest double and its maximums at the lowest,
// so the first add sets all four edges; with no points it stays inverted.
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
    // For each segment: a start vertex inside the rectangle counts at once. A segment whose
    // bounding box misses the rectangle is skipped. Otherwise, a bounded intersection with any of
    // the four edges counts.
    for (qsizetype i = 0; i + 1 < bar.size(); ++i) {
        if (rect.contains(bar[i])) return true;
        const QPointF& a = bar[i];
        const QPointF& b = bar[i + 1];
        if (std::max(a.x(), b.x()) < rect.left() || std::min(a.x(), b.x()) > rect.right() ||
            std::max(a.y(), b.y()) < rect.top() || std::min(a.y(), b.y()) > rect.bottom())
            continue;
        const QLineF segment(a, b);
        for (const QLineF& edge : edges)
            if (segment.intersects(edge, nullptr) == QLineF::BoundedIntersection) return true;
    }
    // The loop only tests start vertices, so the last point is checked here. This also covers a
    // one-point bar, for which the loop never runs.
    return !bar.isEmpty() && rect.contains(bar.back());
}

// Takes the font by value and returns the copy with the new size and weight.
QFont sized(QFont f, double points, bool bold = false) {
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace

// Captions are 6 pt, labels 6.5 pt bold and values 8 pt. Metrics measured on the target device
// give widths in that device's pixels, matching pxPerMm_.
SketchPainter::SketchPainter(double pxPerMm, const QFont& base, QPaintDevice* device)
    : pxPerMm_(pxPerMm), caption_(sized(base, 6)), label_(sized(base, 6.5, true)),
      text_(sized(base, 8)), captionMetrics_(caption_, device), labelMetrics_(label_, device) {}

void SketchPainter::begin(QPainter& p) const { p.setFont(label_); }

void SketchPainter::paint(QPainter& p, const QRectF& cell, const SketchSource& bar,
                          const QString& name) const {
    // The usable space is the cell less 1 mm on the left and right and 0.6 mm at the top and
    // bottom.
    const QRectF inner = cell.adjusted(px(1), px(0.6), -px(1), -px(0.6));
    const QRectF& area = inner;
    Sketch sketch = sketchOf(bar);
    // The caption is drawn grey at the top. The values are wrapped and centred vertically in the
    // space below the 2.6 mm caption. begin then sets the label font back, so the next sketch
    // finds it.
    if (!sketch.drawn()) {
        // No drawing: the shape's name over its values.
        p.setFont(caption_);
        p.setPen(QColor(90, 90, 90));
        p.drawText(QPointF(inner.left(), inner.top() + captionMetrics_.ascent()), name);
        p.setFont(text_);
        p.setPen(Qt::black);
        p.drawText(inner.adjusted(0, px(kCaptionMm), 0, 0),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, dimensionsText(bar));
        begin(p);
        return;
    }

    // The metrics are used without setting a font here; the painter's font must already be the
    // label font.
    const QFontMetricsF& metrics = labelMetrics_;
    std::vector<double> widths;
    widths.reserve(sketch.labels.size());
    for (const SketchText& t : sketch.labels) widths.push_back(metrics.horizontalAdvance(t.text));
    // Room for the letters on the sides where they go.
    auto room = [&] {
        double left = 0, top = 0, right = 0, bottom = 0;
        const double high = metrics.height() + px(kLabelGapMm);
        for (size_t i = 0; i < sketch.labels.size(); ++i) {
            const QPointF n = sketch.labels[i].normal;
            const double wide = std::min(widths[i] + px(kLabelGapMm), area.width() * 0.3);
            if (n.x() < -0.3) left = std::max(left, wide);
            if (n.x() > 0.3) right = std::max(right, wide);
            if (n.y() > 0.3) top = std::max(top, high);
            if (n.y() < -0.3) bottom = std::max(bottom, high);
        }
        return area.adjusted(left, top, -right, -bottom);
    };
    // The margins are computed again after turnToFit, because turning the sketch changes which
    // sides its labels face.
    QRectF draw = room();
    turnToFit(sketch, draw.width(), draw.height());
    draw = room();

    // The box spans the reference lines as well as the bar, so that both fit in the drawing space.
    Box box;
    for (const QPointF& pt : sketch.polyline) box.add(pt);
    for (const SketchLine& r : sketch.references) {
        box.add(r.from);
        box.add(r.to);
    }
    const double w = box.maxX - box.minX, h = box.maxY - box.minY;
    // One scale keeps the proportions. A space of 40×20 px and a box of 100×10 gives min(0.4, 2) =
    // 0.4. A span under 1e-9 is ignored, so a straight horizontal bar scales by width alone. If
    // both spans are degenerate, nothing is drawn, before any save.
    double scale = std::numeric_limits<double>::max();
    if (w > 1e-9) scale = std::min(scale, draw.width() / w);
    if (h > 1e-9) scale = std::min(scale, draw.height() / h);
    if (scale == std::numeric_limits<double>::max()) return;
    // The leftover space is split evenly. In the example, the width 40 − 100·0.4 leaves 0, so x0
    // is the left edge; the height 20 − 4 leaves 16, so y0 is top + 8.
    const double x0 = draw.left() + (draw.width() - w * scale) / 2;
    const double y0 = draw.top() + (draw.height() - h * scale) / 2;
    // Flips y, since the model's y grows upward and the page's y grows downward.
    auto map = [&](const QPointF& pt) {
        return QPointF(x0 + (pt.x() - box.minX) * scale, y0 + (box.maxY - pt.y()) * scale);
    };

    // save and restore keep the pens set here from leaking into the rest of the report.
    p.save();
    QPen references(QColor(110, 110, 110), px(0.15), Qt::DashLine);
    p.setPen(references);
    for (const SketchLine& r : sketch.references) p.drawLine(map(r.from), map(r.to));
    // Points closer than a fifth of a millimetre add nothing on paper.
    QPolygonF bend;
    bend.reserve(qsizetype(sketch.polyline.size()));
    const double fine = px(0.2);
    // The first point is always kept, because bend is still empty. The last point is always kept,
    // so the bar ends exactly where the model ends.
    for (size_t i = 0; i < sketch.polyline.size(); ++i) {
        const QPointF pt = map(sketch.polyline[i]);
        const bool last = i + 1 == sketch.polyline.size();
        if (!bend.isEmpty() && !last && QLineF(bend.back(), pt).length() < fine) continue;
        bend << pt;
    }
    p.setPen(QPen(Qt::black, px(0.4), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(bend);

    // Rectangles of the labels already drawn in this sketch, including any left overlapping.
    std::vector<QRectF> placed;
    // Clear of the other letters, and of the bar when `ofBar`.
    auto clear = [&](const QRectF& r, bool ofBar) {
        return !(ofBar && crosses(r, bend)) &&
               std::none_of(placed.begin(), placed.end(),
                            [&](const QRectF& o) { return o.intersects(r); });
    };
    // Clamps the label horizontally within the inner cell and vertically between the area's top
    // and the inner bottom. The std::max keeps the clamp bounds ordered, so a label larger than
    // the space is pinned to the left or top edge.
    auto keepIn = [&](QRectF r) {
        r.moveLeft(
            std::clamp(r.left(), inner.left(), std::max(inner.left(), inner.right() - r.width())));
        r.moveTop(
            std::clamp(r.top(), area.top(), std::max(area.top(), inner.bottom() - r.height())));
        return r;
    };
    for (size_t i = 0; i < sketch.labels.size(); ++i) {
        const SketchText& t = sketch.labels[i];
        // The normal's y is negated to turn it into page coordinates.
        const QPointF side(t.normal.x(), -t.normal.y());
        const QSizeF size(widths[i], metrics.height());
        // The text sits beside its point, on the side the model says...
        const QPointF centre = map(t.at) + side * px(kLabelGapMm) +
                               QPointF(side.x() * size.width() / 2, side.y() * size.height() / 2);
        // The centre is pushed out by half the label's size along the side, so the label's near
        // edge stays the gap away from its point. For side (1, 0) and a width of 10 px, the centre
        // lies gap + 5 px to the right.
        const QRectF first =
            keepIn(QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size));
        // ...moved further out, along the bar or to the other side while it
        // would sit on the bar or on another letter; where there is no such
        // room, over the bar rather than over another letter.
        QRectF rect = first;
        // along is side turned a quarter turn, so it runs parallel to the bar near the point.
        const QPointF along(-side.y(), side.x());
        bool found = false;
        // The first pass wants the spot clear of the bar and of other labels; the second pass only
        // of other labels. Each step n tries 0.5n mm outward, then ±0.6n mm along, then 0.5n mm
        // inward, up to 6 mm out at n = 12. If neither pass finds a spot, the label stays at its
        // first position.
        for (bool ofBar : {true, false}) {
            found = clear(first, ofBar);
            for (int step = 1; step <= 12 && !found; ++step) {
                for (const QPointF& shift : {side * (0.5 * step), along * (0.6 * step),
                                             along * (-0.6 * step), side * (-0.5 * step)}) {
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
        // Labels marked as angles are drawn in blue; the others in black.
        p.setPen(t.angle ? QColor(20, 60, 140) : Qt::black);
        // drawText takes a baseline, so the text is placed at the rectangle's top plus the ascent.
        p.drawText(QPointF(rect.left(), rect.top() + metrics.ascent()), t.text);
    }
    p.restore();
}

} // namespace reports
