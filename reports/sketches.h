#pragma once
// What a bar's sketch in a report shows: the bending model's drawing of the
// bar, with short legs drawn longer so that a hook on a long bar stays
// visible, and each letter written with the bar's own value ("A=60",
// "β=135°"). Coordinates are the model's: centimetres, y up.

#include "reports/Document.h"

#include <QPointF>
#include <QString>

#include <vector>

namespace reports {

struct SketchText {
    QString text;
    bool angle = false;
    QPointF at;     // the point the text belongs to
    QPointF normal; // unit vector toward the side the text goes
};

struct SketchLine {
    QPointF from, to;
};

struct Sketch {
    std::vector<QPointF> polyline;
    std::vector<SketchLine> references; // radius, chord, rise, diameter
    std::vector<SketchText> labels;
    // False when the shape has no drawing (unknown, or values missing): the
    // report then writes the dimensions as text.
    bool drawn() const { return polyline.size() >= 2; }
};

// A leg drawn shorter than this share of the longest leg is drawn at it.
inline constexpr double kShortestLegShare = 0.15;

Sketch sketchOf(const SketchSource& bar);

// Turns the sketch a quarter turn when that lets it be drawn clearly larger
// in a box of the given width and height (a tall hooked bar in a wide cell).
void turnToFit(Sketch& sketch, double width, double height);

// The dimensions as a line of text: "A=20  C=300  B=45°" (angles in degrees,
// bar diameters with "d").
QString dimensionsText(const SketchSource& bar);

} // namespace reports
