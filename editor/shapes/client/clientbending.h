#pragma once
// A client shape bent in one bar size with the row's values: its cut length,
// the dimension grid's length formula, whether the bar can be made, and the
// bending model's legs and sketch.
//
// Cut length: the legs and hooks (out to out) and the arcs (radius times the
// sweep) added up, less what each bend takes off round the mandrel of the
// size (bendDeductionCm, the small mandrel for a tie), to whole centimetres
// with halves to the even neighbour, as the editor rounds lengths.

#include "editor/model/barrow.h"
#include "editor/shapes/bending.h"
#include "editor/shapes/client/clientshape.h"

#include <QString>

#include <optional>
#include <vector>

namespace editor {

// What all the shape's bends take off the sum of its legs in the size; 0
// for a size the bending model does not know.
double clientDeduction(const ClientShape& shape, const QString& size);

// The cut length; unset when a letter has no positive value or the size is
// unknown.
std::optional<double> clientCutLength(const ClientShape& shape, const QString& size,
                                      const std::vector<Dimension>& dims);

// Column 5 of the dimension grid, whose line k holds the k-th letter of
// shapeLetters(): the same sum once every letter has a value, 0 before.
QString clientLengthFormula(const ClientShape& shape, const QString& size);

// The shortest hook the standard-hook tables allow for the size, bend and
// kind of bar (ties use the stirrup tables at 90 and 135 degrees). A size
// the tables do not list takes the next larger bar they list; unset above
// the largest.
std::optional<double> minimumHookCm(const QString& size, double bendDegrees, bool tie);

// Why a bar of the shape in this size with these values cannot be made
// (a value 0, a hook too short, a leg too short for its bends, an arc
// tighter than the mandrel); empty when it can.
QString barProblem(const ClientShape& shape, const QString& size,
                   const std::vector<Dimension>& dims);

// The bending model's view of the bar: legs with their bends, the hooks
// marked, arcs with radius and sweep, `deduction` and `tie` set. A shape
// that cannot be drawn comes back Unknown.
BendingShape clientBendingShape(const ClientShape& shape, const QString& size,
                                const std::vector<Dimension>& dims, Sketch sketch = Sketch::Draw);

// The values a shape is drawn with where no bar gives them, as a catalogue
// picture is: legs 100, hooks 25, arc radii 40.
std::vector<Dimension> sampleDimensions(const ClientShape& shape);

// The chain drawn with sampleDimensions() while it is being drawn, whether
// or not it can be bent yet (a hook still to come, a letter missing).
BendingShape draftSketch(const ClientShape& shape);

// A bar row's bending model: its client's shape when `client` is given,
// else the catalogue shape of `figura`.
BendingShape barBendingShape(const QString& figura, const ClientShape* client, const QString& size,
                             const std::vector<Dimension>& dims, Sketch sketch = Sketch::Draw);

} // namespace editor
