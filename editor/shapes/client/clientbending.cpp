/*
 * Turns a client's chain of segments into numbers and drawings for a bar of a given size: the cut
 * length and its formula, the bend deduction, checks of each measure against the bar's bending,
 * and a BendingShape sketch. Bending turns a size into the bar diameter and the mandrel radius in
 * centimetres, and reach() gives how much of its legs a bend takes up. The entry points rely on
 * designProblem() being empty, take the letters from shapeLetters(), and look up each dimension by
 * letter in dims. barBendingShape takes this path for a client shape and bendingShape otherwise.
 */
#include "editor/shapes/client/clientbending.h"

#include "aids/references.h"
#include "editor/shapes/bendingsketch.h"
#include "store/numbers.h"

#include <cmath>
#include <numbers>

namespace editor {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr double kTolerance = 1e-9;

// A size bent round its mandrel, in centimetres.
struct Bending {
    double bar = 0;   // the bar's diameter
    double inner = 0; // the mandrel's radius
    // The outer radius of the bend: the mandrel radius plus one bar diameter.
    double outside() const { return inner + bar; }
    // How far a bend reaches along each of its legs, measured as the legs are.
    double reach(double turnDegrees) const {
        // Up to 90° a bend reaches outside·tan(turn/2) along each leg; for example, outside 3 cm
        // at 90° gives 3·tan 45° = 3 cm. Past 90° the reach is held at outside.
        const double turn = std::abs(turnDegrees);
        return outside() * (turn <= 90 ? std::tan(turn * kRadiansPerDegree / 2) : 1.0);
    }
};

// Sizes come in millimetres, so the bar diameter divided by 10 is in centimetres, and the mandrel
// diameter divided by 20 is its radius in centimetres. Example: a 12 mm bar on a 72 mm mandrel
// gives bar 1.2 and inner 3.6. If either lookup fails there is no bending.
std::optional<Bending> bendingOf(const QString& size, bool tie) {
    const auto bar = barDiameterMm(size);
    const auto mandrel = mandrelDiameterMm(size, tie);
    if (!bar || !mandrel) return std::nullopt;
    return Bending{*bar / 10, *mandrel / 20.0};
}

// Returns the first entry for the letter that carries a value; a letter that is listed without a
// value counts as missing.
std::optional<double> valueOf(const std::vector<Dimension>& dims, const QString& letter) {
    for (const Dimension& d : dims)
        if (d.letter == letter && d.value) return *d.value;
    return std::nullopt;
}

// Per letter of shapeLetters(), what one unit of its value adds to the
// length: its legs counted, an arc's sweep in radians.
std::vector<double> coefficients(const ClientShape& shape, const QStringList& letters) {
    // A letter used twice adds twice: two legs both named A give a coefficient of 2. A 90° arc
    // adds pi/2 ≈ 1.5708 per unit of its radius.
    std::vector<double> out(size_t(letters.size()), 0.0);
    for (const ShapeSegment& s : shape.segments) {
        const size_t k = size_t(letters.indexOf(s.letter));
        out[k] += s.kind == SegmentKind::Arc ? std::abs(s.angle) * kRadiansPerDegree : 1.0;
    }
    return out;
}

// A size already given in millimetres is shown as typed; any other size is shown as a bar number.
QString sizeName(const QString& size) {
    return size.contains(QLatin1String("mm"), Qt::CaseInsensitive)
               ? size
               : QStringLiteral("No. ") + size.trimmed();
}

// Rounds up to tenths with a 1e-6 slack, so 3.04 gives 3.1 while 3.00000001 stays 3.
QString tenths(double cm) { return store::formatNumber(std::ceil(cm * 10 - 1e-6) / 10); }

// The bend angle is rounded to whole degrees. A 135° hook, or a 90° hook on a tie, is read from
// the stirrup tables and every other hook from the main-bar tables, using the table whose tab
// names that angle. If no tab names it, the result is null.
const aids::HookTable* hookTable(double bendDegrees, bool tie) {
    const int angle = int(std::lround(std::abs(bendDegrees)));
    const bool stirrup = angle == 135 || (angle == 90 && tie);
    const auto& tables = stirrup ? aids::stirrupHooks() : aids::mainBarHooks();
    const QString tab = QStringLiteral("Gancho a %1").arg(angle);
    for (const aids::HookTable& t : tables)
        if (t.tab == tab) return &t;
    return nullptr;
}

} // namespace

// Adds one deduction per turn of the chain, passing bendDeductionCm the mandrel and bar diameters
// converted back to millimetres. An unknown size deducts nothing.
double clientDeduction(const ClientShape& shape, const QString& size) {
    const auto bending = bendingOf(size, isTie(shape));
    if (!bending) return 0;
    double sum = 0;
    for (double turn : turnsOf(shape))
        sum += bendDeductionCm(turn, bending->inner * 20, bending->bar * 10);
    return sum;
}

std::optional<double> clientCutLength(const ClientShape& shape, const QString& size,
                                      const std::vector<Dimension>& dims) {
    // Needs a sound design, a known bar and a value above 0 for every letter. The sum of
    // coefficient times value, less the deduction, is rounded half-even to whole units. Example:
    // legs A, B, A with A = 30 and B = 50 give 2·30 + 50 = 110 before the deduction.
    if (!designProblem(shape).isEmpty() || !barDiameterMm(size)) return std::nullopt;
    const QStringList letters = shapeLetters(shape);
    const std::vector<double> coef = coefficients(shape, letters);
    // Added in line order, as the grid's formula adds them.
    double sum = 0;
    for (qsizetype k = 0; k < letters.size(); ++k) {
        const auto v = valueOf(dims, letters[k]);
        if (!v || *v <= 0) return std::nullopt;
        sum += coef[size_t(k)] * *v;
    }
    return store::roundHalfEven(sum - clientDeduction(shape, size), 0);
}

// The terms are C1, C2 and so on, in the order of shapeLetters, each with its coefficient unless
// that is 1. The deduction is appended with its sign, and the whole is wrapped as If(C1*C2*…>0,
// sum, 0), so a bar with any zero measure gets length 0.
QString clientLengthFormula(const ClientShape& shape, const QString& size) {
    const QStringList letters = shapeLetters(shape);
    if (letters.isEmpty()) return QStringLiteral("0");
    const std::vector<double> coef = coefficients(shape, letters);
    QStringList terms, lines;
    for (qsizetype k = 0; k < letters.size(); ++k) {
        lines << QStringLiteral("C%1").arg(k + 1);
        const double c = coef[size_t(k)];
        terms << (c == 1 ? QStringLiteral("C%1").arg(k + 1)
                         : QStringLiteral("C%1*%2").arg(k + 1).arg(store::formatNumber(c)));
    }
    QString sum = terms.join(QLatin1Char('+'));
    const double deduction = clientDeduction(shape, size);
    // Hairpins give more than they take: the sum may grow.
    if (deduction != 0)
        sum += QLatin1Char(deduction > 0 ? '-' : '+') + store::formatNumber(std::abs(deduction));
    // Bends take off whole amounts: a partial sum would mean nothing.
    return QStringLiteral("If(%1>0,%2,0)").arg(lines.join(QLatin1Char('*')), sum);
}

// Among the table rows whose bar is at least this bar's diameter, the smallest listed bar wins,
// and the leading number of its last column is the minimum hook. A bar larger than every row gives
// none, and then no hook check is made.
std::optional<double> minimumHookCm(const QString& size, double bendDegrees, bool tie) {
    const aids::HookTable* table = hookTable(bendDegrees, tie);
    const auto diameter = barDiameterMm(size);
    if (!table || !diameter) return std::nullopt;
    std::optional<double> best, bestDiameter;
    for (const QStringList& row : table->rows) {
        const auto listed = barDiameterMm(row.first());
        if (!listed || *listed < *diameter - kTolerance) continue;
        if (!bestDiameter || *listed < *bestDiameter) {
            bestDiameter = listed;
            best = store::leadingNumber(row.last());
        }
    }
    return best;
}

QString barProblem(const ClientShape& shape, const QString& size,
                   const std::vector<Dimension>& dims) {
    // The checks run in order and the first problem found is returned: design, bar size, a value
    // above 0 for every letter, then each segment in turn.
    if (const QString p = designProblem(shape); !p.isEmpty()) return p;
    const bool tie = isTie(shape);
    const auto bending = bendingOf(size, tie);
    if (!bending)
        return QStringLiteral("El diámetro %1 no es de una barra conocida").arg(size.trimmed());
    for (const QString& letter : shapeLetters(shape)) {
        const auto v = valueOf(dims, letter);
        if (!v || *v <= 0) return QStringLiteral("La medida %1 debe ser mayor que 0").arg(letter);
    }
    const std::vector<double> turns = turnsOf(shape);
    const auto& segments = shape.segments;
    for (size_t i = 0; i < segments.size(); ++i) {
        const ShapeSegment& s = segments[i];
        // Every letter was checked above to have a positive value.
        const double value = *valueOf(dims, s.letter);
        if (s.kind == SegmentKind::Arc) {
            // An arc's radius must be at least the bend's centreline radius, which is the mandrel
            // radius plus half a bar; for example, inner 3.6 and bar 1.2 give 4.2 cm. Arcs skip
            // the reach check.
            const double tightest = bending->inner + bending->bar / 2;
            if (value < tightest - kTolerance)
                return QStringLiteral("El radio %1 (%2 cm) es menor que el del mandril de la barra "
                                      "%3 (%4 cm)")
                    .arg(s.letter, store::formatNumber(value), sizeName(size), tenths(tightest));
            continue;
        }
        // A straight or hook segment must cover the reach of the bend before it and, unless the
        // next segment is an arc, the bend after it. Example: a middle leg between two 90° bends
        // with outside 4.8 needs 9.6 cm.
        double need = 0;
        if (i > 0) need += bending->reach(turns[i]);
        if (i + 1 < segments.size() && segments[i + 1].kind != SegmentKind::Arc)
            need += bending->reach(turns[i + 1]);
        if (s.kind == SegmentKind::Hook) {
            // turns[i] is the turn before segment i, so a hook at the start takes its angle from
            // the turn before the second segment.
            const double bend = i == 0 ? turns[1] : turns[i];
            const auto least = minimumHookCm(size, bend, tie);
            if (least && value < *least - kTolerance)
                return QStringLiteral(
                           "El gancho %1 debe medir al menos %2 cm en la barra %3 (gancho a %4°)")
                    .arg(s.letter, store::formatNumber(*least), sizeName(size),
                         QString::number(std::lround(std::abs(bend))));
        }
        if (value < need - kTolerance)
            return QStringLiteral(
                       "La medida %1 (%2 cm) es muy corta para sus dobleces: necesita al menos "
                       "%3 cm")
                .arg(s.letter, store::formatNumber(value), tenths(need));
    }
    return {};
}

namespace {

// The legs of the chain, and its sketch when asked, without checking it.
BendingShape buildLegs(const ClientShape& shape, const QString& size,
                       const std::vector<Dimension>& dims, Sketch sketch) {
    // A missing or non-positive value is listed once in missing and drawn as 0, so the sketch can
    // still be built. turns[i] becomes the bendAfter of the leg before segment i.
    BendingShape out;
    out.code = clientShapeCode(shape.codigo);
    out.kind = BendKind::Legs;
    out.form = BendForm::Planar;
    out.tie = isTie(shape);
    const auto bending = bendingOf(size, out.tie);
    bending_sketch::Plan plan;
    plan.heading = firstHeading(shape);
    // With an unknown size the plan's bend radius is left as it is.
    if (bending) plan.bendRadius = bending->inner + bending->bar / 2;
    const std::vector<double> turns = turnsOf(shape);
    QStringList labelled;
    for (size_t i = 0; i < shape.segments.size(); ++i) {
        const ShapeSegment& s = shape.segments[i];
        const auto v = valueOf(dims, s.letter);
        if ((!v || *v <= 0) && !out.missing.contains(s.letter)) out.missing << s.letter;
        const double value = v && *v > 0 ? *v : 0;
        if (i > 0) out.legs.back().bendAfter = turns[i];
        BendLeg leg;
        leg.letter = s.letter;
        if (s.kind == SegmentKind::Arc) {
            leg.radius = value;
            leg.sweep = s.angle;
            // An arc's leg length is its arc: radius times sweep in radians. For example, radius
            // 40 over 90° gives about 62.8.
            leg.length = value * std::abs(s.angle) * kRadiansPerDegree;
        } else {
            leg.length = value;
            leg.hook = s.kind == SegmentKind::Hook;
        }
        out.legs.push_back(leg);
        // Only the first segment with a given letter carries its label, so a repeated letter is
        // written once on the sketch; no bend angle is labelled here.
        plan.legLabelled.push_back(!s.letter.isEmpty() && !labelled.contains(s.letter));
        plan.bendLabelled.push_back(false);
        labelled << s.letter;
    }
    out.deduction = clientDeduction(shape, size);
    if (sketch == Sketch::Draw && !out.legs.empty()) bending_sketch::drawLegs(out, plan);
    return out;
}

} // namespace

BendingShape clientBendingShape(const ClientShape& shape, const QString& size,
                                const std::vector<Dimension>& dims, Sketch sketch) {
    // A chain with a design problem gives a shape that carries only its code and has no legs.
    if (!designProblem(shape).isEmpty()) {
        BendingShape unknown;
        unknown.code = clientShapeCode(shape.codigo);
        return unknown;
    }
    return buildLegs(shape, size, dims, sketch);
}

BendingShape draftSketch(const ClientShape& shape) {
    return buildLegs(shape, QString(), sampleDimensions(shape), Sketch::Draw);
}

// Sample values for drawing: 100 for a letter used only on legs, 25 when one of its segments is a
// hook and 40 when one is an arc. If both occur, the last such segment decides.
std::vector<Dimension> sampleDimensions(const ClientShape& shape) {
    std::vector<Dimension> out;
    for (const QString& letter : shapeLetters(shape)) {
        double value = 100;
        for (const ShapeSegment& s : shape.segments)
            if (s.letter == letter && s.kind != SegmentKind::Leg)
                value = s.kind == SegmentKind::Hook ? 25 : 40;
        out.push_back({letter, QStringLiteral("L"), value});
    }
    return out;
}

// With a client shape the client chain is used and figura is ignored; otherwise bendingShape
// builds the shape from figura.
BendingShape barBendingShape(const QString& figura, const ClientShape* client, const QString& size,
                             const std::vector<Dimension>& dims, Sketch sketch) {
    if (client) return clientBendingShape(*client, size, dims, sketch);
    return bendingShape(figura, size, dims, sketch);
}

} // namespace editor
