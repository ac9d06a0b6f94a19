#pragma once
// A client's shape in a bar row of the editor and in its dimension grid, as
// a catalogue shape is loaded from MedidaFigura (editor/shapes/dimensions.h).

#include "editor/model/barrow.h"
#include "editor/model/notice.h"
#include "store/Database.h"
#include "ui/Sheet.h"

#include <QString>

#include <optional>
#include <vector>

namespace editor {

// Writes the shape into the row (code "P7", name, the code as its picture
// name, one slot per letter) and one grid line per letter. Hooks start at
// the user's custom hook of the size, else at the shortest the hook tables
// allow. Returns the picture name; empty, with nothing changed, when the
// client has no such shape or it cannot be drawn.
QString loadClientShapeIntoRow(store::Database& db, const QString& cliente, ui::Sheet& bars,
                               int row, const QString& code, ui::Sheet& medidas);

// Column 5 of the grid's lines for the client's shape in the size.
void installClientLengthFormula(store::Database& db, const QString& cliente, const QString& code,
                                const QString& size, ui::Sheet& medidas);

// On completing a row of a client shape: why the bar cannot be made, as a
// warning; unset when it can, and for a catalogue shape.
std::optional<Notice> clientBarNotice(store::Database& db, const QString& cliente,
                                      const QString& code, const QString& size,
                                      const std::vector<Dimension>& dims);

} // namespace editor
