/*
 * Paints the explanatory figures: a beam section with its stirrup, bars, dimensions and covers,
 * and four hook sketches selected by HookKind. Each paintEvent maps a fixed logical canvas onto
 * the widget with fit, then draws in logical units using shared helpers for bars, dimension
 * arrows, labels and dashed bend circles. hookPath builds the bent bar path that all hook sketches
 * share.
 */
#include "aids/Drawings.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace aids {

namespace {

const QColor kInk(40, 40, 40);
const QColor kBar(150, 150, 160);
const QColor kConcrete(222, 222, 215);
const QColor kDimension(30, 60, 150);
constexpr double kBarWidth = 8;

// Maps a logical drawing of the given size into the widget, centred.
void fit(QPainter& p, const QWidget& w, QSizeF logical) {
    // Taking the smaller ratio keeps the aspect ratio: a 340×190 widget with a 170×190 canvas
    // gives s = 1, shifted 85 right and 0 down.
    const double s = std::min(w.width() / logical.width(), w.height() / logical.height());
    p.translate((w.width() - logical.width() * s) / 2, (w.height() - logical.height() * s) / 2);
    p.scale(s, s);
}

// A bar drawn as an outlined thick line.
void drawBar(QPainter& p, const QPainterPath& path, double width = kBarWidth) {
    p.setBrush(Qt::NoBrush);
    // Drawn in two passes: a dark pen at full width, then a lighter pen 2 units narrower, leaving
    // a 1-unit outline on each side. Flat caps keep the bar ends square.
    p.setPen(QPen(kInk, width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(kBar, width - 2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(path);
}

void arrowHead(QPainter& p, QPointF tip, QPointF from) {
    const QPointF d = tip - from;
    const double len = std::hypot(d.x(), d.y());
    // A zero-length line has no direction, and dividing by len would fail.
    if (len == 0) return;
    const QPointF u = d / len, n(-u.y(), u.x());
    // The head is a triangle 5 units long and 4.4 wide, set back from the tip along the line.
    const QPointF head[3] = {tip, tip - u * 5 + n * 2.2, tip - u * 5 - n * 2.2};
    p.setBrush(kDimension);
    p.drawPolygon(head, 3);
}

// A dimension line with an arrow at both ends.
void dimension(QPainter& p, QPointF a, QPointF b) {
    p.setPen(QPen(kDimension, 0.8));
    p.drawLine(a, b);
    arrowHead(p, a, b);
    arrowHead(p, b, a);
}

// A short arrow pointing at `tip` from `from`.
void pointer(QPainter& p, QPointF from, QPointF tip) {
    p.setPen(QPen(kDimension, 0.8));
    p.drawLine(from, tip);
    arrowHead(p, tip, from);
}

void label(QPainter& p, QPointF centre, const QString& text, double pointSize = 7) {
    QFont f = p.font();
    // Sets the painter's font and pen, so later drawing calls inherit them.
    f.setPointSizeF(pointSize);
    p.setFont(f);
    p.setPen(kInk);
    // Callers pass a centre point: the text is centred in a 120×16 box around it.
    const QRectF box(centre.x() - 60, centre.y() - 8, 120, 16);
    p.drawText(box, Qt::AlignCenter, text);
}

// "r" with its index written low.
void coverLabel(QPainter& p, QPointF centre, int index) {
    label(p, centre - QPointF(2, 1), QStringLiteral("r"), 7);
    // The index is drawn smaller and shifted right and down, so it reads as a subscript.
    label(p, centre + QPointF(2.5, 2), QString::number(index), 5);
}

void dashedCircle(QPainter& p, QPointF centre, double radius) {
    p.setPen(QPen(kDimension, 0.6, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
}

// Arrows from both sides of a bar at `at` along direction `across`, with "db".
void barDiameter(QPainter& p, QPointF at, QPointF across, QPointF textAt) {
    const double h = kBarWidth / 2;
    // Each arrow is 9 units long and stops at the bar's edge, half of kBarWidth from its axis.
    pointer(p, at - across * (h + 9), at - across * h);
    pointer(p, at + across * (h + 9), at + across * h);
    label(p, textAt, QStringLiteral("db"));
}

// Straight part along y0 from x0 to the bend at xb, bending down around a
// centre line radius r, through `sweep` degrees.
QPainterPath hookPath(double x0, double y0, double xb, double r, double sweep, double tail) {
    QPainterPath path({x0, y0});
    path.lineTo(xb, y0);
    // The circle's top touches y0 at xb, so its centre is (xb, y0 + r). Start angle 90 is the top,
    // and a negative sweep runs clockwise on screen.
    const QRectF circle(xb - r, y0, 2 * r, 2 * r);
    path.arcTo(circle, 90, -sweep);
    const double a = (90 - sweep) * M_PI / 180;
    // Clockwise travel: the tangent at angle a points along (sin a, cos a) on screen.
    const QPointF dir(std::sin(a), std::cos(a));
    path.lineTo(path.currentPosition() + dir * tail);
    return path;
}

void drawNinety(QPainter& p, double r, double tail) {
    const double x0 = 15, y0 = 48, xb = 140;
    drawBar(p, hookPath(x0, y0, xb, r, 90, tail));
    // The outer edge of the bend is the centre line plus half a bar. end is the bottom of the
    // vertical tail, y0 + r + tail.
    const double outer = xb + r + kBarWidth / 2, end = y0 + r + tail;
    dimension(p, {x0, 24}, {outer, 24});
    label(p, {(x0 + outer) / 2, 15}, QStringLiteral("Longitud Plano"));
    dimension(p, {outer + 22, y0 - kBarWidth / 2}, {outer + 22, end});
    label(p, {outer + 32, (y0 + end) / 2}, QStringLiteral("A"));
    // D marks the inside diameter of the bend, so the circle uses the centre-line radius minus
    // half a bar.
    const double inner = r - kBarWidth / 2;
    dashedCircle(p, {xb, y0 + r}, inner);
    dimension(p, {xb - inner, y0 + r}, {xb + inner, y0 + r});
    label(p, {xb - inner - 9, y0 + r}, QStringLiteral("D"));
    // For Main90, with r = 20 and tail 62, the diameter arrows sit at x = 160, y = 118.
    barDiameter(p, {xb + r, end - 12}, {1, 0}, {xb + r - 24, end - 12});
}

void drawOneEighty(QPainter& p) {
    const double x0 = 15, y0 = 42, xb = 140, r = 22, tail = 45;
    drawBar(p, hookPath(x0, y0, xb, r, 180, tail));
    // After the 180° bend the bar runs back left along y0 + 2r, so the tail ends at x = xb − tail
    // on that line.
    const double outer = xb + r + kBarWidth / 2, back = xb - tail, low = y0 + 2 * r;
    dimension(p, {x0, 18}, {outer, 18});
    label(p, {(x0 + outer) / 2, 9}, QStringLiteral("Longitud Plano"));
    const double inner = r - kBarWidth / 2;
    dashedCircle(p, {xb, y0 + r}, inner);
    dimension(p, {xb, y0 + r - inner}, {xb, y0 + r + inner});
    label(p, {xb + 8, y0 + r}, QStringLiteral("D"));
    label(p, {outer + 24, y0 + r}, QStringLiteral("Gancho"));
    dimension(p, {back, low + 13}, {xb, low + 13});
    label(p, {(back + xb) / 2, low + 22}, QStringLiteral("4db"));
    label(p, {(back + xb) / 2, low + 32}, QStringLiteral("65mm (min)"));
    dimension(p, {back, low + 44}, {outer, low + 44});
    label(p, {back - 10, low + 44}, QStringLiteral("A"));
    barDiameter(p, {45, y0}, {0, 1}, {58, y0 - 12});
}

void drawOneThirtyFive(QPainter& p) {
    const double x0 = 15, y0 = 48, xb = 125, r = 16, tail = 50;
    const QPainterPath path = hookPath(x0, y0, xb, r, 135, tail);
    drawBar(p, path);
    const QPointF end = path.currentPosition();
    const double outer = xb + r + kBarWidth / 2;
    dimension(p, {x0, 24}, {outer, 24});
    label(p, {(x0 + outer) / 2, 15}, QStringLiteral("Longitud Plano"));
    // The vertical dimension runs from the bar's top edge to just below the sloped tail's end.
    dimension(p, {outer + 22, y0 - kBarWidth / 2}, {outer + 22, end.y() + 3});
    label(p, {outer + 32, (y0 + end.y()) / 2}, QStringLiteral("A"));
    const double inner = r - kBarWidth / 2;
    dashedCircle(p, {xb, y0 + r}, inner);
    dimension(p, {xb - inner, y0 + r}, {xb + inner, y0 + r});
    label(p, {xb - inner - 9, y0 + r}, QStringLiteral("D"));
    label(p, {end.x() - 30, end.y() - 16}, QStringLiteral("Gancho"));
    barDiameter(p, {45, y0}, {0, 1}, {58, y0 - 12});
}

} // namespace

StirrupDrawing::StirrupDrawing(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DibujoEstribo"));
    setMinimumSize(120, 135);
}

void StirrupDrawing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    fit(p, *this, {170, 190});

    const QRectF beam(30, 18, 110, 140);
    p.setPen(QPen(kInk, 1));
    p.setBrush(kConcrete);
    p.drawRect(beam);

    const double cover = 14;
    // Insetting by a cover of 14 on each side shrinks the 110×140 beam to an 82×112 stirrup.
    const QRectF stirrup = beam.adjusted(cover, cover, -cover, -cover);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 4));
    p.drawRoundedRect(stirrup, 5, 5);
    // The 135º hooks closing the stirrup at the top left corner.
    const QPointF corner = stirrup.topLeft();
    // Roughly a unit vector at 45° pointing down and right, so both 18-unit hook lines run inward
    // from the top-left corner.
    const QPointF inward(0.707, 0.707);
    p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(corner + QPointF(7, 0), corner + QPointF(7, 0) + inward * 18);
    p.drawLine(corner + QPointF(0, 7), corner + QPointF(0, 7) + inward * 18);
    p.setPen(QPen(kInk, 1));
    p.setBrush(kBar);
    // The four corner bars sit 6 units inside the stirrup, each with radius 4.
    const QRectF bars = stirrup.adjusted(6, 6, -6, -6);
    for (const QPointF& c :
         {bars.topLeft(), bars.topRight(), bars.bottomLeft(), bars.bottomRight()})
        p.drawEllipse(c, 4, 4);

    dimension(p, {beam.left(), beam.bottom() + 14}, {beam.right(), beam.bottom() + 14});
    label(p, {beam.center().x(), beam.bottom() + 24}, QStringLiteral("b"), 8);
    dimension(p, {beam.left() - 14, beam.top()}, {beam.left() - 14, beam.bottom()});
    label(p, {beam.left() - 23, beam.center().y()}, QStringLiteral("h"), 8);

    // Each cover label is centred halfway across its cover strip.
    const double mid = cover / 2;
    coverLabel(p, {beam.left() + mid, beam.center().y()}, 1);
    coverLabel(p, {beam.center().x(), beam.top() + mid}, 2);
    coverLabel(p, {beam.right() - mid, beam.center().y()}, 3);
    coverLabel(p, {beam.center().x(), beam.bottom() - mid}, 4);
}

HookDrawing::HookDrawing(HookKind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    setMinimumSize(150, 100);
}

void HookDrawing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    fit(p, *this, {220, 150});
    switch (kind_) {
    // Main90 uses a larger bend radius and a longer tail than Stirrup90.
    case HookKind::Main90: drawNinety(p, 20, 62); break;
    case HookKind::Stirrup90: drawNinety(p, 13, 45); break;
    case HookKind::Main180: drawOneEighty(p); break;
    case HookKind::Stirrup135: drawOneThirtyFive(p); break;
    }
}

} // namespace aids
