/*
 * Builds the drawable geometry of one mesh line: the sheet in centimetres, the position of every
 * wire in both directions, the dimension lines along the top and left edges, and the wire labels
 * and title. Parts that are still zero or do not fit are left out instead of failing. Missing
 * sizes give an empty sketch, and wires that do not fit their span give no positions, in which
 * case the labels drop the count.
 */
#include "meshes/sketch.h"

#include "store/numbers.h"

#include <cmath>

namespace meshes {

namespace {

QString n(double v) { return store::formatNumber(v); }

// Positions of `count` wires `spacing` apart after `first`, when they fit
// the span; none otherwise (a line still being typed).
std::vector<double> wiresAt(double span, double first, double spacing, double count) {
    std::vector<double> out;
    // A count below 1, a spacing that is not positive, or a count above 10000 gives no wires; the
    // cap bounds the loop.
    if (count < 1 || spacing <= 0 || count > 10000) return out;
    const double last = first + (count - 1) * spacing;
    // For example, first 7.5, spacing 15 and count 16 give last = 232.5, which is within a span of
    // 235, so positions run 7.5, 22.5 … 232.5. The 1e-6 tolerance absorbs rounding.
    if (first < 0 || last > span + 1e-6) return out;
    // int(count) truncates a fractional count.
    for (int i = 0; i < int(count); ++i) out.push_back(first + i * spacing);
    return out;
}

// The dimensions along one edge: the first overhang, the run of spacings,
// the second overhang, and the whole size one level further out.
void edge(std::vector<SketchDimension>& out, bool horizontal, double size,
          const std::vector<double>& wires, double spacing) {
    if (wires.size() >= 1) {
        const double first = wires.front(), last = wires.back();
        // The leading overhang is shown only when positive, the run only with at least two wires
        // (16 wires at 15 read "15 x 15 = 225"), and the trailing overhang only when the last wire
        // stops short of the edge.
        if (first > 0) out.push_back({horizontal, 0, first, 1, n(first)});
        if (wires.size() >= 2)
            out.push_back({horizontal, first, last, 1,
                           QStringLiteral("%1 x %2 = %3")
                               .arg(wires.size() - 1)
                               .arg(n(spacing), n(last - first))});
        if (last < size) out.push_back({horizontal, last, size, 1, n(size - last)});
    }
    // The overall size at level 2 is pushed even when there are no wires.
    out.push_back({horizontal, 0, size, 2, n(size)});
}

QString wireLabel(double count, double diameter, double spacing) {
    // The count is omitted below 1, which is the 0 sketchOf passes when no wires fit; trimmed()
    // removes the leading space of " c/" when nothing precedes it.
    QString s = count >= 1 ? n(count) + QLatin1Char(' ') : QString();
    if (diameter > 0) s += QStringLiteral("Ø") + n(diameter);
    if (spacing > 0) s += QStringLiteral(" c/") + n(spacing);
    return s.trimmed();
}

} // namespace

MeshSketch sketchOf(const SpecialMeshLine& l) {
    MeshSketch s;
    if (l.dimLong <= 0 || l.dimTrans <= 0) return s;
    s.sheet = QRectF(0, 0, l.dimLong, l.dimTrans);
    // Longitudinal wires are placed in y across the width, starting at the upper transverse
    // overhang; transverse wires are placed in x along the length, starting at the upper
    // longitudinal overhang.
    s.longWires = wiresAt(l.dimTrans, l.peloTransSup, l.sepLong, l.numGrafLong);
    s.transWires = wiresAt(l.dimLong, l.peloLongSup, l.sepTrans, l.numGrafTrans);
    // The horizontal edge measures the transverse wires' x positions, and the vertical edge
    // measures the longitudinal wires' y positions.
    edge(s.dimensions, true, l.dimLong, s.transWires, l.sepTrans);
    edge(s.dimensions, false, l.dimTrans, s.longWires, l.sepLong);
    s.longLabel = wireLabel(s.longWires.empty() ? 0 : l.numGrafLong, l.grafilLong, l.sepLong);
    s.transLabel = wireLabel(s.transWires.empty() ? 0 : l.numGrafTrans, l.grafilTrans, l.sepTrans);
    // One mesh is singular and more are plural; below 1 the quantity is left out of the title.
    const QString many = l.cantidad == 1 ? QStringLiteral("1 malla") : n(l.cantidad) + " mallas";
    s.title = (l.cantidad >= 1 ? many + QStringLiteral(" de ") : QString()) + n(l.dimLong) +
              QStringLiteral(" x ") + n(l.dimTrans) + QStringLiteral(" cm");
    return s;
}

} // namespace meshes
