#include "meshes/WireSizes.h"

#include "store/numbers.h"

#include <QStringList>

#include <cmath>

namespace meshes {

WireSizes WireSizes::read(store::Database& db) {
    WireSizes out;
    store::Cursor c = db.query(QStringLiteral("SELECT Codigo, PesoU FROM Diametro"));
    while (c.next()) {
        const QString code = c.text(0).trimmed();
        // Wire codes are the diameter followed by "mm" ("6.5mm"); bar sizes
        // are eighths of an inch and no diameter in mm.
        if (!code.endsWith(QLatin1String("mm"), Qt::CaseInsensitive) || c.isNull(1)) continue;
        const QStringView number = QStringView(code).chopped(2);
        if (!store::hasLeadingNumber(number)) continue;
        const double kg = c.number(1);
        if (kg > 0) out.add(store::leadingNumber(number), kg);
    }
    return out;
}

std::optional<double> WireSizes::kgPerMetre(double diameterMm) const {
    // Typed diameters are compared as the catalogue writes them.
    auto it = sizes_.lower_bound(diameterMm - 1e-9);
    if (it == sizes_.end() || std::abs(it->first - diameterMm) > 1e-9) return std::nullopt;
    return it->second;
}

QString WireSizes::offered() const {
    QStringList out;
    for (const auto& [d, kg] : sizes_) out << store::formatNumber(d);
    return out.join(QStringLiteral(", "));
}

} // namespace meshes
