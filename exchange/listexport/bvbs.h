#pragma once
// Bending-machine records in the BVBS guideline's ASCII format: "BF2D" for
// legs and bends in a plane (arcs included), "BFWE" for a helix (a spiral,
// a ring that laps itself), "BFMA" for a welded mesh; a header block, a
// geometry or bar block and a checksum block, CR LF after each record.
// README.md beside this file lists every field written and why.

#include "editor/shapes/bending.h"
#include "exchange/listexport/listrows.h"
#include "exchange/listexport/meshsheet.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace exchange::bvbs {

// Field limits of the header's text fields. A longer project or drawing
// text is cut; a position or grade that does not fit is not cut (two
// positions would become one) and its bar is not written.
inline constexpr int kProjectMax = 30;
inline constexpr int kDrawingMax = 30;
inline constexpr int kIndexMax = 2;
inline constexpr int kPositionMax = 10;
inline constexpr int kGradeMax = 10;
inline constexpr int kMeshTypeMax = 10;

// 96 minus the sum of the character codes modulo 32. `text` runs from the
// start of the record up to and including the "@C" that opens the checksum
// block: "abcde@C" gives 78.
int checksum(QByteArrayView text);

// A text as a field may hold it: ASCII only (accents dropped, "ñ" as "n",
// "´" as "'"), no "@" or control characters, blanks trimmed.
QByteArray asciiText(const QString& text);

// One leg of a bar in bending order, in millimetres and degrees: a straight
// leg of `length` (`radius` 0), or an arc of `radius` to the bar's axis
// that turns `sweep`. `bendAfter` is the bend into the next leg, 0 after the
// last; bends and sweeps are signed, positive turning left.
struct ChainLeg {
    double length = 0;
    double radius = 0;
    double sweep = 0;
    double bendAfter = 0;

    bool isArc() const { return radius > 0; }
    // Along the bar's axis: a straight leg's length, an arc's radius × sweep.
    double developed() const;
};

// The geometry block of a planar bar, "G" included: "l<mm>@w<°>@" for a
// straight leg, "r<mm>@w<sweep>@" for an arc followed by "w<°>@" when a
// bend leads out of it. Any chain of legs and bends (a catalogue shape, a
// client's drawn shape) is written by this one function.
QByteArray geometryBlock(const std::vector<ChainLeg>& legs);

// A bar's legs from the shape model, in millimetres.
std::vector<ChainLeg> chainOf(const std::vector<editor::BendLeg>& legs);

// One record without its line end, or why the line cannot be written.
struct Record {
    QByteArray text;
    QString refused; // empty when written
};

// The record of a bar (BF2D or BFWE) or a mesh (BFMA) line at `position`;
// `pieces` is the count the record orders. `project` is the project's name.
Record recordFor(const ListRow& row, const QString& position, double pieces,
                 const QString& project);
Record recordFor(const ListRow& row, const QString& position, const QString& project);

// A mesh described wire by wire, for any mesh: a catalogue sheet, a cut
// sheet or one made to measure. `e` is the weight of one sheet.
struct MeshOrder {
    QString drawing;
    QString position;
    QString type; // the mesh's code or name, as the supplier knows it
    QString grade;
    qint64 pieces = 0;
    double sheetWeightKg = 0;
    MeshSheet sheet;
};
Record meshRecord(const MeshOrder& order, const QString& project);

struct Result {
    int written = 0;
    QStringList skipped; // "Viga 1, marca 5: why"
    bool cancelled = false;
};

// Writes a record for every position of every element (bars and meshes, in
// order; identical bars of one element add their pieces into one record);
// stock products are no machine work and are passed over. Every line carries
// its `posicion`. `progress` gets the rows done and the total and may stop
// the work by returning false.
// Only the open element's lines are held: memory stays flat in the list.
Result write(QIODevice& out, const RowSource& rows, const QString& project);
Result write(QIODevice& out, const std::vector<ListRow>& rows, const QString& project,
             const std::function<bool(int, int)>& progress = {});

// The records of one element's lines, one per position in order of first
// appearance: what write() puts in the file for the element, and what a
// bundle tag of the element's position carries.
struct ElementRecord {
    QString position;
    const ListRow* first = nullptr; // the element's first line of the position
    double pieces = 0;
    Record record;
};
std::vector<ElementRecord> elementRecords(const std::vector<const ListRow*>& lines,
                                          const QString& project);

// Why a line is where it is, for messages: "Viga 1, marca 5".
QString whereOf(const ListRow& row);

} // namespace exchange::bvbs
