#pragma once
// Weights of bars, elements and lists: the figures the editor shows and the
// recomputation of a stored list's weights after an import.

#include "store/Database.h"

#include <QString>

namespace editor {

// Weight of one piece: unit weight (kg/m) × cut length (cm) / 100.
double pieceWeight(double kgPerMetre, double longitudCm);
// Weight of a line: piece weight × total pieces.
double lineWeight(double pieceWeight, double totalPieces);
// The piece-weight formula of the bar grid's column 10: "(D#/100)*1.552".
QString pesoUFormula(double kgPerMetre);

// FPesoE: the element's sum rounded to whole kilograms (halves to even);
// empty when the sum cell is empty.
QString elementWeightLabel(const QString& sumCell);
// FPesoL: rest of the list (FPesoT) plus the element (FPesoE), no decimals,
// thousands separated.
QString listWeightLabel(const QString& restOfList, const QString& elementWeight);

// FPesoT when a list is chosen: the stored weight of the list, its special
// meshes included; empty when the list has neither.
QString storedListWeight(store::Database& db, const QString& cliente, const QString& obra,
                         const QString& frente, const QString& lista);

// `RecalculaFactores`: piece and line weights of the list's bars from
// Diametro, of its length-sold stock products from Items, then every
// element's PesoE. Rows whose size or item is not in the catalogue keep
// their weights. One transaction.
void recalculaFactores(store::Database& db, const QString& cliente, const QString& obra,
                       const QString& lista);

} // namespace editor
