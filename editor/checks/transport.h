#pragma once
// Fabrication and transport checks of a bar row: the stock-length rules
// (12 m bars, 6 m wire) and the rules by shape with the truck-size tables.

#include "editor/model/barrow.h"
#include "editor/model/notice.h"

#include <QString>

#include <optional>
#include <vector>

namespace editor {

// A row of a truck-size table: when the banded side lies strictly between
// low and high and the other side is above limit, the bar does not travel.
struct TruckBand {
    double low, high;
    double limit;
    const char* text1;
    const char* text2;
};

// Table 1, for bars whose side X is above 340 (bands on Y).
const std::vector<TruckBand>& truckTable1();
// Table 2, for bars whose side X is at most 340 (bands on X).
const std::vector<TruckBand>& truckTable2();

// The truck-size verdict for the sides X and Y, named as given: what does
// not travel ("Por problemas de transporte si ..."), else unset.
std::optional<QString> truckLimit(double x, double y, const QString& xName, const QString& yName);
// The same for a bar, named by its letters, with the question the bar
// check asks after it.
std::optional<QString> truckMessage(double x, double y, const QString& xLetter,
                                    const QString& yLetter);

struct TransportCheck {
    // Shown in order; a KeepStraightOverTwelve question answered No empties
    // the row and ends the check (the flags below then do not apply).
    std::vector<Notice> notices;
    ProblemFlags flags; // the row's flags after the check
};

// The check of a bar row (shape code, size) over the lines of its dimension
// grid. `Transporte` starts clear; `Fabricacion` is kept.
TransportCheck checkTransport(const QString& shapeCode, const QString& size,
                              const std::vector<Dimension>& lines, ProblemFlags flags);

// The question for a typed length dimension over 12 m (unset when none is
// due); its answer is a KeepDimensionOverTwelve.
std::optional<Notice> dimensionLengthQuestion(const QString& shapeCode, const QString& size,
                                              const Dimension& typed);

// "La máxima longitud comercial de la barra No. <size> es 12 m. ..." asked
// for a straight bar or a mark over 12 m.
QString commercialLengthText(const QString& size);

// A dimension typed as 0 or less.
Notice zeroDimensionNotice();

} // namespace editor
