// Bending-machine records: checksum, geometry blocks worked by hand, what is
// refused, ASCII and line ends, and a read-back of every catalogue shape.
#include "support/ListFixture.h"

#include "editor/shapes/bending.h"
#include "exchange/listexport/bvbs.h"
#include "support/MachineRecord.h"

#include <QBuffer>

#include <cmath>

namespace bvbs = exchange::bvbs;

namespace {

// Fixed fields appear in the record as traced in LBarByHand: plano E-3 as @rE-3, total 12 as @n12,
// pesoU 1.988 as @e1.988, calidad W60 as @gW60; the position comes from recordFor's second
// argument.
exchange::ListRow row(const char* figura, const char* size, std::vector<editor::Dimension> dims,
                      double longitud) {
    exchange::ListRow r;
    r.tipo = QStringLiteral("FI");
    r.elemento = QStringLiteral("Viga");
    r.numero = QStringLiteral("1");
    r.plano = QStringLiteral("E-3");
    r.marca = QStringLiteral("7");
    r.figura = QString::fromLatin1(figura);
    r.diametro = QString::fromLatin1(size);
    r.calidad = QStringLiteral("W60");
    r.dims = std::move(dims);
    r.longitud = longitud;
    r.total = 12;
    r.pesoU = 1.988;
    return r;
}

// A length dimension in centimetres; the traced records write it multiplied by 10.
editor::Dimension L(const char* letter, double v) {
    return {QString::fromLatin1(letter), QStringLiteral("L"), v};
}
// An angle dimension, whose value is a bend in degrees.
editor::Dimension G(const char* letter, double v) {
    return {QString::fromLatin1(letter), QStringLiteral("G"), v};
}

// Returns from the G after "@G" through the "@" before the checksum: "...@Gl200@w0@C65@" gives
// "Gl200@w0@".
QByteArray geometryOf(const QByteArray& record) {
    const qsizetype g = record.indexOf("@G");
    return record.mid(g + 1, record.lastIndexOf("@C") - g);
}

} // namespace

// "abcde@C" adds up to 495 + 64 + 67 = 626; 626 mod 32 = 18; 96 - 18 = 78.
TEST(BvbsChecksum, GuidelineExamples) {
    EXPECT_EQ(bvbs::checksum("abcde@C"), 78);
    // The guideline's own L bar, whose published record ends in "C72@".
    EXPECT_EQ(
        bvbs::checksum(
            "BF2D@HjTestPDF@r417@ia@p1@l1000@n10@e0.888@d12@gB500A@s48@v@Gl400@w90@l600@w0@C"),
        72);
}

// An L bar of No. 4 written whole, worked by hand: 20 cm hook, 180 cm leg,
// 12 pieces of 1.988 kg, 12.7 mm bar on a 6 d = 76 mm mandrel. Its characters
// up to "@C" add up to 6239; 6239 mod 32 = 31; 96 - 31 = 65.
TEST(BvbsRecord, LBarByHand) {
    // Legs become millimetres (20 cm to l200, 180 cm to l1800), the 200 cm cut length l2000, size
    // 4 d12.7, and the name loses its accents; a w90 bend sits between the legs and w0 closes the
    // geometry.
    const auto r = bvbs::recordFor(row("101", "4", {L("A", 20), L("C", 180)}, 200),
                                   QStringLiteral("7"), QStringLiteral("Edificio Ñandú"));
    ASSERT_TRUE(r.refused.isEmpty()) << qPrintable(r.refused);
    EXPECT_EQ(r.text,
              QByteArray("BF2D@HjEdificio Nandu@rE-3@i@p7@l2000@n12@e1.988@d12.7@gW60@s76@v@"
                         "Gl200@w90@l1800@w0@C65@"));
}

// Angle dimensions become the bends between legs: the crank's second bend is written as -15, and
// the hooked stirrup's end bends take its 135 while its corners stay 90. Arcs, rings and spirals
// are written with a radius, and the spiral and lapped ring go in group BFWE with turns n and
// pitch g.
TEST(BvbsRecord, GeometryBlocksByHand) {
    const struct {
        const char* what;
        const char* figura;
        const char* size;
        std::vector<editor::Dimension> dims;
        double longitud;
        const char* group;
        const char* geometry;
    } cases[] = {
        {"straight bar", "000", "5", {L("A", 600)}, 600, "BF2D", "Gl6000@w0@"},
        {"L", "101", "5", {L("A", 25), L("C", 175)}, 200, "BF2D", "Gl250@w90@l1750@w0@"},
        {"U",
         "201",
         "4",
         {L("A", 20), L("C", 150), L("E", 20)},
         190,
         "BF2D",
         "Gl200@w90@l1500@w90@l200@w0@"},
        {"stirrup, 90 hooks",
         "502",
         "3",
         {L("A", 10), G("B", 90), L("C", 22), L("E", 42), L("G", 22), L("I", 42), L("K", 10)},
         148,
         "BF2D",
         "Gl100@w90@l220@w90@l420@w90@l220@w90@l420@w90@l100@w0@"},
        {"hooked stirrup, 135 hooks",
         "501",
         "3",
         {L("A", 11), G("B", 135), L("C", 22), L("E", 42), L("G", 22), L("I", 42), L("K", 11)},
         150,
         "BF2D",
         "Gl110@w135@l220@w90@l420@w90@l220@w90@l420@w135@l110@w0@"},
        {"crank",
         "208",
         "5",
         {L("A", 100), G("B", 15), L("C", 30), G("D", 15), L("E", 200)},
         330,
         "BF2D",
         "Gl1000@w15@l300@w-15@l2000@w0@"},
        {"triangle 30-40-50 with its lap",
         "408",
         "3",
         {L("A", 11), G("B", 127), L("C", 30), G("D", 90), L("E", 40), G("F", 143), L("G", 50)},
         131,
         "BF2D",
         "Gl110@w127@l300@w90@l400@w143@l500@w0@"},
        // Radius 1000 mm turning 157/100 rad = 89.954 degrees.
        {"arc",
         "801",
         "5",
         {L("A", 100), L("B", 141.4), L("C", 29.3), L("D", 157)},
         157,
         "BF2D",
         "Gr1000@w89.95@"},
        // Closed turns of radius 200 mm at the pitch of the bar's thickness
        // (9.5 mm, made 10): 11990 / hypot(2 pi 200, 10) = 9.541 turns.
        {"spiral",
         "805",
         "3",
         {L("A", 1199), {QStringLiteral("B"), QStringLiteral("D"), 40.0}},
         1199,
         "BFWE",
         "Gr200@w360@n9.541@g10@"},
        // The 1760 mm of the ring at the same pitch, 1.401 turns: the lap lies
        // beside the start.
        {"lapped ring",
         "802",
         "3",
         {L("A", 40), L("B", 50), L("C", 40)},
         176,
         "BFWE",
         "Gr200@w360@n1.401@g10@"},
        // Hook, bend into the ring, ring of radius 250 mm turning (pi 500 + 150) / 250 rad, bend,
        // hook.
        {"ring with 180 hooks",
         "803",
         "4",
         {L("A", 15), G("B", 180), L("C", 50), L("D", 15), L("E", 50)},
         202,
         "BF2D",
         "Gl150@w180@r250@w394.38@w180@l150@w0@"},
    };
    // Every case must be accepted, start with its group and carry exactly its geometry block.
    for (const auto& c : cases) {
        const auto r = bvbs::recordFor(row(c.figura, c.size, c.dims, c.longitud),
                                       QStringLiteral("7"), QStringLiteral("Obra"));
        ASSERT_TRUE(r.refused.isEmpty()) << c.what << ": " << qPrintable(r.refused);
        EXPECT_TRUE(r.text.startsWith(c.group)) << c.what;
        EXPECT_EQ(geometryOf(r.text), QByteArray(c.geometry)) << c.what;
    }
}

// Six bar rows, only the first sound, plus a stock row. Each refusal is reported in row order as
// element, number and mark with the reason, and nothing is written for it; the stock row is
// neither written nor reported.
TEST(BvbsRecord, RefusedBarsAreNamedNotWritten) {
    std::vector<exchange::ListRow> rows = {
        row("101", "4", {L("A", 20), L("C", 180)}, 200),
        row("999", "4",
            {L("A", 50), G("B", 45), L("C", 75), G("D", 100), L("E", 75), G("F", 55), L("G", 50)},
            250),
        row("101", "4", {L("A", 20), L("C", 0)}, 20),
        row("101", "4", {L("A", 20), L("C", 180)}, 200),
        row("101", "12", {L("A", 20), L("C", 180)}, 200),
        row("555", "4", {L("A", 20)}, 20),
    };
    rows[1].nFigura = QStringLiteral("FIGURA ESPECIAL");
    // Positions 1 to 6 fit the 1 to 10 character rule; row 3's is then set to its 12-character
    // mark with hyphens.
    for (size_t i = 0; i < rows.size(); ++i) rows[i].posicion = QString::number(i + 1);
    rows[3].marca = QStringLiteral("V1-PISO-3-12");
    rows[3].posicion = rows[3].marca;
    exchange::ListRow stock;
    stock.tipo = QStringLiteral("PS");
    rows.push_back(stock);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    const auto result = bvbs::write(out, rows, QStringLiteral("Obra"));
    EXPECT_EQ(result.written, 1);
    EXPECT_EQ(
        result.skipped,
        (QStringList{"Viga 1, marca 7: la figura FIGURA ESPECIAL (999) no tiene una geometría que "
                     "la máquina "
                     "pueda recibir",
                     "Viga 1, marca 7: faltan medidas (C)",
                     "Viga 1, marca V1-PISO-3-12: la posición debe tener de 1 a 10 letras o "
                     "cifras",
                     "Viga 1, marca 7: el diámetro 12 no es de una barra conocida",
                     "Viga 1, marca 7: la figura 555 no tiene geometría de doblado conocida"}));
    // The separate reader finds just the one record that write reports.
    EXPECT_EQ(testing_support::readMachineFile(out.data()).size(), 1u);
}

// Accented letters fold to plain ones and the acute accent to an apostrophe; @, tabs and line ends
// become spaces and the ends are trimmed; º becomes o and ° is dropped.
TEST(BvbsRecord, AsciiTextFields) {
    EXPECT_EQ(bvbs::asciiText(QStringLiteral("Ñandú Pérez O´Higgins")),
              QByteArray("Nandu Perez O'Higgins"));
    EXPECT_EQ(bvbs::asciiText(QStringLiteral(" a@b\tc\r\n")), QByteArray("a b c"));
    EXPECT_EQ(bvbs::asciiText(QStringLiteral("Torre 2º °")), QByteArray("Torre 2o"));
    // A long project name is cut to the field's length.
    const auto r = bvbs::recordFor(row("000", "5", {L("A", 600)}, 600), QStringLiteral("1"),
                                   QString(40, QLatin1Char('x')));
    // The 40-character name is cut to 30 characters before @r.
    EXPECT_TRUE(r.text.startsWith("BF2D@Hj" + QByteArray(30, 'x') + "@r")) << r.text.constData();
}
