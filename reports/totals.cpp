/*
 * Sums a report's lines into totals. PS lines add only to the stock weight, and MA lines add to
 * the mesh weight and pieces. Every other line adds to a per-size entry, keyed by diameter and
 * grade compared case-insensitively. The entries are then sorted with sizeBefore on the diameter,
 * and by grade within one diameter.
 */
#include "reports/totals.h"

#include "store/numbers.h"

#include <algorithm>

namespace reports {

namespace {
// Any size whose text contains "mm", in any case, counts as wire.
bool isWire(const QString& size) { return size.contains(QLatin1String("mm"), Qt::CaseInsensitive); }
} // namespace

double Totals::peso() const {
    double sum = stockPeso + meshPeso;
    for (const SizeTotal& t : bySize) sum += t.peso;
    return sum;
}

bool sizeBefore(const QString& a, const QString& b) {
    // Bars come before wire, then the lower leading number, then case-insensitive text. So "4"
    // comes before "10" because 4 < 10, and "10" comes before "5mm" because bars go first.
    if (isWire(a) != isWire(b)) return !isWire(a);
    const double na = store::leadingNumber(a), nb = store::leadingNumber(b);
    if (na != nb) return na < nb;
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

QString sizeLabel(const QString& diametro) {
    // An empty size stays empty rather than becoming a bare "No. ".
    if (diametro.isEmpty() || isWire(diametro)) return diametro;
    return QStringLiteral("No. ") + diametro;
}

Totals totalsOf(const ReportData& data) {
    Totals t;
    for (const ReportElement& e : data.elements) {
        for (const ReportLine& l : e.lines) {
            if (l.tipo == QLatin1String("PS")) {
                // Sold by the kilo or the unit: their quantities do not add up.
                t.stockPeso += l.summaryWeight();
                continue;
            }
            if (l.tipo == QLatin1String("MA")) {
                t.meshPeso += l.summaryWeight();
                t.meshPiezas += l.total;
                continue;
            }
            // Linear search through the entries. The first line of a new diameter and grade pair
            // creates its entry with zero totals.
            auto it = std::find_if(t.bySize.begin(), t.bySize.end(), [&](const SizeTotal& s) {
                return s.diametro.compare(l.diametro, Qt::CaseInsensitive) == 0 &&
                       s.calidad.compare(l.calidad, Qt::CaseInsensitive) == 0;
            });
            if (it == t.bySize.end()) {
                t.bySize.push_back({l.diametro, l.calidad, 0, 0, 0});
                it = t.bySize.end() - 1;
            }
            it->piezas += l.total;
            // Lengths are divided by 100 to give metres: 12 pieces of 250 give 30.
            it->metros += l.total * l.longitud / 100.0;
            it->peso += l.summaryWeight();
        }
    }
    std::sort(t.bySize.begin(), t.bySize.end(), [](const SizeTotal& a, const SizeTotal& b) {
        if (a.diametro.compare(b.diametro, Qt::CaseInsensitive) != 0)
            return sizeBefore(a.diametro, b.diametro);
        // Grades are compared case-sensitively here, although grouping treated them
        // case-insensitively.
        return a.calidad < b.calidad;
    });
    return t;
}

} // namespace reports
