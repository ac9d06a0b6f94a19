#pragma once
// The tie-wire offer made before a list is sent: annealed wire in rolls,
// stock item "01", sold in multiples of 25 kg, about 25 kg per tonne of bars.

#include "store/Database.h"
#include "ui/Context.h"

#include <QString>
#include <optional>

namespace exchange {

inline const QString kTieWireCode = QStringLiteral("01");
inline const QString kTieWireName = QStringLiteral("ALB RCD CAL 17");
constexpr int kTieWireMultiple = 25;

inline const QString kTieWireQuestion =
    QStringLiteral("Se ha detectado que no ha pedido Alambre Recocido en rollo, Desea pedirlo?");
inline const QString kTieWireZero = QStringLiteral("El valor no puede ser 0");
inline const QString kTieWireMultipleMessage =
    QStringLiteral("Este producto solo se vende en multiplos de 25 kilos con minimo de 25 kilos");

// The list already orders the wire: no offer.
bool hasTieWire(store::Database& db, const ui::ListChoice& list);
// Sum of the bar rows' and the special meshes' weights; none when the list
// has neither.
std::optional<double> barWeight(store::Database& db, const ui::ListChoice& list);

struct TieWireOffer {
    long long barKg = 0;     // the bar weight in whole kilograms
    long long suggested = 0; // 25 kg per tonne, whole kilograms
    long long proposed = 0;  // the suggestion in whole rolls of 25 kg
};
// Halves go away from zero, decided on the decimal value: 2,100 kg suggest
// 52.5 -> 53 kg.
TieWireOffer tieWireOffer(double barWeight);
QString tieWirePrompt(const TieWireOffer& offer);

// What an answer of the input box means.
enum class TieWireAnswer { Accepted, Cancelled, Zero, NotMultiple };
TieWireAnswer readTieWireAnswer(const QString& text, int* kilos);

// Adds the stock row of `kilos` kg of wire to the list's stock products and
// sets their element weight to the new sum; one transaction.
void addTieWire(store::Database& db, const ui::ListChoice& list, int kilos);

} // namespace exchange
