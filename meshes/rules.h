#pragma once
// What a typed value of a mesh line may be, and the refusals (each naming
// its field) of what cannot be made.

#include "meshes/WireSizes.h"

#include <QString>

namespace meshes {

// The refusal of a value typed in a column of the grid, judged alone;
// empty when it stands. An empty text is no value and stands.
QString valueRefusal(int col, const QString& text, const WireSizes& wires);

// A sheet whose length and width (cm) the trucks do not take.
QString sizeRefusal(double length, double width);

// The overhangs of one direction longer than its span: `typedCol` is the
// column just typed (the span or an overhang), `spanCol` the span's,
// `firstCol` the first overhang's.
QString overhangRefusal(int typedCol, int spanCol, int firstCol, double span, double first,
                        double second);

// A typed count of wires that does not fit in the span at the spacing.
QString countRefusal(int countCol, int count, double span, double spacing);

} // namespace meshes
