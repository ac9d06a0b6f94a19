#pragma once
// The marks already used in the chosen project (table `ValidaMarca`): a bar
// mark that repeats with other dimensions gets a counter (5567L1, 5567L2),
// and a repeat of known dimensions gets its old number back.

#include "editor/model/barrow.h"
#include "store/Database.h"

#include <QString>

namespace editor {

// Registers the mark of a completed row and returns the row's new column 2.
// The base mark is composed from size, grade, cut length and the shape's
// letter group; a shape without a group keeps row.barMark and registers
// nothing. A combination of
// base mark and the 15 dimension values seen before gets its old counter; a
// new one gets the next free counter, or none when its first dimension is
// the shape's default and no other bar carries the plain mark yet. A shape
// without a default first dimension keeps the plain mark, unregistered.
// Database errors leave the mark as composed so far.
QString ValidarMarca(store::Database& db, const QString& cliente, const QString& obra,
                     const BarRow& row);

// Starts the used marks afresh when a project is chosen: `ValidaMarca` is
// emptied and the project's lists noted; the stored bar rows of a base mark
// in those lists are read into it (the trailing 1- or 2-digit counter split
// off each stored mark) the first time ValidarMarca registers that base.
// Throws store::Error when it fails.
void rebuildValidaMarca(store::Database& db, const QString& cliente, const QString& obra);
// Reads the stored bar rows of a base mark into `ValidaMarca`, once per
// chosen project; ValidarMarca does it for the base it composes.
void readStoredMarks(store::Database& db, const QString& cliente, const QString& obra,
                     const QString& base);

// The counter at the end of a stored bar mark: the last two characters when
// both are digits, else the last one when it is a digit; 0 when none.
int markCounterDigits(const QString& mark);
// A stored mark that is a plain decimal number ("120", "-4.5") carries no
// counter; "4100E21" is a mark with counter 21, not a number.
bool isPlainNumber(const QString& mark);

} // namespace editor
