#pragma once
// The picture of one mesh line as geometry: the sheet to scale with its
// wires, and the dimension lines of its overhangs, spacings and sizes. In
// centimetres of the mesh, x along the length, y across the width (down);
// the window and the reports paint it the same way.

#include "meshes/SpecialMeshLine.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

namespace meshes {

struct SketchDimension {
    // Measured along the top edge (horizontal) or the left edge (vertical),
    // `level` rows of dimensions away from the sheet (1 nearest).
    bool horizontal = true;
    double from = 0, to = 0;
    int level = 1;
    QString text;
};

struct MeshSketch {
    QRectF sheet;                   // empty until both sizes are known
    std::vector<double> longWires;  // y of each longitudinal wire
    std::vector<double> transWires; // x of each transverse wire
    std::vector<SketchDimension> dimensions;
    QString longLabel;  // "16 Ø6 c/15", beside the longitudinal wires
    QString transLabel; // "40 Ø6 c/15", under the transverse wires
    QString title;      // "10 mallas de 600 x 235 cm"

    bool drawn() const { return !sheet.isEmpty(); }
};

// What is known of the line so far: zeros are values not typed yet, and
// whatever follows from the rest is drawn.
MeshSketch sketchOf(const SpecialMeshLine& line);

} // namespace meshes
