/*
 * Reads supplier bar marks into size, length and letter group, turns a typed mark into an ordered
 * list of notices and a row fill, and composes a row's bar mark from size, grade, cut length and
 * group. decodeMark is the one reader: typeMark, checkMarkOnLeave and markValueOfBarMark all go
 * through it. The database is used only to look up sizes in Diametro and to map shape codes and
 * letter groups both ways through Marca. Notices are collected and returned, and the caller shows
 * them.
 */
#include "editor/bars/marks.h"

#include "editor/checks/transport.h"
#include "editor/shapes/client/clientshape.h"
#include "store/numbers.h"

#include <cmath>

namespace editor {

namespace {

// Only ASCII 0 to 9 count as digits in marks.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// A length of a mark: plain digits that fit the counters of a bar list.
// Anything longer than nine digits is not a length anyone types.
std::optional<double> lengthDigits(QStringView text) {
    // An empty length fails, so a mark with nothing after its size, as "5L", reads Invalid. Nine
    // digits at most keeps the value exact in a double.
    if (text.isEmpty() || text.size() > 9) return std::nullopt;
    for (QChar c : text)
        if (!isDigit(c)) return std::nullopt;
    return text.toString().toDouble();
}

// The diameter before the "G" of a wire mark: digits, at most one point.
std::optional<double> wireDigits(QStringView text) {
    // Up to six characters with at most one point: "55", "5.5" and "55." pass, while a lone "."
    // and "5..5" fail.
    if (text.isEmpty() || text.size() > 6) return std::nullopt;
    int points = 0;
    for (QChar c : text) {
        if (c == QLatin1Char('.')) ++points;
        else if (!isDigit(c)) return std::nullopt;
    }
    if (points > 1 || text == QLatin1String(".")) return std::nullopt;
    return store::leadingNumber(text);
}

// The groups whose length must be even in decodeMark.
bool isStirrupGroup(const QString& g) {
    return g == QLatin1String("E") || g == QLatin1String("EA") || g == QLatin1String("EB") ||
           g == QLatin1String("EC");
}

// The check ignores case, so "12A" and "12a" both give "12"; a code without the letter comes back
// unchanged.
QString dropTrailingA(const QString& code) {
    return code.endsWith(QLatin1Char('A'), Qt::CaseInsensitive) ? code.chopped(1) : code;
}

} // namespace

// Works on the text as given, which is why decodeMark passes the trimmed, upper-cased mark. "567L"
// gives "L" because a digit precedes it, and "567EA" gives "EA". A mark shorter than two
// characters comes back whole.
QString markGroup(const QString& mark) {
    if (mark.size() < 2) return mark;
    return isDigit(mark.at(mark.size() - 2)) ? mark.right(1) : mark.right(2);
}

DecodedMark decodeMark(const QString& mark, bool metreMarks) {
    DecodedMark d;
    const QString m = mark.trimmed().toUpper();
    // Under two characters there is no size and group, so the default Invalid status is returned.
    if (m.size() < 2) return d;
    d.group = markGroup(m);
    const QString rest = m.left(m.size() - d.group.size());
    const double multiplier = metreMarks ? 100.0 : 1.0;

    std::optional<double> length;
    // A "G" splits the wire diameter from the length. "55G789U" has rest "55G789": diameter 55 is
    // above 10 and is divided to 5.5, the size becomes "5.5mm" and the length 789.
    if (const auto g = rest.indexOf(QLatin1Char('G')); g >= 0) {
        const auto diameter = wireDigits(QStringView(rest).left(g));
        length = lengthDigits(QStringView(rest).mid(g + 1));
        if (!diameter || !length) return d;
        const double mm = *diameter > 10 ? *diameter / 10 : *diameter;
        d.wire = true;
        d.size = store::formatNumber(mm) + QStringLiteral("mm");
    } else if (rest.startsWith(QLatin1String("10"))) {
        d.size = QStringLiteral("10");
        length = lengthDigits(QStringView(rest).mid(2));
    } else {
        d.size = rest.left(1);
        length = lengthDigits(QStringView(rest).mid(1));
    }
    // Any branch that failed to read a length leaves the status Invalid, even though size and
    // group may already be set.
    if (!length) return d;
    d.length = *length * multiplier;
    // Evenness is tested after the metre multiplier, so with metre marks every whole length is
    // even. "567E" read in centimetres has length 67, which is odd, and becomes OddStirrup.
    d.status = isStirrupGroup(d.group) && std::fmod(d.length, 2.0) != 0 ? MarkStatus::OddStirrup
                                                                        : MarkStatus::Valid;
    return d;
}

bool isRefusedMark(const QString& mark) {
    const QString m = mark.trimmed().toUpper();
    return m == QLatin1String("2900R") || m == QLatin1String("21200R");
}

Notice refusedMarkNotice() {
    return message(QStringLiteral("Este producto no se fabrica, Por favor digite Otro"),
                   ui::Icon::Information, QStringLiteral("Advertencia"));
}

// The checks run in a fixed order. Refused, Invalid and OddStirrup each end it early with one
// notice and no database lookup.
TypedMark typeMark(store::Database& db, const QString& typed, bool metreMarks) {
    TypedMark t;
    t.mark = typed.trimmed().toUpper();
    if (isRefusedMark(t.mark)) {
        t.refused = true;
        t.notices.push_back(refusedMarkNotice());
        return t;
    }
    t.decoded = decodeMark(t.mark, metreMarks);
    if (t.decoded.status == MarkStatus::Invalid) {
        t.notices.push_back(message(QStringLiteral("Esta no es una marca valida, Por favor revise"),
                                    ui::Icon::Critical));
        return t;
    }
    if (t.decoded.status == MarkStatus::OddStirrup) {
        t.notices.push_back(message(
            QStringLiteral(
                "La longitud del estribo debe ser un numero par, el que Ud. digito es Impar"),
            ui::Icon::Critical));
        return t;
    }
    // The wire notice is informative only, and checking carries on.
    if (t.decoded.wire)
        t.notices.push_back(message(
            QStringLiteral("Este producto cumple con los requisitos de la norma NTC 5806, su uso y "
                           "aplicación está regulada por el Reglamento Colombiano de Construcción "
                           "Sismo Resistente NSR-10."),
            ui::Icon::Information, QStringLiteral("Advertencia")));

    // A size is known when at least one Diametro row has it as Nombre.
    t.sizeKnown = db.scalar(QStringLiteral("Select Count(*) From Diametro Where Nombre = ?"),
                            {t.decoded.size})
                      .toInt() > 0;
    if (!t.sizeKnown)
        t.notices.push_back(
            message(QStringLiteral("Usted esta Utilizando la Marca Zafro, El Diametro ") +
                        t.decoded.size + QStringLiteral(" No es un diametro valido"),
                    ui::Icon::Warning));
    else if (t.decoded.length > 1200) {
        t.notices.push_back(
            question(commercialLengthText(t.decoded.size), Ask::KeepMarkOverTwelve));
        t.transporte = QStringLiteral("3");
    }

    t.shapeCode = shapeOfForma(db, t.decoded.group);
    if (t.shapeCode.isEmpty()) {
        t.notices.push_back(
            message(QStringLiteral("Usted esta Utilizando la Marca Zafro, La Figura ") +
                        t.decoded.group + QStringLiteral(" No es una Figura Valida"),
                    ui::Icon::Warning));
        // An unknown group replaces a "3" set above with an empty string. That is a set value, not
        // an unset one, so the caller clears the flag.
        t.transporte = QString();
    }
    return t;
}

QString composeBarMark(const QString& size, const QString& grade, double cutLength,
                       const QString& forma) {
    // Example: size "5", grade "W60", cut length 300.5 and forma "L" round half to even to 300 and
    // give "5300L". Any other grade gives "5G300L".
    QString mark = store::formatNumber(store::leadingNumber(size));
    if (grade.compare(QLatin1String("W60"), Qt::CaseInsensitive) != 0) mark += QLatin1Char('G');
    return mark + store::formatNumber(store::roundHalfEven(cutLength)) + forma;
}

bool isCountedMark(const QString& barMark, const QString& base) {
    // The base must be followed by at least one character, and all of them digits. "5300L1" counts
    // for "5300L"; "5300L" itself and "5300LA" do not.
    if (!barMark.startsWith(base) || barMark.size() == base.size()) return false;
    for (QChar c : QStringView(barMark).mid(base.size()))
        if (!isDigit(c)) return false;
    return true;
}

QString formaOfShape(store::Database& db, const QString& shapeCode) {
    // Client shapes skip the lookup.
    if (isClientShapeCode(shapeCode)) return kClientShapeForma;
    return db
        .scalar(QStringLiteral("Select Forma From Marca Where Figura = ?"),
                {dropTrailingA(shapeCode)})
        .toString();
}

QString shapeOfForma(store::Database& db, const QString& forma) {
    // An empty group is not looked up and gives an empty shape code.
    if (forma.isEmpty()) return {};
    return db.scalar(QStringLiteral("Select Figura From Marca Where Forma = ?"), {forma})
        .toString();
}

MarkOnLeave checkMarkOnLeave(store::Database& db, const QString& size, const QString& grade,
                             const QString& shapeCode, double cutLength, const QString& userMark,
                             bool supplierMarks) {
    MarkOnLeave out;
    // With no group for the shape, no mark can be composed, so barMark stays unset and no notice
    // is given.
    const QString forma = formaOfShape(db, shapeCode);
    if (forma.isEmpty()) return out;
    const QString composed = composeBarMark(size, grade, cutLength, forma);
    out.barMark = composed;
    // Only a mark the user typed can disagree: a row entered by size and
    // shape has none (an item number such as "1" is no supplier mark).
    if (supplierMarks && decodeMark(userMark, false).valid() &&
        composed.compare(userMark.trimmed(), Qt::CaseInsensitive) != 0)
        out.notices.push_back(
            message(QStringLiteral(
                        "La Marca del Usuario no corresponde con los datos digitados. La Figura se "
                        "producirá según los datos y Marca Zafro"),
                    ui::Icon::Critical));
    // The composed mark decides the refusal, not the typed one, so the row is emptied whatever the
    // user typed.
    if (isRefusedMark(composed)) {
        out.notices.push_back(refusedMarkNotice());
        out.emptyRow = true;
    }
    return out;
}

std::optional<double> markValueOfBarMark(const QString& barMark, const QString& size,
                                         bool metreMarks) {
    QString m = barMark.trimmed().toUpper();
    while (!m.isEmpty() && isDigit(m.back())) m.chop(1); // the counter
    // Stripping every trailing digit drops a counter such as the "1" of "5300L1". A mark made only
    // of digits ends up empty and does not read.
    if (m.isEmpty()) return std::nullopt;
    // A millimetre size written without "G", as composeBarMark gives for grade "W60", gets one
    // after the size number. For size "5.5mm", "5.5300L" becomes "5.5G300L", which reads as
    // diameter 5.5 and length 300.
    if (size.contains(QLatin1String("mm"), Qt::CaseInsensitive) && !m.contains(QLatin1Char('G'))) {
        const QString number = store::formatNumber(store::leadingNumber(size));
        if (!m.startsWith(number)) return std::nullopt;
        m.insert(number.size(), QLatin1Char('G'));
    }
    // The metre multiplier applies here too, so the value is in the same centimetres as
    // DecodedMark.length. An OddStirrup mark still returns its length.
    const DecodedMark d = decodeMark(m, metreMarks);
    if (d.status == MarkStatus::Invalid) return std::nullopt;
    return d.length;
}

} // namespace editor
