#pragma once
// Angles and chords the editor derives from typed sides: the triangle "408",
// the trapezoids "503" and "504" and the arc "801". Lines are the dimension
// grid's lines, 1-based; values come from their column 3.

#include "editor/model/notice.h"

#include <QString>

#include <optional>
#include <vector>

namespace editor {

struct GeometryValue {
    int line;
    double value;
};

struct Geometry {
    // Values to write into column 3, in the order they were worked out. A
    // figure that cannot exist stops at the failing step: the lines not
    // listed keep their previous values.
    std::vector<GeometryValue> values;
    // An arc that rises more than a truck is wide: its message, and the
    // transport flag "3" for the row.
    std::optional<Notice> notice;
    bool transport = false;
};

// lines[0] is line 1; a missing line counts as 0. Angles and sides are
// rounded to whole units, halves to even; the arc's chord and rise are not.
Geometry computeGeometry(const QString& shapeCode, const std::vector<double>& lines);

// Degrees, formed from the arctangent as the catalogue's figures were drawn;
// unset for an argument of -1, 1 or beyond.
std::optional<double> arcsinDegrees(double x);
std::optional<double> arccosDegrees(double x);

// Lines whose column 3 is computed and locked for the shape ("801": 2 and 3,
// "503": 4, 6 and 8).
std::vector<int> lockedLines(const QString& shapeCode);

} // namespace editor
