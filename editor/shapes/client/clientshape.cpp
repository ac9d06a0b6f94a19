/*
 * Reads, checks and writes back the chain of a client's shape. segmentOf turns each FigurasP row's
 * texts into a segment (readShape), and rowsOf turns segments back into texts. turnsOf converts a
 * mix of relative turns and absolute compass headings into one turn per segment; isTie,
 * hookProblem and designProblem all work from that turn list. designProblem checks readability,
 * letters, letter count, letter roles and then each segment, in that order, and returns only the
 * first message it finds. The "P" bar codes for these shapes are built and read here too.
 */
#include "editor/shapes/client/clientshape.h"

#include "editor/model/barrow.h"
#include "store/numbers.h"

#include <QLocale>

#include <cmath>

namespace editor {

namespace {

struct Compass {
    const char* word;
    double degrees;
};
// One table serves both directions: parsing a word into a heading, and writing a heading back as
// its word. Headings run counter-clockwise from the right.
const Compass kCompass[] = {{"Derecha", 0}, {"Arriba", 90}, {"Izquierda", 180}, {"Abajo", -90}};

// Into (-180, 180]: a turn of exactly half a circle goes to the left.
double normalTurn(double degrees) {
    // fmod keeps the sign of its input, so t lies in (-360, 360) before the corrections. For
    // example, 270 becomes -90 and -180 becomes 180.
    double t = std::fmod(degrees, 360.0);
    if (t > 180) t -= 360;
    if (t <= -180) t += 360;
    return t;
}

// Angles come from floating sums and parsed text, so they are compared within 1e-6.
bool same(double a, double b) { return std::abs(a - b) < 1e-6; }

bool isLetter(const QString& letter) {
    // Exactly one ASCII capital. segmentOf has already uppercased the letter, so a typed "a"
    // passes.
    return letter.size() == 1 && letter.at(0) >= u'A' && letter.at(0) <= u'Z';
}

// Messages number segments from 1.
QString segmentName(size_t i) { return QString::number(i + 1); }

// The bend between a hook and its neighbour.
double hookBend(const ClientShape& shape, const std::vector<double>& turns, size_t i) {
    // A lone segment has no neighbour to bend from, so it gets 0. A last hook takes its own turn.
    if (i == 0) return shape.segments.size() > 1 ? turns[1] : 0;
    return turns[i];
}

QString hookProblem(const ClientShape& shape, const std::vector<double>& turns, size_t i) {
    const size_t n = shape.segments.size();
    const QString name = segmentName(i);
    if (i != 0 && i + 1 != n)
        return QStringLiteral("El gancho del tramo %1 debe ir al principio o al final de la figura")
            .arg(name);
    const size_t neighbour = i == 0 ? 1 : i - 1;
    // The n < 2 test comes first so that segments[1] is never read for a single-segment hook,
    // which passes the first-or-last check above.
    if (n < 2 || shape.segments[neighbour].kind != SegmentKind::Leg)
        return QStringLiteral("El gancho del tramo %1 debe doblarse desde un tramo recto")
            .arg(name);
    // Left and right bends count alike, so -135 passes.
    const double bend = std::abs(hookBend(shape, turns, i));
    if (!same(bend, 90) && !same(bend, 135) && !same(bend, 180))
        return QStringLiteral("El gancho del tramo %1 debe doblar 90°, 135° o 180°").arg(name);
    return {};
}

} // namespace

QString clientShapeCode(const QString& codigo) { return kClientShapePrefix + codigo.trimmed(); }

bool isClientShapeCode(const QString& figura) { return !clientShapeNumber(figura).isEmpty(); }

QString clientShapeNumber(const QString& figura) {
    const QString code = figura.trimmed();
    // The length test rejects a bare "P". The prefix is matched in any case, and the rest is
    // returned unchecked: "p7" gives "7" and "PX" gives "X".
    if (code.size() < 2 || !code.startsWith(kClientShapePrefix, Qt::CaseInsensitive)) return {};
    return code.mid(kClientShapePrefix.size());
}

QString kindText(SegmentKind kind) {
    switch (kind) {
    case SegmentKind::Leg: return kRecta;
    case SegmentKind::Hook: return kGancho;
    case SegmentKind::Arc: return kArco;
    }
    return {};
}

std::optional<SegmentKind> kindOf(const QString& text) {
    const QString t = text.trimmed();
    // The whole word or its first letter is accepted, so "r", "G" and "arco" all match; "Longitud"
    // makes "L" a leg too.
    auto is = [&](const QString& word) {
        return t.compare(word, Qt::CaseInsensitive) == 0 ||
               t.compare(word.left(1), Qt::CaseInsensitive) == 0;
    };
    if (is(kRecta) || is(QStringLiteral("Longitud"))) return SegmentKind::Leg;
    if (is(kGancho)) return SegmentKind::Hook;
    if (is(kArco)) return SegmentKind::Arc;
    return std::nullopt;
}

std::optional<double> compassDirection(const QString& text) {
    const QString t = text.trimmed();
    for (const Compass& c : kCompass)
        if (t.compare(QLatin1String(c.word), Qt::CaseInsensitive) == 0) return c.degrees;
    return std::nullopt;
}

std::optional<ShapeSegment> segmentOf(const QString& letter, const QString& kind,
                                      const QString& direction) {
    const auto k = kindOf(kind);
    if (!k) return std::nullopt;
    ShapeSegment s;
    s.letter = letter.trimmed().toUpper();
    s.kind = *k;
    // A compass word wins over a number and stores an absolute heading, which turnsOf later
    // converts into a turn.
    if (const auto compass = compassDirection(direction)) {
        s.compass = true;
        s.angle = *compass;
        return s;
    }
    // "+90°" reads as 90. An empty direction leaves the angle at 0, a straight continuation that
    // designProblem rejects unless it follows an arc or starts the chain.
    QString number = direction.trimmed();
    number.remove(QChar(u'°'));
    if (number.startsWith(QLatin1Char('+'))) number.remove(0, 1);
    if (number.trimmed().isEmpty()) return s;
    bool ok = false;
    // The C locale fixes '.' as the decimal point whatever the user's locale is; isfinite rejects
    // "inf" and "nan".
    s.angle = QLocale::c().toDouble(number.trimmed(), &ok);
    if (!ok || !std::isfinite(s.angle)) return std::nullopt;
    return s;
}

QString directionText(const ShapeSegment& segment) {
    // Compass segments are written back as their word, so a saved shape reads back the same way.
    if (segment.compass)
        for (const Compass& c : kCompass)
            if (same(c.degrees, segment.angle)) return QString::fromLatin1(c.word);
    return store::formatNumber(segment.angle);
}

ClientShape readShape(const QString& codigo, const QString& nombre,
                      const std::vector<ShapeRow>& rows) {
    ClientShape shape;
    shape.codigo = codigo;
    shape.nombre = nombre;
    for (size_t i = 0; i < rows.size(); ++i) {
        const ShapeRow& r = rows[i];
        const auto segment = segmentOf(r.medida, r.tipo, r.direccion);
        // The first unknown row stops reading. The segments are cleared so an unreadable shape
        // carries no partial chain, but its code and name are kept.
        if (!segment) {
            shape.unreadable =
                QStringLiteral("El tramo %1 trae un tipo o una dirección que este programa no "
                               "conoce (Tipo \"%2\", Direccion \"%3\")")
                    .arg(segmentName(i), r.tipo, r.direccion);
            shape.segments.clear();
            return shape;
        }
        shape.segments.push_back(*segment);
    }
    return shape;
}

std::vector<ShapeRow> rowsOf(const ClientShape& shape) {
    std::vector<ShapeRow> rows;
    for (const ShapeSegment& s : shape.segments)
        rows.push_back({s.letter, kindText(s.kind), directionText(s)});
    return rows;
}

QStringList shapeLetters(const ClientShape& shape) {
    QStringList letters;
    // Duplicates are dropped and first-use order is kept: A, B, A, C gives A, B, C.
    for (const ShapeSegment& s : shape.segments)
        if (!letters.contains(s.letter)) letters << s.letter;
    return letters;
}

// heading follows the absolute direction. An arc adds its sweep to the heading but keeps a turn of
// 0, and the first segment's angle is the heading itself. Example: Derecha, Arriba, Izquierda
// gives headings 0, 90, 180 and turns 0, 90, 90.
std::vector<double> turnsOf(const ClientShape& shape) {
    std::vector<double> turns(shape.segments.size(), 0.0);
    double heading = firstHeading(shape);
    for (size_t i = 0; i < shape.segments.size(); ++i) {
        const ShapeSegment& s = shape.segments[i];
        if (s.kind == SegmentKind::Arc) {
            heading += s.angle;
            continue;
        }
        if (i == 0) continue;
        turns[i] = s.compass ? normalTurn(s.angle - heading) : s.angle;
        heading += turns[i];
    }
    return turns;
}

double firstHeading(const ClientShape& shape) {
    // An arc carries a sweep, not a direction, so a chain that starts with one is drawn from
    // heading 0.
    if (shape.segments.empty() || shape.segments[0].kind == SegmentKind::Arc) return 0;
    return shape.segments[0].angle;
}

bool isTie(const ClientShape& shape) {
    const std::vector<double> turns = turnsOf(shape);
    const size_t n = shape.segments.size();
    double round = 0;
    bool started = false;
    // The body's total turning is the sum of arc sweeps and of the turns of non-hook segments
    // after the first one. Hook bends and the turn into the first body segment are left out. A
    // stirrup A, B, A, B gives 90 × 3 = 270, a tie; a U with turns of 90 and 90 gives 180, not a
    // tie.
    for (size_t i = 0; i < n; ++i) {
        const ShapeSegment& s = shape.segments[i];
        if (s.kind == SegmentKind::Hook) {
            if (same(std::abs(hookBend(shape, turns, i)), 135)) return true;
            continue;
        }
        if (s.kind == SegmentKind::Arc) round += s.angle;
        else if (started) round += turns[i];
        started = true;
    }
    return std::abs(round) >= 240 - 1e-6;
}

QString designProblem(const ClientShape& shape) {
    // Unreadable rows report their own message before any other check runs.
    if (!shape.readable()) return shape.unreadable;
    const auto& segments = shape.segments;
    if (segments.empty())
        return QStringLiteral("La figura no tiene tramos: digite la letra del primer tramo");
    for (size_t i = 0; i < segments.size(); ++i)
        if (!isLetter(segments[i].letter))
            return QStringLiteral("El tramo %1 necesita una letra de la A a la Z")
                .arg(segmentName(i));
    const QStringList letters = shapeLetters(shape);
    if (letters.size() > kDimensionSlots)
        return QStringLiteral("Una figura tiene a lo sumo %1 medidas; esta tiene %2")
            .arg(kDimensionSlots)
            .arg(letters.size());
    // Each letter must be only radii or only lengths; the ternary picks which flag a segment sets.
    for (const QString& letter : letters) {
        bool radius = false, length = false;
        for (const ShapeSegment& s : segments)
            if (s.letter == letter) (s.kind == SegmentKind::Arc ? radius : length) = true;
        if (radius && length)
            return QStringLiteral(
                       "La letra %1 no puede ser a la vez el radio de un arco y el largo de un "
                       "tramo")
                .arg(letter);
    }
    const std::vector<double> turns = turnsOf(shape);
    for (size_t i = 0; i < segments.size(); ++i) {
        const ShapeSegment& s = segments[i];
        const QString name = segmentName(i);
        if (s.kind == SegmentKind::Arc) {
            if (s.compass)
                return QStringLiteral("El arco del tramo %1 lleva su giro en grados, no una "
                                      "dirección")
                    .arg(name);
            // A sweep must be given in degrees, with a magnitude greater than 0 and less than 360.
            // Arcs skip the turn checks below.
            if (std::abs(s.angle) < 1e-6 || std::abs(s.angle) >= 360)
                return QStringLiteral("El arco del tramo %1 debe girar más de 0° y menos de 360°")
                    .arg(name);
            continue;
        }
        if (s.kind == SegmentKind::Hook) {
            // A hook that passes still goes through the leg checks that follow.
            if (const QString p = hookProblem(shape, turns, i); !p.isEmpty()) return p;
        }
        // The first segment's angle is a heading, so any value is allowed.
        if (i == 0) continue;
        // Only typed turns are limited; compass headings are already normalized by turnsOf.
        if (!s.compass && std::abs(s.angle) > 180)
            return QStringLiteral("El ángulo del tramo %1 debe estar entre -180° y 180°").arg(name);
        // A zero turn after a leg or hook means two collinear pieces. After an arc it is only a
        // tangent continuation, which is allowed.
        if (std::abs(turns[i]) < 1e-6 && segments[i - 1].kind != SegmentKind::Arc)
            return QStringLiteral(
                       "El tramo %1 sigue en línea recta al tramo %2: deben ser un solo tramo")
                .arg(name, segmentName(i - 1));
    }
    return {};
}

} // namespace editor
