#include "editor/shapes/bending.h"

#include "editor/shapes/bendingsketch.h"
#include "editor/shapes/geometry.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace editor {

namespace {

// The bending order of each shape of the catalogue, as its picture walks it.
// A leg token is its letter, "=X" when it repeats X's value (a hidden
// equivalent), "*" for a hook, "~" when the sketch does not write its letter.
// A bend token is a sign and either fixed degrees or an angle letter, with
// "=X" for the letter it repeats, ":n" for its value when the row has none
// (a hidden hook angle) and "~" when the sketch does not write it.
struct LegShape {
    const char* code;
    double heading; // the first leg's direction in the catalogue's picture
    const char* steps;
    BendKind kind = BendKind::Legs;
};

const LegShape kLegShapes[] = {
    {"000", 0, "A"},
    {"101", -90, "A* +90 C"},
    {"102", 90, "A* +180 C"},
    {"103", 0, "A +B C"},
    {"103A", 0, "A +B C -90 E*"},
    {"201", -90, "A* +90 C +90 E*"},
    {"204", -90, "A +90 C +90 E*"},
    {"205", 180, "A* +180 C +180 E*"},
    {"206", -45, "A +B C +D E"},
    {"206A", 0, "I* -B~ A +B C +D E -D~ G*"},
    {"207", -90, "A +90 C -90 E"},
    {"208", 0, "A +B C -D=B~ E"},
    {"208A", 0, "A +B C -D=B~ E -90 G*"},
    {"211", 0, "A* -90 C +90 E +90 G*"},
    {"301", 180, "A* +90 C +90 E +90 G +90 I*"},
    {"303", 90, "A* +180 C +90 E +180 G*"},
    {"402", 0, "A +90 C -90 E -90 G +90 I"},
    {"403", 0, "A +90 C -90 E +90 G -90 I"},
    {"404", 0, "A +B C -D=B~ E +F=B~ G -H=B~ I"},
    // The lap leg A lies along side G and closes the tie.
    {"408", -120, "A* +B:120~ C +D:120~ E +F:120~ G"},
    {"501", 135, "A* +B:135~ C +90 E +90 G=C~ +90 I=E~ +B:135~ K=A*~"},
    {"502", 180, "A* +B:90~ C +90 E +90 G=C~ +90 I=E~ +B:90~ K=A*~"},
    {"503", -135, "A* +B:135~ C +D:120~ E +F:60~ G +H:60~ I=E~ +B:135~ K=A*~"},
    {"504", 45, "A* +135 B +90 C +D:90~ E +F:120~ G +H:60~ I=A*~"},
    {"505", -135, "A* +135 C -90 E*"},
    {"506", -135, "A* +135 C +135 E*"},
    {"999", 0, "A +B C -D E +F G", BendKind::Special},
};

// Rings: a circle of the diameter letter lapping by the lap letter, with the
// same hook or leg at both ends when `end` is given.
struct RingShape {
    const char* code;
    double heading;
    const char* diameter;
    const char* lap;
    const char* end;     // leg token of both ends, "" for a bare ring
    const char* endBend; // bend token between an end and the ring
    double sweepSign;
};

const RingShape kRings[] = {
    {"802", 90, "A", "B", "", "", 1},
    {"803", 0, "C", "D", "A*", "+B:180~", 1},
    {"804", 45, "C", "D", "A*", "+B:135~", 1},
    {"821", -90, "C", "D", "A", "+B:90~", -1},
};

struct LegToken {
    QString letter, fallback;
    bool hook = false, labelled = true;
};

struct BendToken {
    double sign = 1;
    std::optional<double> fixed; // fixed degrees, or the default of the letter
    QString letter, fallback;
    bool labelled = true;
};

LegToken legToken(const QString& t) {
    LegToken leg;
    leg.letter = t.left(1);
    leg.hook = t.contains(QLatin1Char('*'));
    leg.labelled = !t.contains(QLatin1Char('~'));
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq >= 0) leg.fallback = t.mid(eq + 1, 1);
    return leg;
}

BendToken bendToken(const QString& t) {
    BendToken bend;
    bend.sign = t.startsWith(QLatin1Char('-')) ? -1 : 1;
    bend.labelled = !t.contains(QLatin1Char('~'));
    QString body = t.mid(1);
    body.remove(QLatin1Char('~'));
    if (body.at(0).isDigit()) {
        bend.fixed = body.toDouble();
        return bend;
    }
    bend.letter = body.left(1);
    const qsizetype eq = body.indexOf(QLatin1Char('='));
    if (eq >= 0) bend.fallback = body.mid(eq + 1, 1);
    const qsizetype colon = body.indexOf(QLatin1Char(':'));
    if (colon >= 0) bend.fixed = body.mid(colon + 1).toDouble();
    return bend;
}

struct Step {
    bool isBend = false;
    LegToken leg;
    BendToken bend;
};

// The steps of every shape of the table, read once.
const std::vector<Step>& stepsOf(const LegShape& shape) {
    static const QHash<QString, std::vector<Step>> parsed = [] {
        QHash<QString, std::vector<Step>> out;
        for (const LegShape& s : kLegShapes) {
            std::vector<Step>& steps = out[QLatin1String(s.code)];
            for (const QString& t :
                 QString::fromLatin1(s.steps).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                Step step;
                step.isBend = t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-'));
                if (step.isBend) step.bend = bendToken(t);
                else step.leg = legToken(t);
                steps.push_back(step);
            }
        }
        return out;
    }();
    return *parsed.find(QLatin1String(shape.code));
}

// The row's values by letter, with what the editor's geometry would have
// worked out for the angles the row does not carry (a triangle or trapezoid
// from an older list). Those shapes letter their lines A, B, C ... in order.
class Values {
public:
    Values(const QString& code, const std::vector<Dimension>& dims) {
        for (const Dimension& d : dims)
            if (d.value && *d.value > 0) values_.push_back({d.letter, *d.value});
        static const QStringList derived = {QStringLiteral("408"), QStringLiteral("503"),
                                            QStringLiteral("504")};
        if (!derived.contains(code)) return;
        std::vector<double> lines(10, 0.0);
        for (size_t i = 0; i < lines.size(); ++i)
            lines[i] = find(QString(QChar(u'A' + int(i)))).value_or(0.0);
        for (const GeometryValue& g : computeGeometry(code, lines).values) {
            const QString letter(QChar(u'A' + g.line - 1));
            if (!find(letter) && g.value > 0) values_.push_back({letter, g.value});
        }
    }
    std::optional<double> get(const QString& letter, const QString& fallback = {}) const {
        if (const auto v = find(letter)) return v;
        return fallback.isEmpty() ? std::nullopt : find(fallback);
    }

private:
    // A row has at most fifteen letters: a walk beats hashing.
    std::optional<double> find(const QString& letter) const {
        for (const auto& [l, v] : values_)
            if (l == letter) return v;
        return std::nullopt;
    }
    std::vector<std::pair<QString, double>> values_;
};

class Builder {
public:
    Builder(BendingShape& shape, bending_sketch::Plan& plan, const Values& values)
        : shape_(shape), plan_(plan), values_(values) {}

    void leg(const LegToken& t) {
        BendLeg leg;
        leg.letter = t.letter;
        leg.hook = t.hook;
        leg.length = need(t.letter, t.fallback);
        add(leg, t.labelled);
    }
    void arc(const QString& letter, double length, double radius, double sign, bool labelled) {
        BendLeg leg;
        leg.letter = letter;
        leg.length = length;
        leg.radius = radius;
        if (radius > 0) leg.sweep = sign * length / radius * 180 / std::numbers::pi;
        add(leg, labelled);
    }
    void bend(const BendToken& t) {
        BendLeg& last = shape_.legs.back();
        double degrees = t.fixed.value_or(0);
        if (!t.letter.isEmpty()) {
            last.angleLetter = t.letter;
            const auto v = values_.get(t.letter, t.fallback);
            if (v) degrees = *v;
            else if (!t.fixed) noteMissing(t.fallback.isEmpty() ? t.letter : t.fallback);
        }
        last.bendAfter = t.sign * degrees;
        plan_.bendLabelled.back() = t.labelled && !t.letter.isEmpty();
    }
    void steps(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            if (step.isBend) bend(step.bend);
            else leg(step.leg);
        }
    }
    double need(const QString& letter, const QString& fallback = {}) {
        const auto v = values_.get(letter, fallback);
        if (!v) noteMissing(fallback.isEmpty() ? letter : fallback);
        return v.value_or(0);
    }

private:
    void add(const BendLeg& leg, bool labelled) {
        shape_.legs.push_back(leg);
        plan_.legLabelled.push_back(labelled);
        plan_.bendLabelled.push_back(false);
    }
    void noteMissing(const QString& letter) {
        if (!shape_.missing.contains(letter)) shape_.missing << letter;
    }

    BendingShape& shape_;
    bending_sketch::Plan& plan_;
    const Values& values_;
};

// Greek letters the dimension grid shows for the first four angle lines.
QHash<QString, QString> greekLetters(const std::vector<Dimension>& dims) {
    static const char16_t greek[] = {u'\u03b1', u'\u03b2', u'\u03b4', u'\u03b3'};
    QHash<QString, QString> out;
    int n = 0;
    for (const Dimension& d : dims) {
        if (d.type != QLatin1String("G")) continue;
        out.insert(d.letter, n < 4 ? QString(QChar(greek[n])) : d.letter);
        ++n;
    }
    return out;
}

double bendRadiusCm(const QString& size, const QString& code) {
    const auto d = barDiameterMm(size);
    const auto m = mandrelDiameterMm(size, code);
    return d && m ? (*m + *d) / 20.0 : 1.0;
}

// "103A" and "103a" are the same shape; codes compare as typed otherwise.
QString normalCode(const QString& code) { return code.trimmed().toUpper(); }

void buildLegs(BendingShape& shape, const LegShape& legs, const Values& values,
               bending_sketch::Plan& plan, Sketch sketch) {
    shape.kind = legs.kind;
    shape.form = legs.kind == BendKind::Special ? BendForm::NotExpressible : BendForm::Planar;
    plan.heading = legs.heading;
    Builder(shape, plan, values).steps(stepsOf(legs));
    if (sketch == Sketch::Draw) bending_sketch::drawLegs(shape, plan);
}

void buildArc(BendingShape& shape, const Values& values, bending_sketch::Plan& plan,
              Sketch sketch) {
    shape.kind = BendKind::Arc;
    shape.form = BendForm::Planar;
    Builder b(shape, plan, values);
    const double radius = b.need(QStringLiteral("A"));
    const double length = b.need(QStringLiteral("D"));
    b.arc(QStringLiteral("D"), length, radius, 1, true);
    plan.heading =
        180 - std::min(shape.legs.front().sweep, 360.0) / 2; // symmetric about the top, as pictured
    if (sketch == Sketch::Draw) bending_sketch::drawLegs(shape, plan);
}

void buildRing(BendingShape& shape, const RingShape& ring, const Values& values,
               bending_sketch::Plan& plan, Sketch sketch) {
    shape.kind = BendKind::Circle;
    Builder b(shape, plan, values);
    const QString end = QLatin1String(ring.end);
    const QString diameterLetter = QLatin1String(ring.diameter);
    if (!end.isEmpty()) {
        b.leg(legToken(end));
        b.bend(bendToken(QLatin1String(ring.endBend)));
    }
    const double diameter = b.need(diameterLetter);
    const double lap = b.need(QLatin1String(ring.lap));
    b.arc(diameterLetter, std::numbers::pi * diameter + lap, diameter / 2, ring.sweepSign, false);
    if (!end.isEmpty()) {
        b.bend(bendToken(QLatin1String(ring.endBend)));
        LegToken second = legToken(end);
        second.labelled = false;
        b.leg(second);
    }
    shape.helixDiameter = diameter;
    shape.turns =
        diameter > 0 ? shape.legs[end.isEmpty() ? 0 : 1].length / (std::numbers::pi * diameter) : 0;
    // A bare ring is a turn and a bit round its axis; with ends the machine
    // bends it as legs and one long arc.
    shape.form = end.isEmpty() ? BendForm::Helix : BendForm::Planar;
    plan.heading = ring.heading;
    plan.lapLetter = QLatin1String(ring.lap);
    if (sketch == Sketch::Draw) bending_sketch::drawLegs(shape, plan);
}

void buildSpiral(BendingShape& shape, const Values& values, bending_sketch::Plan& plan,
                 Sketch sketch) {
    shape.kind = BendKind::Spiral;
    shape.form = BendForm::Helix;
    Builder b(shape, plan, values);
    const double length = b.need(QStringLiteral("A"));
    const double diameter = b.need(QStringLiteral("B"));
    b.arc(QStringLiteral("A"), length, diameter / 2, 1, true);
    shape.helixDiameter = diameter;
    shape.turns = diameter > 0 ? length / (std::numbers::pi * diameter) : 0;
    if (sketch == Sketch::Draw)
        bending_sketch::drawSpiral(shape, QStringLiteral("A"), QStringLiteral("B"));
}

} // namespace

double BendingShape::developedLength() const {
    double sum = 0;
    for (const BendLeg& leg : legs) sum += leg.length;
    return sum;
}

BendingShape bendingShape(const QString& shapeCode, const QString& size,
                          const std::vector<Dimension>& dims, Sketch sketch) {
    BendingShape shape;
    shape.code = normalCode(shapeCode);
    shape.tie = isTieShape(shape.code);
    const Values values(shape.code, dims);
    bending_sketch::Plan plan;
    if (sketch == Sketch::Draw) {
        plan.bendRadius = bendRadiusCm(size, shape.code);
        plan.angleText = greekLetters(dims);
    }
    for (const LegShape& s : kLegShapes)
        if (shape.code == QLatin1String(s.code)) {
            buildLegs(shape, s, values, plan, sketch);
            return shape;
        }
    for (const RingShape& s : kRings)
        if (shape.code == QLatin1String(s.code)) {
            buildRing(shape, s, values, plan, sketch);
            return shape;
        }
    if (shape.code == QLatin1String("801")) buildArc(shape, values, plan, sketch);
    else if (shape.code == QLatin1String("805")) buildSpiral(shape, values, plan, sketch);
    return shape;
}

BendingShape bendingShape(const BarLine& line) {
    return bendingShape(line.figura, line.diametro, dimensionsOf(line));
}

std::optional<double> barDiameterMm(const QString& size) {
    const QString s = size.trimmed();
    if (s.endsWith(QLatin1String("mm"), Qt::CaseInsensitive)) {
        bool ok = false;
        const double d = s.chopped(2).trimmed().toDouble(&ok);
        return ok && d > 0 ? std::optional<double>(d) : std::nullopt;
    }
    // Nominal diameters of the bar table of the Colombian code.
    static const QHash<QString, double> bars = {
        {QStringLiteral("2"), 6.4},   {QStringLiteral("3"), 9.5},   {QStringLiteral("4"), 12.7},
        {QStringLiteral("5"), 15.9},  {QStringLiteral("6"), 19.1},  {QStringLiteral("7"), 22.2},
        {QStringLiteral("8"), 25.4},  {QStringLiteral("9"), 28.7},  {QStringLiteral("10"), 32.3},
        {QStringLiteral("11"), 35.8}, {QStringLiteral("14"), 43.0}, {QStringLiteral("18"), 57.3},
    };
    const auto it = bars.find(s);
    return it == bars.end() ? std::nullopt : std::optional<double>(*it);
}

bool isTieShape(const QString& shapeCode) {
    static const QStringList ties = {
        QStringLiteral("408"), QStringLiteral("501"), QStringLiteral("502"), QStringLiteral("503"),
        QStringLiteral("504"), QStringLiteral("505"), QStringLiteral("506"), QStringLiteral("804")};
    return ties.contains(normalCode(shapeCode));
}

std::optional<int> mandrelDiameterMm(const QString& size, const QString& shapeCode) {
    return mandrelDiameterMm(size, isTieShape(shapeCode));
}

std::optional<int> mandrelDiameterMm(const QString& size, bool tie) {
    const auto d = barDiameterMm(size);
    if (!d) return std::nullopt;
    const bool wire = size.contains(QLatin1String("mm"), Qt::CaseInsensitive);
    const int number = wire ? 0 : size.trimmed().toInt();
    double factor = 6;
    if (tie && (wire || number <= 5)) factor = 4;
    else if (number >= 14) factor = 10;
    else if (number >= 9) factor = 8;
    return int(std::lround(factor * *d));
}

double bendDeductionCm(double turnDegrees, double mandrelMm, double barMm) {
    const double turn = std::min(std::abs(turnDegrees), 180.0);
    if (turn == 0) return 0;
    const double inner = mandrelMm / 20; // the mandrel's radius, cm
    const double bar = barMm / 10;
    const double outside = inner + bar;
    const double radians = turn * std::numbers::pi / 180;
    const double reach = turn <= 90 ? std::tan(radians / 2) : 1.0;
    return 2 * outside * reach - (inner + bar / 2) * radians;
}

} // namespace editor
