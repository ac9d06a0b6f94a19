#pragma once
// Supplier bar marks: reading a typed mark ("567L", "10956L", "55G789U"),
// the checks and messages of typing one, and composing a row's bar mark.
// Registering marks against the project's used marks is in markregistry.h.

#include "editor/model/notice.h"
#include "store/Database.h"

#include <QString>

#include <optional>
#include <vector>

namespace editor {

enum class MarkStatus { Valid, Invalid, OddStirrup };

struct DecodedMark {
    MarkStatus status = MarkStatus::Invalid;
    bool wire = false;
    QString size;      // "5", "10", "5.5mm"
    double length = 0; // centimetres, the metre multiplier applied
    QString group;     // shape letter group, to be found in `Marca.Forma`

    bool valid() const { return status == MarkStatus::Valid; }
};

// The shape letter group: the last character when a digit stands before it,
// else the last two.
QString markGroup(const QString& mark);

// Reads a mark (blanks around it ignored, letters upper-cased). Metre marks
// multiply the length digits by 100. Never throws; anything that is not a
// mark comes back Invalid.
DecodedMark decodeMark(const QString& mark, bool metreMarks);

// "2900R" and "21200R" are not made.
bool isRefusedMark(const QString& mark);

// The checks of a mark typed in column 1 under the supplier system.
struct TypedMark {
    QString mark; // upper-cased, as column 1 shows it
    DecodedMark decoded;
    bool refused = false;   // column 1 is emptied
    bool sizeKnown = false; // the size is one of `Diametro.Nombre`
    QString shapeCode;      // `Marca.Figura` of the group; empty when unknown
    // Shown in order. When one is the KeepMarkOverTwelve question and the
    // answer is No, the caller empties column 1 and stops there.
    std::vector<Notice> notices;
    // The transport flag once every notice was shown (Yes to the question):
    // "3" for a mark over 12 m, "" for an unknown group; unset: unchanged.
    std::optional<QString> transporte;

    // The row is then filled from the mark: size, grade and class from the
    // size, column 4 and `ValorMarca` = length, column 9 = shapeCode.
    bool fillsRow() const { return decoded.valid() && sizeKnown && !shapeCode.isEmpty(); }
};

TypedMark typeMark(store::Database& db, const QString& typed, bool metreMarks);

// The message that refuses "2900R" and "21200R".
Notice refusedMarkNotice();

// Bar mark: size number, "G" for grades other than "W60", the cut length
// rounded (halves to even) and the letter group.
QString composeBarMark(const QString& size, const QString& grade, double cutLength,
                       const QString& forma);

// The bar mark is the base mark followed by a counter ("5300L1" of "5300L").
bool isCountedMark(const QString& barMark, const QString& base);

// `Marca.Forma` of a shape code (a trailing "A" of the code is dropped);
// empty when the shape has no group. Every client shape has the group "F".
QString formaOfShape(store::Database& db, const QString& shapeCode);
// `Marca.Figura` of a letter group; empty when unknown.
QString shapeOfForma(store::Database& db, const QString& forma);

// Mark check when the user leaves the dimension grid.
struct MarkOnLeave {
    std::optional<QString> barMark; // new column 2; unset when the shape has no group
    std::vector<Notice> notices;
    bool emptyRow = false; // the composed mark is not made: empty columns 1 to 63
};
MarkOnLeave checkMarkOnLeave(store::Database& db, const QString& size, const QString& grade,
                             const QString& shapeCode, double cutLength, const QString& userMark,
                             bool supplierMarks);

// `ValorMarca` of a row shown again: the length read from its bar mark
// (column 2), its counter dropped; unset when the mark does not read.
std::optional<double> markValueOfBarMark(const QString& barMark, const QString& size,
                                         bool metreMarks);

} // namespace editor
