#pragma once
// Draws the sketch of a bending shape whose legs are known: a walk along the
// bar, each leg at its length and each bend round its mandrel.

#include "editor/shapes/bending.h"

#include <QHash>
#include <QString>

#include <vector>

namespace editor::bending_sketch {

struct Plan {
    double heading = 0;            // direction of the first leg, degrees
    double bendRadius = 1;         // radius of the bends at the bar's axis
    std::vector<bool> legLabelled; // per leg: its letter is written on the sketch
    std::vector<bool> bendLabelled;
    QHash<QString, QString> angleText; // angle letter -> Greek letter shown for it
    QString lapLetter;                 // a ring: the letter of its lap, written at its end
};

// Fills polyline, references and labels of a Legs, Arc, Circle or Special
// shape from its legs.
void drawLegs(BendingShape& shape, const Plan& plan);
// Fills them for a Spiral: a side view of a few turns.
void drawSpiral(BendingShape& shape, const QString& lengthLetter, const QString& diameterLetter);

} // namespace editor::bending_sketch
