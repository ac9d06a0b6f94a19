#include "editor/shapes/bendingsketch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace editor::bending_sketch {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

QPointF direction(double degrees) {
    return {std::cos(degrees * kRadiansPerDegree), std::sin(degrees * kRadiansPerDegree)};
}

QPointF unit(const QPointF& v) {
    const double n = std::hypot(v.x(), v.y());
    return n > 0 ? v / n : QPointF(0, 1);
}

QPointF leftOf(double degrees) { return direction(degrees + 90); }

double dot(const QPointF& a, const QPointF& b) { return a.x() * b.x() + a.y() * b.y(); }

struct Arc {
    QPointF centre, start, middle, end;
};

// A pen walking along the bar, adding every point it passes to the polyline.
class Pen {
public:
    Pen(std::vector<QPointF>& points, double heading) : points_(points), heading_(heading) {
        points_.push_back(at_);
    }
    QPointF at() const { return at_; }
    double heading() const { return heading_; }

    void forward(double length) {
        at_ += length * direction(heading_);
        points_.push_back(at_);
    }
    // Turns by `sweep` degrees (positive to the left) round a circle of the
    // radius; the radius shrinks by `shrink` along the way, so a ring that
    // laps itself shows its lap beside its start.
    Arc turn(double sweep, double radius, double shrink = 0) {
        Arc arc;
        const double side = sweep > 0 ? 1 : -1;
        arc.start = at_;
        arc.centre = at_ + side * radius * leftOf(heading_);
        const QPointF from = at_ - arc.centre;
        const double a0 = std::atan2(from.y(), from.x());
        const int steps = std::max(2, int(std::ceil(std::abs(sweep) / 5)));
        // Half way, or half of the first turn of a longer one: where an arc's letter goes.
        const int middle =
            std::max(1, int(std::lround(steps * std::min(0.5, 180 / std::abs(sweep)))));
        for (int i = 1; i <= steps; ++i) {
            const double t = double(i) / steps;
            const double a = a0 + sweep * kRadiansPerDegree * t;
            const double r = radius - shrink * t;
            points_.push_back(arc.centre + r * QPointF(std::cos(a), std::sin(a)));
            if (i == middle) arc.middle = points_.back();
        }
        at_ = arc.end = points_.back();
        heading_ += sweep;
        return arc;
    }

private:
    std::vector<QPointF>& points_;
    QPointF at_{0, 0};
    double heading_;
};

struct PendingLeg {
    QString letter;
    QPointF middle;
    double heading;
};

void label(BendingShape& shape, const QString& letter, const QString& text, bool angle, QPointF at,
           QPointF normal) {
    shape.labels.push_back({letter, text, angle, at, unit(normal)});
}

void reference(BendingShape& shape, const QString& letter, QPointF from, QPointF to,
               QPointF towards) {
    shape.references.push_back({from, to});
    const QPointF middle = (from + to) / 2;
    QPointF normal = leftOf(std::atan2(to.y() - from.y(), to.x() - from.x()) / kRadiansPerDegree);
    if (dot(normal, towards) < 0) normal = -normal;
    label(shape, letter, letter, false, middle, normal);
}

// The arc "801": radius A from the centre, chord B between the ends, rise C
// from the chord up to the arc, the arc's own letter outside it.
void arcReferences(BendingShape& shape, const BendLeg& leg, const Arc& arc) {
    const QPointF chordMiddle = (arc.start + arc.end) / 2;
    const QPointF outward = unit(arc.middle - arc.centre);
    reference(shape, QStringLiteral("A"), arc.centre, arc.start, arc.start - arc.end);
    reference(shape, QStringLiteral("B"), arc.start, arc.end, -outward);
    reference(shape, QStringLiteral("C"), chordMiddle, arc.middle, arc.end - arc.start);
    label(shape, leg.letter, leg.letter, false, arc.middle, outward);
}

// A ring: its diameter across the centre, its lap written at its end.
void ringReferences(BendingShape& shape, const BendLeg& leg, const Arc& arc,
                    const QString& lapLetter) {
    const QPointF across(leg.radius, 0);
    reference(shape, leg.letter, arc.centre - across, arc.centre + across, QPointF(0, 1));
    label(shape, lapLetter, lapLetter, false, arc.end, arc.end - arc.centre);
}

} // namespace

void drawLegs(BendingShape& shape, const Plan& plan) {
    shape.polyline.clear();
    Pen pen(shape.polyline, plan.heading);
    std::vector<PendingLeg> pending;
    for (size_t i = 0; i < shape.legs.size(); ++i) {
        const BendLeg& leg = shape.legs[i];
        const bool labelled = i < plan.legLabelled.size() && plan.legLabelled[i];
        if (leg.isArc()) {
            const bool laps = std::abs(leg.sweep) > 360;
            const Arc arc = pen.turn(leg.sweep, leg.radius,
                                     laps ? std::min(0.08 * leg.radius, 4 * plan.bendRadius) : 0);
            if (shape.kind == BendKind::Arc) arcReferences(shape, leg, arc);
            else if (shape.kind == BendKind::Circle)
                ringReferences(shape, leg, arc, plan.lapLetter);
            else if (labelled) // an arc among legs: its letter on its radius
                reference(shape, leg.letter, arc.centre, arc.middle, arc.end - arc.start);
        } else {
            const QPointF middle = pen.at() + leg.length / 2 * direction(pen.heading());
            const double heading = pen.heading();
            pen.forward(leg.length);
            if (labelled) pending.push_back({leg.letter, middle, heading});
        }
        if (leg.bendAfter == 0 || i + 1 == shape.legs.size()) continue;
        const Arc bend = pen.turn(leg.bendAfter, plan.bendRadius);
        if (i < plan.bendLabelled.size() && plan.bendLabelled[i])
            label(shape, leg.angleLetter, plan.angleText.value(leg.angleLetter, leg.angleLetter),
                  true, bend.middle, bend.centre - bend.middle);
    }
    // A leg's letter goes on the outer side of the bar.
    QPointF centroid;
    for (const QPointF& p : shape.polyline) centroid += p;
    centroid /= double(shape.polyline.size());
    for (const PendingLeg& p : pending) {
        QPointF normal = leftOf(p.heading);
        if (dot(p.middle - centroid, normal) < 0) normal = -normal;
        label(shape, p.letter, p.letter, false, p.middle, normal);
    }
}

void drawSpiral(BendingShape& shape, const QString& lengthLetter, const QString& diameterLetter) {
    // A side view of a few turns; the pitch is the site's and is drawn only
    // to show the coil.
    const double r = shape.helixDiameter > 0 ? shape.helixDiameter / 2 : 10;
    const int turns = std::clamp(int(std::ceil(shape.turns)), 1, 5);
    const double pitch = 0.8 * r;
    const int steps = turns * 24;
    shape.polyline.clear();
    double top = -r, minX = 0, sumX = 0;
    for (int i = 0; i <= steps; ++i) {
        const double t = 2 * std::numbers::pi * i / 24;
        const QPointF p(pitch * t / (2 * std::numbers::pi) + 0.35 * r * std::cos(t),
                        r * std::sin(t));
        shape.polyline.push_back(p);
        top = std::max(top, p.y());
        minX = std::min(minX, p.x());
        sumX += p.x();
    }
    label(shape, lengthLetter, lengthLetter, false, QPointF(sumX / (steps + 1), top),
          QPointF(0, 1));
    const double x = minX - 0.3 * r;
    reference(shape, diameterLetter, QPointF(x, -r), QPointF(x, r), QPointF(-1, 0));
}

} // namespace editor::bending_sketch
