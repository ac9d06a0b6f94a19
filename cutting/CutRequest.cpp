/*
 * Picks which stock lengths apply to a bar size and grade, and turns the user's typed list of
 * stock lengths into millimetre lengths with optional bar limits.
 */
#include "cutting/CutRequest.h"

#include <QRegularExpression>

#include <cmath>

namespace cutting {

bool isWire(const QString& diametro) {
    return diametro.contains(QLatin1String("mm"), Qt::CaseInsensitive);
}

std::vector<StockLength> StockCatalogue::lengthsFor(const QString& diametro,
                                                    const QString& calidad) const {
    // A user list overrides everything; next comes the catalogue entry for size and grade, where
    // an empty entry counts as missing; last, the default for wire or bar. Example: "6mm" absent
    // from the catalogue gets 6000 only.
    if (!common.empty()) return common;
    const auto it = bySize.constFind(key(diametro, calidad));
    if (it != bySize.constEnd() && !it->empty()) return *it;
    return isWire(diametro) ? wireDefault : barDefault;
}

std::optional<std::vector<StockLength>> parseStockLengths(const QString& text, QString* error) {
    static const QRegularExpression item(
        QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)\\s*(?::\\s*(\\d+)\\s*)?$"));
    std::vector<StockLength> out;
    // Commas separate items, so decimals need a point: "6,5" reads as 6 and 5 metres. An empty
    // text or a trailing comma leaves an empty part, which fails the match and refuses the whole
    // list.
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("[,;]")));
    for (const QString& part : parts) {
        const QRegularExpressionMatch m = item.match(part);
        const double metres = m.hasMatch() ? m.captured(1).toDouble() : 0;
        // Nothing shorter than a piece worth cutting, nothing a truck cannot carry.
        if (!m.hasMatch() || metres < 0.5 || metres > 30) {
            if (error)
                *error = QStringLiteral("Longitud de stock no válida: \"%1\" (escriba metros "
                                        "separados por comas, como 6,9,12; un límite de barras "
                                        "va tras dos puntos, como 12:40).")
                             .arg(part.trimmed());
            return std::nullopt;
        }
        // Metres become rounded millimetres: 12.5 gives 12500, and "12:40" gives 12000 with 40
        // bars available.
        StockLength s{int(std::lround(metres * 1000)), {}};
        if (!m.captured(2).isEmpty()) s.available = m.captured(2).toLongLong();
        out.push_back(s);
    }
    return out;
}

} // namespace cutting
