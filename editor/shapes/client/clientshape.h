#pragma once
// A client's own bending shape, drawn in "Figuras del Cliente" and kept in
// FigurasP under the client's code (`Empresa`) and the shape's number
// (`Codigo`), one row per segment in `Fila` order:
//
//   Medida     the segment's dimension letter, "A" to "Z". Segments with the
//              same letter have the same length (the sides of a stirrup).
//   Tipo       "Recta"   a straight leg, measured out to out;
//              "Gancho"  a hook: a leg at either end of the chain, bent 90,
//                        135 or 180 degrees from its neighbour, measured out
//                        to out as the standard-hook tables give it;
//              "Arco"    an arc, tangent to the segment before it; its
//                        letter is its radius to the bar's axis.
//   Direccion  a leg or hook: the turn from the segment before, in degrees,
//              positive to the left (counter-clockwise), negative to the
//              right, -180 to 180; for the first segment, the direction it
//              is drawn in (0 to the right, 90 up). A compass word,
//              "Derecha", "Arriba", "Izquierda" or "Abajo", gives the
//              direction itself instead of the turn.
//              An arc: its sweep in degrees, signed the same way.
//
// Rows written elsewhere may carry values this program does not know: such
// a shape is kept and sent on as it came, and shown as not readable.
//
// A bar of a client shape stores "P" and the shape's number as its shape
// code ("P7"), the shape's name as its shape name, and the shape's letters in
// its dimension slots in the order they first appear in the chain.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace editor {

enum class SegmentKind { Leg, Hook, Arc };

struct ShapeSegment {
    QString letter;
    SegmentKind kind = SegmentKind::Leg;
    // The turn from the segment before (the first one's direction), or an
    // arc's sweep; the direction itself when `compass`.
    double angle = 0;
    bool compass = false;
    bool operator==(const ShapeSegment&) const = default;
};

// One FigurasP row's texts, in `Fila` order.
struct ShapeRow {
    QString medida, tipo, direccion;
    bool operator==(const ShapeRow&) const = default;
};

struct ClientShape {
    QString codigo; // the shape's number within the client
    QString nombre;
    std::vector<ShapeSegment> segments;
    // Why the stored rows do not read as a shape; empty when they do.
    QString unreadable;
    bool readable() const { return unreadable.isEmpty(); }
};

// ---- the bar's shape code

inline const QString kClientShapePrefix = QStringLiteral("P");
// The letter group of client shapes in bar marks ("4147F"): no catalogue
// shape has it, and one letter after the length digits reads as a group.
inline const QString kClientShapeForma = QStringLiteral("F");

QString clientShapeCode(const QString& codigo);
bool isClientShapeCode(const QString& figura);
// The shape's number of a bar's code; empty for a catalogue code.
QString clientShapeNumber(const QString& figura);

// ---- rows and texts

inline const QString kRecta = QStringLiteral("Recta");
inline const QString kGancho = QStringLiteral("Gancho");
inline const QString kArco = QStringLiteral("Arco");

QString kindText(SegmentKind kind);
// "Recta", "Gancho", "Arco", their first letters, and "L"/"Longitud" for a
// leg, in any case; unset for anything else.
std::optional<SegmentKind> kindOf(const QString& text);
// The compass word of a direction a segment may be given, or unset.
std::optional<double> compassDirection(const QString& text);
// A turn, sweep or compass word as typed; unset when it is neither.
std::optional<ShapeSegment> segmentOf(const QString& letter, const QString& kind,
                                      const QString& direction);
QString directionText(const ShapeSegment& segment);

ClientShape readShape(const QString& codigo, const QString& nombre,
                      const std::vector<ShapeRow>& rows);
std::vector<ShapeRow> rowsOf(const ClientShape& shape);

// ---- the chain

// Each letter once, in the order the chain first uses it: the dimension
// grid's lines.
QStringList shapeLetters(const ClientShape& shape);
// The turn before each segment (0 for the first and before an arc), with
// compass directions turned into turns.
std::vector<double> turnsOf(const ClientShape& shape);
// The direction the first segment is drawn in.
double firstHeading(const ClientShape& shape);
// Bent round the small mandrel as a tie: it has a 135-degree hook, or its
// legs turn round by 240 degrees or more.
bool isTie(const ClientShape& shape);

// Why the chain cannot be drawn and bent, whatever its values; empty when
// it can. A bar row holds at most kDimensionSlots letters.
QString designProblem(const ClientShape& shape);

} // namespace editor
