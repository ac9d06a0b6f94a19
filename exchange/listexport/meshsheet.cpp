/*
 * Works out a welded sheet's steel weight, checks that its wires fit its size, and builds
 * catalogue sheets from a name and a size in metres. catalogueSheet parses the name and then lays
 * the wires out with spread, so its sheets meet problem()'s checks. misfit tests one direction
 * against the header's count formula.
 */
#include "exchange/listexport/meshsheet.h"

#include <QRegularExpression>

#include <cmath>
#include <numbers>

namespace exchange {

namespace {

// 7850 kg/m³ is 7850e-9 kg/mm³, since a cubic metre is 1e9 mm³.
constexpr double kSteelKgPerMm3 = 7850e-9;
// A sheet's wires may miss its size by a rounding of each overhang.
constexpr double kFitToleranceMm = 1;

// Weight is count × length × πd²/4 × density. Ten 4 mm wires of 6000 mm give 10 × 6000 × 12.566 ×
// 7.85e-6 ≈ 5.92 kg.
double wireKg(const MeshWires& w, double lengthMm) {
    return w.count * lengthMm * std::numbers::pi / 4 * w.diameterMm * w.diameterMm * kSteelKgPerMm3;
}

// The first failing check returns its message. Empty means this direction fits.
QString misfit(const char* wires, const MeshWires& w, const MeshWires& crossing, double acrossMm) {
    const QString name = QString::fromUtf8(wires);
    if (!(w.diameterMm > 0)) return QStringLiteral("los alambres %1 no tienen diámetro").arg(name);
    if (w.count < 1) return QStringLiteral("no hay alambres %1").arg(name);
    // A single wire needs no spacing.
    if (w.count > 1 && !(w.spacingMm > 0))
        return QStringLiteral("los alambres %1 no tienen separación").arg(name);
    if (crossing.overhangFirstMm < 0 || crossing.overhangLastMm < 0)
        return QStringLiteral("un voladizo es negativo");
    const double span =
        (w.count - 1) * w.spacingMm + crossing.overhangFirstMm + crossing.overhangLastMm;
    // For example, 15 wires at 150 mm with 125 mm overhangs span 14 × 150 + 250 = 2350 mm, which
    // fits a 2.35 m width.
    if (std::abs(span - acrossMm) > kFitToleranceMm)
        return QStringLiteral(
                   "%1 alambres %2 a %3 mm con sus voladizos ocupan %4 mm y la malla mide %5 mm")
            .arg(w.count)
            .arg(name)
            .arg(w.spacingMm)
            .arg(span)
            .arg(acrossMm);
    return {};
}

// As many wires as fit with at least half a spacing left at each side.
void spread(MeshWires& wires, MeshWires& crossing, double acrossMm) {
    // For example, 2350 / 150 gives 15 wires, and (2350 − 14 × 150) / 2 leaves 125 mm at each
    // side. The 1e-9 keeps a quotient that lands a hair under a whole number from losing a wire. A
    // sheet narrower than one spacing still gets one wire in its middle.
    wires.count = std::max(1, int(std::floor(acrossMm / wires.spacingMm + 1e-9)));
    const double overhang = (acrossMm - (wires.count - 1) * wires.spacingMm) / 2;
    crossing.overhangFirstMm = crossing.overhangLastMm = overhang;
}

} // namespace

double MeshSheet::steelKg() const {
    return wireKg(longitudinal, lengthMm) + wireKg(transverse, widthMm);
}

QString MeshSheet::problem() const {
    if (!(lengthMm > 0) || !(widthMm > 0)) return QStringLiteral("la malla no tiene medidas");
    // Longitudinal wires stand across the width, so they are checked against widthMm with the
    // transverse overhangs. The transverse wires are checked only when that passes.
    QString why = misfit("longitudinales", longitudinal, transverse, widthMm);
    if (why.isEmpty()) why = misfit("transversales", transverse, longitudinal, lengthMm);
    return why;
}

std::optional<MeshSheet> catalogueSheet(const QString& name, double lengthM, double widthM) {
    static const QRegularExpression wires(
        QStringLiteral(R"((\d+(?:[.,]\d+)?)\s*MM\s+(\d+(?:[.,]\d+)?)\s*X\s*(\d+(?:[.,]\d+)?))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = wires.match(name);
    // Only the wires come from the name ("4.0MM 15X15"). The sheet's size comes from the
    // arguments.
    if (!m.hasMatch() || !(lengthM > 0) || !(widthM > 0)) return std::nullopt;
    // Accepts a decimal comma, so "4,0" reads as 4.
    auto value = [&](int i) { return m.captured(i).replace(QLatin1Char(','), '.').toDouble(); };
    MeshSheet s;
    s.lengthMm = std::round(lengthM * 1000);
    s.widthMm = std::round(widthM * 1000);
    s.longitudinal.diameterMm = s.transverse.diameterMm = value(1);
    // Spacings in the name are in cm, hence the factor of 10.
    s.longitudinal.spacingMm = value(2) * 10;
    s.transverse.spacingMm = value(3) * 10;
    if (!(s.longitudinal.diameterMm > 0) || !(s.longitudinal.spacingMm > 0) ||
        !(s.transverse.spacingMm > 0))
        return std::nullopt;
    // Each spread also sets the other direction's overhangs, so the two calls fill both counts and
    // all four overhangs.
    spread(s.longitudinal, s.transverse, s.widthMm);
    spread(s.transverse, s.longitudinal, s.lengthMm);
    return s;
}

} // namespace exchange
