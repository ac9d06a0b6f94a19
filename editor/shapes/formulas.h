#pragma once
// The formulas the dimension grid `Medidas` carries: the cut length in
// column 5 by shape code, and the catalogue's "Valor" formula that derives
// one dimension from the length read from a mark.

#include "store/Database.h"

#include <QString>

#include <optional>

namespace editor {

// Column 5 of every line: "C4" for "801", "Round(PI()*C1+C2,0)" for "802",
// "Round(PI()*C3+C4+(C1*2),0)" for "803", "804" and "821", and
// "sum(D1:D20)" for every other shape.
QString lengthFormula(const QString& shapeCode);

struct ValorFormula {
    QString letter;  // the line that gets the formula; when no line has it, the last visible one
    QString formula; // in grid notation, "Valor" still in it
};

// The shape's length formula for the size: the standard-hook one
// (`GanchoE` = 1) when the catalogue has it, else the one without hooks.
std::optional<ValorFormula> readValorFormula(store::Database& db, const QString& shapeCode,
                                             const QString& size);

// Every "Valor" replaced by the mark's length.
QString withMarkValue(const QString& formula, double markValue);

// Filling a shape of fewer than four lines from a mark: what the caller
// writes into line 1, line 2 and the row's second value slot (column 19).
struct ShortShapeFill {
    std::optional<double> line1;
    std::optional<double> line2;
    std::optional<double> slot2;
};
// line1 and line3 are the values standing in those lines (0 when empty);
// `straight` is a mark ending in "R".
ShortShapeFill fillShortShape(int lineCount, double line1, double line3, double markValue,
                              bool straight);

} // namespace editor
