/*
 * Turns a request into a plan, one size-and-grade group at a time. Groups are ordered bars first
 * by number, then wires. Each group's stock lengths are filtered, sorted longest first and made
 * unique. Bars longer than the longest stock length become lapped segments. Demand is gathered per
 * cut length, longest first, one item per length, and solveGroup lays it out. markedPatterns then
 * hands each length's marks back onto the layout's bars in the order the lines came. Once anything
 * is refused, no later group is solved and the plan's groups are cleared.
 */
#include "cutting/planner.h"

#include "cutting/groupsolver.h"

#include <QElapsedTimer>
#include <QMap>

#include <algorithm>
#include <cassert>
#include <deque>
#include <map>

namespace cutting {

namespace {

// Millimetres as metres with two decimals: 3450 gives "3.45".
QString metres(int mm) { return QString::number(mm / 1000.0, 'f', 2); }

// Bar sizes by their number, then wire sizes by their diameter.
bool sizeBefore(const QString& a, const QString& b) {
    const bool wa = isWire(a), wb = isWire(b);
    if (wa != wb) return !wa;
    const double na =
        a.toDouble() ? a.toDouble() : QString(a).remove(QStringLiteral("mm")).toDouble();
    const double nb =
        b.toDouble() ? b.toDouble() : QString(b).remove(QStringLiteral("mm")).toDouble();
    if (na != nb) return na < nb;
    return a < b;
}

// left is the number of pieces of this mark still to be placed for one cut length.
struct MarkCount {
    QString mark;
    long long left;
};

struct Group {
    QString diametro, calidad;
    std::vector<PieceLine> lines;
};

// Assigns the marks of each length to the pieces of the layout, in the
// order the lines came, and gathers equal bars into patterns.
std::vector<Pattern> markedPatterns(const Instance& instance, const Layout& layout,
                                    std::vector<std::deque<MarkCount>>& marks) {
    // The key is the stock length plus the ordered cuts (length, mark, count). An identical bar
    // met later adds its copies to the existing pattern instead of starting a new one.
    std::map<std::pair<int, std::vector<std::tuple<int, QString, int>>>, size_t> index;
    std::vector<Pattern> out;
    auto addPattern = [&](int stock, std::vector<PatternCut> cuts, long long times) {
        std::vector<std::tuple<int, QString, int>> key;
        for (const PatternCut& c : cuts) key.emplace_back(c.length, c.mark, c.count);
        auto [it, fresh] = index.emplace(std::make_pair(stock, std::move(key)), out.size());
        if (!fresh) {
            out[it->second].times += times;
            return;
        }
        Pattern p;
        p.stock = stock;
        p.cuts = std::move(cuts);
        p.times = times;
        const long long load = instance.load(p.piecesLength(), p.pieceCount());
        // The remainder is the stock less the load of its pieces and one further kerf, floored at
        // zero.
        p.remainder = int(std::max(0LL, stock - load - instance.kerf));
        out.push_back(std::move(p));
    };
    for (size_t c = 0; c < layout.columns.size(); ++c) {
        const Column& column = layout.columns[c];
        const int stock = instance.stock[size_t(column.stock)].length;
        long long left = layout.times[c];
        while (left > 0) {
            // Copies that the first mark of every length fills alone.
            long long run = left;
            for (const auto& [item, count] : column.items) {
                // Every piece the layout makes must have a mark waiting; this holds only when the
                // layout covers the demand exactly.
                assert(!marks[size_t(item)].empty());
                // run is the largest number of copies on which every head mark covers its item's
                // count on each copy. A head with 10 left and a count of 3 allows 3 copies.
                run = std::min(run, marks[size_t(item)].front().left / count);
            }
            // When some head cannot fill even one copy, run is 0. One copy is made, and that
            // item's pieces spread over several marks.
            const long long copies = std::max(1LL, run);
            std::vector<PatternCut> cuts;
            for (const auto& [item, count] : column.items) {
                const int length = instance.items[size_t(item)].length;
                for (long long need = count; need > 0;) {
                    assert(!marks[size_t(item)].empty());
                    MarkCount& head = marks[size_t(item)].front();
                    const long long take = std::min(need, head.left / copies);
                    cuts.push_back({length, head.mark, int(take)});
                    // Each cut of a run uses take pieces per copy. A head emptied to zero is
                    // popped so the next mark takes over.
                    head.left -= take * copies;
                    if (head.left == 0) marks[size_t(item)].pop_front();
                    need -= take;
                }
            }
            addPattern(stock, std::move(cuts), copies);
            left -= copies;
        }
    }
    return out;
}

} // namespace

std::vector<int> lapSegments(int length, int longest, int lap) {
    if (lap <= 0 || lap >= longest || length <= longest) return {};
    // n segments reach n * longest - (n - 1) * lap.
    const long long n = (length - lap + (longest - lap) - 1) / (longest - lap);
    std::vector<int> segments(size_t(n - 1), longest);
    // The last segment takes what is left plus the laps: 15000 + 600 - 12000 = 3600, and 12000 +
    // 3600 - 600 = 15000.
    segments.push_back(int(length + (n - 1) * lap - (n - 1) * longest));
    return segments;
}

CuttingPlan planCuts(const CutRequest& request, const std::function<bool(int, int)>& progress) {
    CuttingPlan plan;
    plan.kerf = request.kerf;
    plan.minOffcut = request.minOffcut;
    QMap<QString, Group> groups;
    for (const PieceLine& line : request.pieces) {
        // Lines with no pieces are dropped silently. A line with no length is refused by its
        // origin, so no group is solved afterwards.
        if (line.count <= 0) continue;
        if (line.length <= 0) {
            plan.refused
                << QStringLiteral("%1: la barra no tiene longitud de corte.").arg(line.origin);
            continue;
        }
        // Grouping is by the catalogue key, so equal size and grade share one group whatever row
        // they came from.
        Group& g = groups[StockCatalogue::key(line.diametro, line.calidad)];
        g.diametro = line.diametro;
        g.calidad = line.calidad;
        g.lines.push_back(line);
    }
    std::vector<Group*> order;
    for (Group& g : groups) order.push_back(&g);
    std::stable_sort(order.begin(), order.end(), [](const Group* a, const Group* b) {
        if (a->diametro != b->diametro) return sizeBefore(a->diametro, b->diametro);
        return a->calidad < b->calidad;
    });

    int done = 0;
    for (Group* g : order) {
        // progress hears the index of the group about to start. false stops here, keeping the
        // groups finished so far.
        if (progress && !progress(done++, int(order.size()))) break;
        QElapsedTimer clock;
        clock.start();
        GroupPlan out;
        out.diametro = g->diametro;
        out.calidad = g->calidad;
        out.kgPerMetre = request.kgPerMetre.value(g->diametro);
        Instance instance;
        instance.kerf = request.kerf;
        for (const StockLength& s : request.stock.lengthsFor(g->diametro, g->calidad))
            if (s.length > 0 && !(s.available && *s.available < 0)) instance.stock.push_back(s);
        // Sorting longest first puts equal lengths side by side, so unique keeps one of each, and
        // front() is then the longest.
        std::sort(instance.stock.begin(), instance.stock.end(),
                  [](const StockLength& a, const StockLength& b) { return a.length > b.length; });
        instance.stock.erase(std::unique(instance.stock.begin(), instance.stock.end(),
                                         [](const StockLength& a, const StockLength& b) {
                                             return a.length == b.length;
                                         }),
                             instance.stock.end());
        if (instance.stock.empty()) {
            plan.refused << QStringLiteral("No hay longitudes de stock para la barra %1 %2.")
                                .arg(g->diametro, g->calidad);
            continue;
        }
        const int longest = instance.stock.front().length;
        // A size with no lap gets 0, which makes lapSegments return nothing and the bar refused.
        const int lap = request.laps.value(g->diametro, 0);
        // Cut length -> the marks that need it, in the order they came.
        std::map<int, std::deque<MarkCount>, std::greater<int>> byLength;
        for (const PieceLine& line : g->lines) {
            if (line.length <= longest) {
                byLength[line.length].push_back({line.mark, line.count});
                continue;
            }
            // Only straight bars that are not wire may be lapped.
            const std::vector<int> segments = line.straight && !isWire(line.diametro)
                                                  ? lapSegments(line.length, longest, lap)
                                                  : std::vector<int>{};
            if (segments.empty()) {
                plan.refused << QStringLiteral(
                                    "%1: la barra %2 de %3 m es más larga que la barra de stock "
                                    "más larga (%4 m) y no se puede traslapar.")
                                    .arg(line.origin, line.mark, metres(line.length),
                                         metres(longest));
                continue;
            }
            out.lapped.push_back({line.mark, line.origin, line.length, lap, line.count, segments});
            for (size_t s = 0; s < segments.size(); ++s)
                byLength[segments[s]].push_back(
                    {QStringLiteral("%1 T%2").arg(line.mark).arg(s + 1), line.count});
        }
        std::vector<std::deque<MarkCount>> marks;
        for (auto& [length, queue] : byLength) {
            long long demand = 0;
            for (const MarkCount& m : queue) demand += m.left;
            instance.items.push_back({length, demand});
            // pieces counts lapped segments one by one, not the bars they make.
            out.pieces += demand;
            marks.push_back(std::move(queue));
        }
        // A group is also skipped when every one of its lines was refused.
        if (!plan.refused.isEmpty() || instance.items.empty()) continue;
        const std::optional<GroupSolution> solved = solveGroup(instance, request.secondsPerGroup);
        if (!solved) {
            plan.refused << QStringLiteral(
                                "Las barras de stock disponibles no alcanzan para cortar la "
                                "barra %1 %2.")
                                .arg(g->diametro, g->calidad);
            continue;
        }
        out.patterns = markedPatterns(instance, solved->layout, marks);
        out.method = solved->method;
        out.lpBound = solved->lpBound;
        out.roundedBound = solved->roundedBound;
        out.boundUnit = solved->unit;
        out.firstFitBought = solved->firstFitCost;
        out.firstFitBars = solved->firstFitBars;
        long long lengths = 0;
        for (const Pattern& p : out.patterns) {
            out.bars += p.times;
            out.bought += p.times * p.stock;
            lengths += p.times * p.piecesLength();
            // The positive check matters when minOffcut is 0: an empty remainder is not an offcut.
            if (p.remainder >= request.minOffcut && p.remainder > 0) {
                out.kept += p.times * p.remainder;
                out.offcuts += p.times;
            }
        }
        // Kerf losses and remainders shorter than minOffcut all fall into waste.
        out.waste = out.bought - lengths - out.kept;
        // Stock use follows the instance's longest-first order and lists only the lengths used.
        for (const StockLength& s : instance.stock) {
            long long bars = 0;
            for (const Pattern& p : out.patterns)
                if (p.stock == s.length) bars += p.times;
            if (bars > 0) out.stockUse.push_back({s.length, bars});
        }
        // Proven only when the relaxation solved and the stock bought equals the LP bound rounded
        // up to the cost unit.
        out.provenOptimal = solved->lpSolved && out.bought == out.roundedBound;
        out.seconds = clock.elapsed() / 1000.0;
        plan.groups.push_back(std::move(out));
    }
    if (!plan.refused.isEmpty()) plan.groups.clear();
    return plan;
}

} // namespace cutting
