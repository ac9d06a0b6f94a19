/*
 * Checks a finished plan against its request and returns one message per mismatch, or an empty
 * list when every check holds. planFaults first gathers, per diameter and quality, the pieces the
 * request expects. A line no longer than that size's longest stock is expected whole. A longer one
 * must appear among the group's lapped bars, and its segments are expected instead, named with the
 * mark and " T1", " T2" and so on. checkGroup then recounts each group's patterns against those
 * pieces, the stock lengths and limits, and the totals stored in the group.
 */
#include "cutting/feasibility.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace cutting {

namespace {

using PieceKey = std::tuple<int, QString>; // length, mark

// Returns the first group with that diameter and quality, or nullptr.
const GroupPlan* groupOf(const CuttingPlan& plan, const QString& diametro, const QString& calidad) {
    for (const GroupPlan& g : plan.groups)
        if (g.diametro == diametro && g.calidad == calidad) return &g;
    return nullptr;
}

// Every figure is recomputed from the patterns, never taken from the group's stored totals, which
// are compared only at the end.
void checkGroup(const CutRequest& request, const GroupPlan& g,
                std::map<PieceKey, long long> expected, QStringList& faults) {
    const QString name = g.diametro + QLatin1Char(' ') + g.calidad;
    const std::vector<StockLength> stock = request.stock.lengthsFor(g.diametro, g.calidad);
    std::map<PieceKey, long long> cut;
    std::map<int, long long> used;
    long long bought = 0, bars = 0, lengths = 0, kept = 0;
    for (const Pattern& p : g.patterns) {
        const auto s = std::find_if(stock.begin(), stock.end(),
                                    [&](const StockLength& x) { return x.length == p.stock; });
        if (s == stock.end())
            faults << QStringLiteral("%1: patrón sobre una barra de %2 mm que no está en el stock.")
                          .arg(name)
                          .arg(p.stock);
        if (p.times <= 0)
            faults << QStringLiteral("%1: patrón usado %2 veces.").arg(name).arg(p.times);
        long long sum = 0, n = 0;
        for (const PatternCut& c : p.cuts) {
            if (c.count <= 0 || c.length <= 0)
                faults << QStringLiteral("%1: corte vacío en un patrón.").arg(name);
            // Pieces are keyed by length and mark, so equal lengths under different marks are
            // counted apart.
            cut[{c.length, c.mark}] += p.times * c.count;
            sum += (long long)c.count * c.length;
            n += c.count;
        }
        // n pieces need n − 1 kerfs between them: three pieces of 1000 with kerf 5 load 3010.
        const long long load = n == 0 ? 0 : sum + (long long)request.kerf * (n - 1);
        if (n == 0) faults << QStringLiteral("%1: patrón sin piezas.").arg(name);
        if (load > p.stock)
            faults << QStringLiteral("%1: patrón de %2 mm en una barra de %3 mm.")
                          .arg(name)
                          .arg(load)
                          .arg(p.stock);
        // The last cut's kerf comes off the remainder as well: stock 6000 with load 3010 leaves
        // 2985, and a load that fills the bar leaves 0.
        if (p.remainder != std::max(0LL, p.stock - load - request.kerf))
            faults
                << QStringLiteral("%1: sobrante de %2 mm mal contado.").arg(name).arg(p.remainder);
        used[p.stock] += p.times;
        bought += p.times * p.stock;
        bars += p.times;
        lengths += p.times * sum;
        // Only positive remainders of at least minOffcut count as kept.
        if (p.remainder >= request.minOffcut && p.remainder > 0) kept += p.times * p.remainder;
    }
    for (const StockLength& s : stock)
        if (s.available && used[s.length] > *s.available)
            faults << QStringLiteral("%1: %2 barras de %3 mm y sólo hay %4.")
                          .arg(name)
                          .arg(used[s.length])
                          .arg(s.length)
                          .arg(*s.available);
    // A missing piece is read through operator[], so it is reported as cut 0 times.
    for (const auto& [key, n] : expected)
        if (cut[key] != n)
            faults << QStringLiteral("%1: la pieza %2 de %3 mm se corta %4 veces y se pidió %5.")
                          .arg(name, std::get<1>(key))
                          .arg(std::get<0>(key))
                          .arg(cut[key])
                          .arg(n);
    // The n != 0 test skips the zero entries the loop above just inserted.
    for (const auto& [key, n] : cut)
        if (!expected.count(key) && n != 0)
            faults << QStringLiteral("%1: la pieza %2 de %3 mm no se pidió.")
                          .arg(name, std::get<1>(key))
                          .arg(std::get<0>(key));
    // Waste is everything bought that is neither piece nor kept offcut: kerfs and short
    // remainders.
    if (bought != g.bought || bars != g.bars || kept != g.kept ||
        g.waste != bought - lengths - kept)
        faults << QStringLiteral("%1: los totales no cuadran con los patrones.").arg(name);
    // The allowance is relative 1e-6 of what was bought plus 1 mm.
    if (g.lpBound > double(bought) + 1e-6 * double(bought) + 1)
        faults << QStringLiteral("%1: la cota inferior pasa lo comprado.").arg(name);
}

} // namespace

QStringList planFaults(const CutRequest& request, const CuttingPlan& plan) {
    QStringList faults;
    std::map<std::pair<QString, QString>, std::map<PieceKey, long long>> expected;
    for (const PieceLine& line : request.pieces) {
        if (line.count <= 0) continue;
        const GroupPlan* g = groupOf(plan, line.diametro, line.calidad);
        if (!g) {
            faults << QStringLiteral("%1: la barra %2 no está en el plan.")
                          .arg(line.origin, line.mark);
            continue;
        }
        auto& wanted = expected[{line.diametro, line.calidad}];
        int longest = 0;
        for (const StockLength& s : request.stock.lengthsFor(line.diametro, line.calidad))
            longest = std::max(longest, s.length);
        // A piece that fits the longest stock is expected whole, with no laps.
        if (line.length <= longest) {
            wanted[{line.length, line.mark}] += line.count;
            continue;
        }
        const auto lapped =
            std::find_if(g->lapped.begin(), g->lapped.end(), [&](const LappedBar& b) {
                // A lapped bar matches only on mark, length and origin together.
                return b.mark == line.mark && b.length == line.length && b.origin == line.origin;
            });
        if (lapped == g->lapped.end()) {
            faults << QStringLiteral(
                          "%1: la barra %2 es más larga que el stock y no está traslapada.")
                          .arg(line.origin, line.mark);
            continue;
        }
        long long reach = 0;
        for (size_t s = 0; s < lapped->segments.size(); ++s) {
            const int segment = lapped->segments[s];
            // Each segment must fit in a bar and be longer than the lap it gives up.
            if (segment > longest || segment <= lapped->lap)
                faults << QStringLiteral("%1: tramo de %2 mm imposible.")
                              .arg(line.origin)
                              .arg(segment);
            reach += segment;
            wanted[{segment, QStringLiteral("%1 T%2").arg(line.mark).arg(s + 1)}] += line.count;
        }
        // k segments are joined by k − 1 laps: 12000 + 6000 with a lap of 600 reach 17400.
        reach -= (long long)lapped->lap * (long long)(lapped->segments.size() - 1);
        if (reach < line.length)
            faults << QStringLiteral("%1: los tramos traslapados no alcanzan %2 mm.")
                          .arg(line.origin)
                          .arg(line.length);
    }
    // A group no line asked for gets an empty map, so any pieces it cuts are reported as not
    // requested.
    for (const GroupPlan& g : plan.groups)
        checkGroup(request, g, expected[{g.diametro, g.calidad}], faults);
    return faults;
}

} // namespace cutting
