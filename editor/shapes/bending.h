#pragma once
// The bending shape of a bar row: its legs in bending order with the bend
// after each, hooks, arcs and helices, and a dimensioned 2D sketch. Built
// from the shape code, the size and the row's dimension letters, so the
// machine export and the printed sketches read one geometry.
//
// Lengths are centimetres, angles degrees. A bend is signed: positive turns
// left (counter-clockwise in the sketch, whose y axis points up). A leg's
// length is the dimension the user typed. The legs of a catalogue shape add
// up to its cut length, as the shape's length formula does; a client's shape
// gives its legs out to out, and its bends take `deduction` off their sum.

#include "editor/model/barrow.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace editor {

enum class BendKind {
    Legs,    // straight legs and bends (the straight bar is one leg)
    Arc,     // one curved leg ("801")
    Circle,  // a lapped ring, alone or with hooks or legs at its ends
    Spiral,  // a helix ("805")
    Special, // a shape the user draws ("999"): no geometry of its own
    Unknown, // a code the model does not know
};

// How a shape can be given to a bending machine.
enum class BendForm {
    Planar,         // legs and bends (and arcs) in one plane
    Helix,          // turns around an axis: a spiral, or a ring that laps itself
    NotExpressible, // no planar leg/angle sequence describes it
};

struct BendLeg {
    QString letter;       // the dimension the length comes from
    double length = 0;    // developed length; for an arc, along the bar
    double bendAfter = 0; // the bend that follows this leg; 0 after the last
    QString angleLetter;  // the angle dimension giving bendAfter; empty for a fixed bend
    bool hook = false;    // a standard-hook leg; its length includes its bend
    double radius = 0;    // an arc leg's radius to the bar's axis; 0 for a straight leg
    double sweep = 0;     // an arc leg's turn, signed like a bend

    bool isArc() const { return radius > 0; }
};

struct SketchLabel {
    QString letter; // the key letter
    QString text;   // as the dimension grid shows it: Greek for an angle
    bool angle = false;
    QPointF at;     // the point labelled, on the bar or a reference line
    QPointF normal; // unit vector toward the side the text goes
};

struct SketchLine {
    QPointF from, to;
};

struct BendingShape {
    QString code;
    BendKind kind = BendKind::Unknown;
    BendForm form = BendForm::NotExpressible;
    std::vector<BendLeg> legs;
    // Letters the geometry needs whose value is missing or not positive.
    QStringList missing;
    // Circle and Spiral: the axis diameter of the turns and how many turns
    // the bar makes (a lapped ring a little over one).
    double helixDiameter = 0;
    double turns = 0;
    // Bent round the small mandrel of ties and stirrups.
    bool tie = false;
    // What the bends take off the legs' sum to give the cut length.
    double deduction = 0;

    // The sketch: the bar's axis as one polyline (bends drawn round), thin
    // reference lines (radius, chord, rise, diameter) and the letters.
    std::vector<QPointF> polyline;
    std::vector<SketchLine> references;
    std::vector<SketchLabel> labels;

    bool complete() const { return missing.isEmpty() && form != BendForm::NotExpressible; }
    double developedLength() const;
    double cutLength() const { return developedLength() - deduction; }
};

// Skip leaves polyline, references and labels empty: the legs are all a
// machine needs, and drawing costs more than working them out.
enum class Sketch { Draw, Skip };

// The geometry of a row: shape code ("103A" as typed), size code and the
// row's filled dimension slots.
BendingShape bendingShape(const QString& shapeCode, const QString& size,
                          const std::vector<Dimension>& dims, Sketch sketch = Sketch::Draw);
BendingShape bendingShape(const BarLine& line);

// Nominal bar diameter in millimetres: bars by their number (No. 3 is 9.5,
// No. 10 is 32.3), ribbed wire by its "mm" code; unset for an unknown size.
std::optional<double> barDiameterMm(const QString& size);

// Ties and stirrups, bent round the small mandrel.
bool isTieShape(const QString& shapeCode);

// Mandrel (bending-pin) diameter in whole millimetres. The catalogue has no
// bending rules, so the common minimums apply: ties of No. 5 and thinner and
// of ribbed wire 4 d; other bars 6 d up to No. 8, 8 d for No. 9 to No. 11,
// 10 d above. Unset for an unknown size.
std::optional<int> mandrelDiameterMm(const QString& size, const QString& shapeCode);
std::optional<int> mandrelDiameterMm(const QString& size, bool tie);

// What one bend takes off the sum of the outside dimensions of the two legs
// it joins, in centimetres. Up to 90 degrees a leg is measured to where the
// outer faces of the legs meet; beyond, to the outer face of the bend. The
// bar's axis runs round the mandrel instead, which is shorter by this much.
double bendDeductionCm(double turnDegrees, double mandrelMm, double barMm);

} // namespace editor
