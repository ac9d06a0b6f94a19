/*
 * Builds a report sketch from the bending model: the bar's shape is computed once from its real
 * dimensions. If open legs are too short, it is computed again with those legs lengthened, and
 * that version is drawn only when it is complete. Labels take their values from the real shape or
 * the typed dimensions, so drawn lengths and written values may differ on purpose. turnToFit may
 * then rotate the finished sketch, and dimensionsText is the fallback when nothing can be drawn.
 */
#include "reports/sketches.h"

#include "editor/shapes/client/clientbending.h"
#include "store/numbers.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace reports {

namespace {

// Rounds to tenths before formatting: 12.34 becomes 12.3, 59.96 becomes 60.
QString valueText(double v) { return store::formatNumber(std::round(v * 10) / 10); }

// The first dimension with that letter that has a value wins; letters without values are skipped.
std::optional<double> typedValue(const SketchSource& bar, const QString& letter) {
    for (const editor::Dimension& d : bar.dims)
        if (d.letter == letter && d.value) return *d.value;
    return std::nullopt;
}

// The value a letter of the sketch stands for: the row's own, else what the
// model worked out for it (a hidden angle of a standard hook).
std::optional<double> valueOf(const SketchSource& bar, const editor::BendingShape& shape,
                              const QString& letter, bool angle) {
    // A typed value wins over the model's.
    if (const auto v = typedValue(bar, letter)) return v;
    for (const editor::BendLeg& leg : shape.legs) {
        // Angles come from the leg's bend, sign dropped, so a bend of −135 reads 135°.
        if (angle && leg.angleLetter == letter) return std::abs(leg.bendAfter);
        if (!angle && leg.letter == letter) return leg.length;
    }
    return std::nullopt;
}

// The row's dimensions with the short legs of an open shape lengthened, or
// nothing when the shape is drawn as it is: closed ties and rings keep their
// proportions, or their sides would not meet.
std::optional<std::vector<editor::Dimension>> lengthened(const SketchSource& bar,
                                                         const editor::BendingShape& shape) {
    // Only open leg shapes of two or more legs are lengthened; ties, other kinds and single legs
    // are drawn as computed.
    if (shape.kind != editor::BendKind::Legs || shape.legs.size() < 2 || shape.tie)
        return std::nullopt;
    double longest = 0;
    for (const editor::BendLeg& leg : shape.legs) longest = std::max(longest, leg.length);
    // With the longest leg 300, the floor is 45, so a 10 cm hook is drawn at 45.
    const double shortest = kShortestLegShare * longest;
    std::vector<editor::Dimension> dims = bar.dims;
    bool changed = false;
    for (const editor::BendLeg& leg : shape.legs) {
        if (leg.length >= shortest) continue;
        for (editor::Dimension& d : dims)
            if (d.letter == leg.letter && d.isLength()) {
                d.value = shortest;
                changed = true;
            }
    }
    // Nothing below the floor means no rebuild in sketchOf.
    if (!changed) return std::nullopt;
    return dims;
}

} // namespace

Sketch sketchOf(const SketchSource& bar) {
    Sketch out;
    const editor::ClientShape* client = bar.clientShape.get();
    const editor::BendingShape real =
        editor::barBendingShape(bar.figura, client, bar.diametro, bar.dims);
    // A shape with missing values or fewer than two points gives an empty sketch, so drawn() is
    // false.
    if (!real.missing.isEmpty() || real.polyline.size() < 2) return out;
    editor::BendingShape shown = real;
    if (const auto dims = lengthened(bar, real)) {
        editor::BendingShape longer =
            editor::barBendingShape(bar.figura, client, bar.diametro, *dims);
        // If the lengthened rebuild fails, the real shape is drawn instead.
        if (longer.missing.isEmpty() && longer.polyline.size() >= 2) shown = std::move(longer);
    }
    out.polyline = shown.polyline;
    for (const editor::SketchLine& r : shown.references) out.references.push_back({r.from, r.to});
    for (const editor::SketchLabel& l : shown.labels) {
        SketchText t{l.text, l.angle, l.at, l.normal};
        // Values come from `real` and the unchanged bar dimensions, so a hook drawn at 45 still
        // reads "A=10".
        if (const auto v = valueOf(bar, real, l.letter, l.angle))
            t.text +=
                QLatin1Char('=') + valueText(*v) + (l.angle ? QStringLiteral("°") : QString());
        out.labels.push_back(t);
    }
    return out;
}

void turnToFit(Sketch& sketch, double width, double height) {
    // An undrawn sketch or an empty box is left untouched.
    if (!sketch.drawn() || width <= 0 || height <= 0) return;
    double minX = sketch.polyline[0].x(), maxX = minX, minY = sketch.polyline[0].y(), maxY = minY;
    auto add = [&](const QPointF& p) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    };
    for (const QPointF& p : sketch.polyline) add(p);
    for (const SketchLine& r : sketch.references) {
        add(r.from);
        add(r.to);
    }
    // The 1e-9 floor keeps a straight bar, with zero height, from dividing by zero.
    const double w = std::max(maxX - minX, 1e-9), h = std::max(maxY - minY, 1e-9);
    const double asIs = std::min(width / w, height / h);
    const double turned = std::min(width / h, height / w);
    // A sketch 10 wide and 100 tall in a 52 × 14 box scales by 0.14 as is and 0.52 turned; since
    // 0.52 is more than 1.3 × 0.14, it is turned.
    if (turned <= 1.3 * asIs) return;
    // Clockwise: what went up goes right.
    auto turn = [](QPointF& p) { p = QPointF(p.y(), -p.x()); };
    for (QPointF& p : sketch.polyline) turn(p);
    for (SketchLine& r : sketch.references) {
        turn(r.from);
        turn(r.to);
    }
    // Turning the normal with the same rotation keeps each label on the same side of its line.
    for (SketchText& t : sketch.labels) {
        turn(t.at);
        turn(t.normal);
    }
}

QString dimensionsText(const SketchSource& bar) {
    QStringList parts;
    for (const editor::Dimension& d : bar.dims) {
        // Dimensions without a value are left out of the text.
        if (!d.value) continue;
        QString v = valueText(*d.value);
        // Type "G" marks degrees and "D" bar diameters; other types print the bare number.
        if (d.type == QLatin1String("G")) v += QStringLiteral("°");
        else if (d.type == QLatin1String("D")) v += QStringLiteral("d");
        parts << d.letter + QLatin1Char('=') + v;
    }
    return parts.join(QStringLiteral("  "));
}

} // namespace reports
