#pragma once
// Bending-machine records in the BVBS guideline's ASCII format: one line per
// bar row, "BF2D" for legs and bends in a plane (arcs included), "BFWE" for
// a helix (a spiral, a ring that laps itself); a header block, a geometry
// block and a checksum block, CR LF after each record.

#include "exchange/listexport/listrows.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace exchange::bvbs {

// Field limits of the header's text fields as we read the guideline: project
// and drawing 30 characters, index 2. A longer project or drawing text is
// cut; a position or grade that does not fit is not cut (two positions
// would become one) and its bar is not written.
inline constexpr int kProjectMax = 30;
inline constexpr int kDrawingMax = 30;
inline constexpr int kIndexMax = 2;
inline constexpr int kPositionMax = 10;
inline constexpr int kGradeMax = 10;

// 96 minus the sum of the character codes modulo 32. `text` runs from the
// start of the record up to and including the "@C" that opens the checksum
// block: "abcde@C" gives 78.
int checksum(QByteArrayView text);

// A text as a field may hold it: ASCII only (accents dropped, "ñ" as "n",
// "´" as "'"), no "@" or control characters, blanks trimmed.
QByteArray asciiText(const QString& text);

// One record without its line end, or why the bar cannot be written.
struct Record {
    QByteArray text;
    QString refused; // empty when written
};
// `project` is the project's name as the list shows it.
Record recordFor(const ListRow& row, const QString& project);

struct Result {
    int written = 0;
    QStringList skipped; // "Viga 1, marca 5: why"
    bool cancelled = false;
};

// Writes a record for every bar row ("FI"), in order; stock and mesh lines
// are no bending positions and are passed over. `progress` gets the rows
// done and the total and may stop the work by returning false.
Result write(QIODevice& out, const std::vector<ListRow>& rows, const QString& project,
             const std::function<bool(int, int)>& progress = {});

} // namespace exchange::bvbs
