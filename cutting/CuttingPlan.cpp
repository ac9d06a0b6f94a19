/*
 * Computes derived figures of a cutting plan: the piece count and piece length of a pattern,
 * display names for methods and sizes, and a group's waste share of what was bought.
 */
#include "cutting/CuttingPlan.h"

namespace cutting {

int Pattern::pieceCount() const {
    int n = 0;
    for (const PatternCut& c : cuts) n += c.count;
    return n;
}

// Sums piece lengths only; kerf and remainder are not included.
int Pattern::piecesLength() const {
    int n = 0;
    for (const PatternCut& c : cuts) n += c.count * c.length;
    return n;
}

QString methodName(Method method) {
    switch (method) {
    case Method::Integer: return QStringLiteral("programa entero");
    case Method::Diving: return QStringLiteral("inmersión en el LP");
    case Method::Rounding: return QStringLiteral("redondeo del LP");
    case Method::FirstFit: return QStringLiteral("primer ajuste decreciente");
    }
    return {};
}

// Uses the same "mm" test as isWire: "4" becomes "No. 4".
QString sizeLabel(const QString& diametro) {
    return diametro.contains(QLatin1String("mm"), Qt::CaseInsensitive)
               ? diametro
               : QStringLiteral("No. ") + diametro;
}

// Zero bought gives 0 instead of dividing by zero; waste 600 of 12000 bought gives 5.
double GroupPlan::wastePercent() const {
    return bought > 0 ? 100.0 * double(waste) / double(bought) : 0.0;
}

} // namespace cutting
