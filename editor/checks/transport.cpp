/*
 * Turns a bar row's dimension lines into fabrication and transport verdicts. checkTransport first
 * sums the length lines and applies the stock-length rules. Bars are limited to 1200 and wire to
 * 600, which the messages call 12 m and 6 m. For every shape but the straight one it then asks
 * truckMessage, which goes through truckLimit and the two band tables, and falls back on the
 * per-shape rules of silentTransport. The flags come in by value and go out in TransportCheck,
 * with the notices in the order they were raised.
 */
#include "editor/checks/transport.h"

#include <QHash>

namespace editor {

namespace {

constexpr double kStockLength = 1200; // a bar longer than this does not come from stock
constexpr double kWireLength = 600;
constexpr double kTruckWidth = 240;
constexpr double kTableSplit = 340; // table 1 above it, table 2 up to it

const QString kLF2 = QStringLiteral("\n\n");

// The bands of the 770 cm and 390 cm rows follow their neighbours: a window
// from just below the named length to five centimetres above it.
const std::vector<TruckBand> kTable1 = {
    {899, 950, 250, " es 950cm, ", " no puede ser mayor a 250cm "},
    {769, 775, 255, " es 770cm, ", " no puede ser mayor a 255cm "},
    {659, 665, 260, " es 665cm, ", " no puede ser mayor a 260cm "},
    {579, 585, 265, " es 585cm, ", " no puede ser mayor a 265cm "},
    {539, 545, 270, " es 540cm, ", " no puede ser mayor a 270cm "},
    {499, 505, 275, " es 500cm, ", " no puede ser mayor a 275cm "},
    {479, 485, 280, " es 480cm, ", " no puede ser mayor a 280cm "},
    {449, 455, 285, " es 455cm, ", " no puede ser mayor a 285cm "},
    {429, 435, 290, " es 430cm, ", " no puede ser mayor a 290cm "},
    {419, 425, 295, " es 420cm, ", " no puede ser mayor a 295cm "},
    {399, 405, 300, " es 405cm, ", " no puede ser mayor a 300cm "},
    {389, 395, 305, " es 390cm, ", " no puede ser mayor a 305cm "},
    {379, 385, 310, " es 380cm, ", " no puede ser mayor a 310cm "},
    {369, 375, 315, " es 370cm, ", " no puede ser mayor a 315cm "},
    {364, 370, 320, " es 365cm, ", " no puede ser mayor a 320cm "},
    {354, 360, 325, " es 355cm, ", " no puede ser mayor a 325cm "},
    {349, 355, 330, " es 350cm, ", " no puede ser mayor a 330cm "},
    {344, 350, 335, " es 345cm, ", " no puede ser mayor a 335cm "},
    {339, 345, 340, " es 340 cm, ", " no puede ser mayor a 340cm "},
};

// Rows run by rising band, the reverse of table 1, and the limit falls as the banded side grows;
// each band spans from just below the named side to five above it.
const std::vector<TruckBand> kTable2 = {
    {249, 255, 950, " es 250 cm, ", " no puede ser mayor a 950cm "},
    {254, 260, 770, " es 255 cm, ", " no puede ser mayor a 770cm "},
    {259, 265, 665, " es 260 cm, ", " no puede ser mayor a 665cm "},
    {264, 270, 585, " es 265 cm, ", " no puede ser mayor a 585cm "},
    {269, 275, 540, " es 270 cm, ", " no puede ser mayor a 540cm "},
    {274, 280, 500, " es 275 cm, ", " no puede ser mayor a 500cm "},
    {279, 285, 480, " es 280 cm, ", " no puede ser mayor a 480cm "},
    {284, 290, 455, " es 285 cm, ", " no puede ser mayor a 455cm "},
    {289, 295, 430, " es 290 cm, ", " no puede ser mayor a 430cm "},
    {294, 300, 420, " es 295 cm, ", " no puede ser mayor a 420cm "},
    {299, 305, 405, " es 300 cm, ", " no puede ser mayor a 405cm "},
    {304, 310, 390, " es 305 cm, ", " no puede ser mayor a 390cm "},
    {309, 315, 380, " es 310 cm, ", " no puede ser mayor a 380cm "},
    {314, 320, 370, " es 315 cm, ", " no puede ser mayor a 370cm "},
    {319, 325, 365, " es 320 cm, ", " no puede ser mayor a 365cm "},
    {324, 330, 355, " es 325 cm, ", " no puede ser mayor a 355cm "},
    {329, 335, 350, " es 330 cm, ", " no puede ser mayor a 350cm "},
    {334, 340, 345, " es 335 cm, ", " no puede ser mayor a 345cm "},
    {339, 345, 340, " es 340 cm, ", " no puede ser mayor a 340cm "},
};

// Strict at both ends. In table 1, y = 775 lies in no band, so only the fallback in truckLimit can
// still catch it.
bool inBand(const TruckBand& b, double v) { return v > b.low && v < b.high; }

// first is the banded side's letter and second the limited one. For shape 101 with A = 400 and C =
// 772 this reads "Por problemas de transporte si C es 770cm, A no puede ser mayor a 255cm ".
QString bandMessage(const TruckBand& b, const QString& first, const QString& second) {
    return QStringLiteral("Por problemas de transporte si ") + first + QLatin1String(b.text1) +
           second + QLatin1String(b.text2);
}

bool isOneOf(const QString& code, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (code == QLatin1String(c)) return true;
    return false;
}

// The shape rules that raise "3" or "33" with no message.
QString silentTransport(const QString& code, const QHash<QString, double>& v) {
    // A letter absent from the row reads as 0, so an absent side never exceeds a limit on its own.
    auto L = [&](const char* letter) { return v.value(QLatin1String(letter), 0.0); };
    const double A = L("A"), B = L("B"), C = L("C"), E = L("E"), G = L("G"), I = L("I");
    const double w = kTruckWidth;
    // "33" marks a concern and "3" a problem; only shapes 501, 502 and 801 to 804 reach "3" here.
    // Every test uses the truck width 240, except the fixed 340 in shapes 103 and 211.
    const QString concern = QStringLiteral("33"), problem = QStringLiteral("3");
    if (isOneOf(code, {"103", "103A"})) return A > w && C > 340 ? concern : QString();
    if (isOneOf(code, {"201", "206", "206A"}))
        return C > w && (A > w || E > w) ? concern : QString();
    if (isOneOf(code, {"207", "208", "208A"})) return C > w && A + E > w ? concern : QString();
    if (code == QLatin1String("211")) return C > 340 && E > 340 ? concern : QString();
    if (isOneOf(code, {"301", "402"})) return E > w && (C > w || G > w) ? concern : QString();
    if (isOneOf(code, {"403", "404"}))
        return A + E + I > w && (C > w || G > w) ? concern : QString();
    if (code == QLatin1String("408")) return C > w && E > w && G > w ? concern : QString();
    if (isOneOf(code, {"501", "502"})) return C > w && E > w ? problem : QString();
    if (code == QLatin1String("503")) return C > w && E > w && I > w ? concern : QString();
    if (code == QLatin1String("504")) return B > w && C > w ? concern : QString();
    if (isOneOf(code, {"801", "802"})) return C > w ? problem : QString();
    if (isOneOf(code, {"803", "804"})) return E > w ? problem : QString();
    // Any code not listed, including 101, 204 and 303, raises nothing here.
    return {};
}

} // namespace

const std::vector<TruckBand>& truckTable1() { return kTable1; }
const std::vector<TruckBand>& truckTable2() { return kTable2; }

std::optional<QString> truckLimit(double x, double y, const QString& xLetter,
                                  const QString& yLetter) {
    std::optional<QString> text;
    if (x > kTableSplit) {
        // Bands overlap at their ends, so the first matching row wins: y = 369.5 falls in 369..375
        // (limit 315) before 364..370 (limit 320). The loop stops at that row whether or not x is
        // over its limit.
        for (const TruckBand& b : kTable1)
            if (inBand(b, y)) {
                if (x > b.limit) text = bandMessage(b, yLetter, xLetter);
                break;
            }
        // Only the table 1 side has this fallback, and it runs only when no band message was made.
        // For example, x = 500 and y = 250 match no band but trip x > 480 && y > 234.
        if (!text && (y > 480 || (x > 480 && y > 234)))
            text = QStringLiteral("Esta figura tiene problemas de transporte");
    } else {
        // Here x, at most 340, is the banded side. For shape 101, A = 252 falls in 249..255, and C
        // above 950 gives "si A es 250 cm, C no puede ser mayor a 950cm ".
        for (const TruckBand& b : kTable2)
            if (inBand(b, x)) {
                if (y > b.limit) text = bandMessage(b, xLetter, yLetter);
                break;
            }
    }
    return text;
}

std::optional<QString> truckMessage(double x, double y, const QString& xLetter,
                                    const QString& yLetter) {
    std::optional<QString> text = truckLimit(x, y, xLetter, yLetter);
    // The question is appended only when truckLimit gave a verdict; unset stays unset.
    if (text) *text += kLF2 + QStringLiteral("Desea dejar estas dimensiones");
    return text;
}

TransportCheck checkTransport(const QString& shapeCode, const QString& size,
                              const std::vector<Dimension>& lines, ProblemFlags flags) {
    TransportCheck out;
    // flags is a copy, so the caller sees the result only through out.flags.
    flags.transporte.clear();

    double straight = 0;
    QHash<QString, double> letters;
    for (const Dimension& d : lines) {
        // Only length lines count towards the summed total and the letter map.
        if (!d.isLength()) continue;
        straight += d.number();
        // Letters are upper-cased, and a repeated letter keeps the last line's value because
        // QHash::insert replaces.
        letters.insert(d.letter.toUpper(), d.number());
    }
    // A size of at most two characters is treated as a bar with the 1200 limit; any longer size
    // takes the 600 wire limit.
    const bool bar = size.size() <= 2;
    const bool isStraight = shapeCode == QLatin1String("000");
    const bool isArc = shapeCode == QLatin1String("801");

    // The three branches are exclusive, and shape 801 escapes all of them. A straight bar over
    // 1200 gets the keep-or-not question instead of a plain message, and it also raises Transporte
    // "3".
    if (!isArc && !isStraight && straight > kStockLength && bar) {
        out.notices.push_back(
            message(QStringLiteral("Más de 12 m. tiene problemas para el transporte. ") + kLF2));
        flags.fabricacion = QStringLiteral("2");
    } else if (isStraight && straight > kStockLength && bar) {
        out.notices.push_back(
            question(QStringLiteral("Más de 12 m. tiene problemas para el transporte. ") + kLF2 +
                         QStringLiteral("Desea dejar  esta medida mayor de 12 m.") + kLF2,
                     Ask::KeepStraightOverTwelve));
        flags.transporte = QStringLiteral("3");
        flags.fabricacion = QStringLiteral("2");
    } else if (!isArc && straight > kWireLength && !bar) {
        out.notices.push_back(message(
            QStringLiteral("La máxima longitud comercial  de la barra es 6m. ") + kLF2 +
            QStringLiteral("Si necesita mayor longitud  debe consultar con Zafro.") + kLF2));
        flags.fabricacion = QStringLiteral("2");
    }

    if (!isStraight) {
        std::optional<QString> truck;
        // Only shapes 101, 204 and 303 consult the truck tables, with their letters as X and Y; a
        // missing letter reads as 0.
        if (isOneOf(shapeCode, {"101", "204"}))
            truck =
                truckMessage(letters.value(QStringLiteral("A")), letters.value(QStringLiteral("C")),
                             QStringLiteral("A"), QStringLiteral("C"));
        else if (shapeCode == QLatin1String("303"))
            truck =
                truckMessage(letters.value(QStringLiteral("C")), letters.value(QStringLiteral("E")),
                             QStringLiteral("C"), QStringLiteral("E"));
        if (truck) {
            out.notices.push_back(message(*truck));
            flags.transporte = QStringLiteral("3");
        } else if (const QString t = silentTransport(shapeCode, letters); !t.isEmpty()) {
            flags.transporte = t;
        }
    }
    out.flags = flags;
    return out;
}

std::optional<Notice> dimensionLengthQuestion(const QString& shapeCode, const QString& size,
                                              const Dimension& typed) {
    // Only a single typed length over 1200 matters here, on any shape but 801; exactly 1200
    // passes.
    if (!typed.isLength() || typed.number() <= kStockLength || shapeCode == QLatin1String("801"))
        return std::nullopt;
    // A straight bar gets the commercial-length text naming its size, and other shapes get the
    // transport wording; both are answered as KeepDimensionOverTwelve.
    if (shapeCode == QLatin1String("000"))
        return question(commercialLengthText(size), Ask::KeepDimensionOverTwelve);
    return question(QStringLiteral("Más de 12 m. tiene problemas para el transporte.") + kLF2 +
                        QStringLiteral("Desea dejar esta medida mayor de 12 m."),
                    Ask::KeepDimensionOverTwelve);
}

QString commercialLengthText(const QString& size) {
    return QStringLiteral("La máxima longitud comercial de la barra No. ") + size +
           QStringLiteral(" es 12 m.") + kLF2 +
           QStringLiteral("Si necesita mayor longitud debe consultar con Zafro.") + kLF2 +
           QStringLiteral("Desea dejar esta medida mayor a 12m");
}

Notice zeroDimensionNotice() {
    return message(QStringLiteral("Ninguna Dimension Puede Estar en O "), ui::Icon::Critical);
}

} // namespace editor
