#include "aids/spiral.h"

#include "store/numbers.h"

#include <algorithm>
#include <cmath>

namespace aids {

QStringList spiralBars() {
    return {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
            QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("10")};
}

namespace {

using Value = std::optional<double>;

// Far beyond any pile (10 million km of spiral) and still exact to the
// cent: anything larger was typed wrong.
constexpr double kLargest = 1e12;

Value sane(double x) {
    if (!std::isfinite(x) || std::fabs(x) > kLargest) return std::nullopt;
    return x == 0.0 ? 0.0 : x; // no "-0"
}

// A typed input: an empty field counts as `whenEmpty`; a negative one makes
// no sense as a length, a pitch or a count.
Value field(const QString& text, double whenEmpty) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return whenEmpty;
    const double x = store::leadingNumber(t);
    if (x < 0) return std::nullopt;
    return sane(x);
}

// A pitch or a section length: a lone "0" means the section is not used.
Value sectionField(const QString& text) {
    return field(text.trimmed() == QLatin1String("0") ? QString() : text, 1.0);
}

double round2(double x) { return store::roundHalfEven(x, 2); }

Value lengthWithoutLaps(Value p, const std::array<Value, 3>& k) {
    if (!p || !k[0] || !k[1] || !k[2]) return std::nullopt;
    const double k1 = *k[0], k2 = *k[1], k3 = *k[2];
    // A section left empty gives exactly one turn and does not count.
    if (k1 > 1 && k2 > 1 && k3 > 1) return sane(*p * (round2(k1) + round2(k2) + round2(k3)));
    if (k1 > 1 && k2 > 1 && k3 == 1) return sane(*p * (round2(k1) + round2(k2)));
    if (k1 > 1 && k2 == 1 && k3 == 1) return sane(*p * round2(k1));
    return 0.0;
}

} // namespace

SpiralResults computeSpiral(const SpiralInputs& in) {
    SpiralResults r;
    if (const Value d = field(in.diameter, 1.0)) r.perimeter = sane(*d * kSpiralPi);
    for (size_t i = 0; i < 3; ++i) {
        const Value s = sectionField(in.pitch[i]);
        const Value l = sectionField(in.length[i]);
        if (s && l) r.turns[i] = sane(*l / *s);
    }
    r.lengthWithoutLaps = lengthWithoutLaps(r.perimeter, r.turns);
    if (r.lengthWithoutLaps) r.spiralsWithoutLaps = sane(round2(*r.lengthWithoutLaps) / 1200);

    // A spiral that fits in one bar has no lap: the lap never shortens it.
    const Value lap = field(in.lap, 0.0);
    if (r.spiralsWithoutLaps && lap)
        r.lapLength = sane(std::max(0.0, *r.spiralsWithoutLaps - 1) * *lap);
    if (r.lengthWithoutLaps && r.lapLength)
        r.spiralsPerPile = sane((*r.lengthWithoutLaps + *r.lapLength) / 1200);
    const Value piles = field(in.piles, 1.0);
    if (r.spiralsPerPile && piles) r.spiralsTotal = sane(*r.spiralsPerPile * *piles);

    if (r.spiralsTotal) {
        const double total = *r.spiralsTotal;
        const auto full = static_cast<long long>(std::floor(round2(total)));
        r.fullPieces = full;
        // The whole pieces are counted from the shown total, which may round
        // up past the real one: the rest is then nothing, not a negative piece.
        const double rest = store::roundHalfEven((total - double(full)) * 1200, 0);
        r.lastPieceCm = std::max(0LL, static_cast<long long>(rest));
    }
    return r;
}

QString spiralText(const std::optional<double>& value) {
    if (!value) return QString();
    return store::formatNumber(round2(*value));
}

QString lastPieceText(const std::optional<long long>& cm) {
    if (!cm) return QString();
    return store::formatNumber(round2(double(*cm) / 100));
}

std::optional<SpiralOrder> spiralOrder(const QString& bar, const SpiralInputs& in,
                                       const SpiralResults& results) {
    if (bar.trimmed().isEmpty() || in.diameter.trimmed().isEmpty()) return std::nullopt;
    if (!results.fullPieces || !results.lastPieceCm) return std::nullopt;
    const Value d = field(in.diameter, 0.0);
    if (!d || *d <= 0) return std::nullopt;

    SpiralOrder order;
    const QString size = bar.trimmed();
    if (*results.fullPieces > 0)
        order.rows.push_back({size + QString::number(kFullPieceCm) + QStringLiteral("ES"),
                              double(kFullPieceCm), *d, *results.fullPieces});
    if (*results.lastPieceCm > 0)
        order.rows.push_back({size + QString::number(*results.lastPieceCm) + QStringLiteral("ES"),
                              double(*results.lastPieceCm), *d, 1});
    if (order.rows.empty()) return std::nullopt;
    return order;
}

} // namespace aids
