// Bending-machine records: checksum, geometry blocks worked by hand, what is
// refused, ASCII and line ends, and a read-back of every catalogue shape.
#include "fixture.h"

#include "editor/shapes/bending.h"
#include "exchange/listexport/bvbs.h"
#include "exchange/listexport/bvbsreader.h"

#include <QBuffer>

#include <cmath>

namespace bvbs = exchange::bvbs;

namespace {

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

editor::Dimension L(const char* letter, double v) {
    return {QString::fromLatin1(letter), QStringLiteral("L"), v};
}
editor::Dimension G(const char* letter, double v) {
    return {QString::fromLatin1(letter), QStringLiteral("G"), v};
}

QByteArray geometryOf(const QByteArray& record) {
    const qsizetype g = record.indexOf("@G");
    return record.mid(g + 1, record.lastIndexOf("@C") - g);
}

} // namespace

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
    const auto r = bvbs::recordFor(row("101", "4", {L("A", 20), L("C", 180)}, 200),
                                   QStringLiteral("Edificio Ñandú"));
    ASSERT_TRUE(r.refused.isEmpty()) << qPrintable(r.refused);
    EXPECT_EQ(r.text,
              QByteArray("BF2D@HjEdificio Nandu@rE-3@i@p7@l2000@n12@e1.988@d12.7@gW60@s76@v@"
                         "Gl200@w90@l1800@w0@C65@"));
}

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
        // 1199 / (pi x 40) = 9.5414 turns of radius 200 mm, closed.
        {"spiral",
         "805",
         "3",
         {L("A", 1199), {QStringLiteral("B"), QStringLiteral("D"), 40.0}},
         1199,
         "BFWE",
         "Gr200@w360@n9.541@g0@"},
        // (pi x 40 + 50) / (pi x 40) = 1.398 turns: the lap lies beside the start.
        {"lapped ring",
         "802",
         "3",
         {L("A", 40), L("B", 50), L("C", 40)},
         176,
         "BFWE",
         "Gr200@w360@n1.398@g0@"},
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
    for (const auto& c : cases) {
        const auto r =
            bvbs::recordFor(row(c.figura, c.size, c.dims, c.longitud), QStringLiteral("Obra"));
        ASSERT_TRUE(r.refused.isEmpty()) << c.what << ": " << qPrintable(r.refused);
        EXPECT_TRUE(r.text.startsWith(c.group)) << c.what;
        EXPECT_EQ(geometryOf(r.text), QByteArray(c.geometry)) << c.what;
    }
}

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
    rows[3].marca = QStringLiteral("V1-PISO-3-12");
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
                     "Viga 1, marca V1-PISO-3-12: la marca debe tener de 1 a 10 letras o cifras",
                     "Viga 1, marca 7: el diámetro 12 no es de una barra conocida",
                     "Viga 1, marca 7: la figura 555 no tiene geometría de doblado conocida"}));
    EXPECT_EQ(bvbs::readFile(out.data()).size(), 1u);
}

TEST(BvbsRecord, AsciiTextFields) {
    EXPECT_EQ(bvbs::asciiText(QStringLiteral("Ñandú Pérez O´Higgins")),
              QByteArray("Nandu Perez O'Higgins"));
    EXPECT_EQ(bvbs::asciiText(QStringLiteral(" a@b\tc\r\n")), QByteArray("a b c"));
    EXPECT_EQ(bvbs::asciiText(QStringLiteral("Torre 2º °")), QByteArray("Torre 2o"));
    // A long project name is cut to the field's length.
    const auto r =
        bvbs::recordFor(row("000", "5", {L("A", 600)}, 600), QString(40, QLatin1Char('x')));
    EXPECT_TRUE(r.text.startsWith("BF2D@Hj" + QByteArray(30, 'x') + "@r")) << r.text.constData();
}

// Every shape of the catalogue in every bar size, stored as the editor
// stores it, written and read back: pure ASCII, CR LF, sound checksums, the
// cut length in the header and legs that add up to it.
class BvbsFile : public ListFixture {};

TEST_F(BvbsFile, EveryCatalogueShapeReadsBack) {
    QStringList shapes;
    for (auto c = db->query(QStringLiteral("SELECT Codigo FROM Figuras ORDER BY Codigo"));
         c.next();)
        shapes << c.text(u"Codigo");
    int fila = 0, special = 0;
    auto t = db->transaction();
    for (const char* size : {"2", "3", "4", "5", "6", "7", "8", "10", "6mm"}) {
        for (const QString& shape : shapes) {
            Bar b;
            b.figura = shape;
            b.diametro = QString::fromLatin1(size);
            b.fila = ++fila;
            b.marca = QString::number(fila);
            b.dims.clear();
            double sum = 0;
            auto c = db->query(
                QStringLiteral("SELECT * FROM MedidaFigura WHERE Figura = ? AND Diametro = ? "
                               "ORDER BY Letra"),
                shape, b.diametro);
            int i = 0;
            while (c.next()) {
                const QString type = c.text(u"Tipo").left(1);
                double v = c.number(u"Medida");
                if (v == 0) v = type == u"G" ? 30 : 35 + 7.5 * i; // halves too: 42.5 is 425 mm
                b.dims.insert(c.text(u"Letra"), {type, v});
                if (type == u"L") sum += v;
                ++i;
            }
            if (shape == u"801") sum = b.dims.value("D").second;
            else if (shape == u"802")
                sum = M_PI * b.dims.value("A").second + b.dims.value("B").second;
            else if (shape == u"803" || shape == u"804" || shape == u"821")
                sum = M_PI * b.dims.value("C").second + b.dims.value("D").second +
                      2 * b.dims.value("A").second;
            b.longitud = std::round(sum);
            special += shape == u"999";
            add(b);
        }
    }
    t.commit();
    const auto listed = rows();
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    const auto result = bvbs::write(out, listed, QStringLiteral("Edificio Ñandú"));
    EXPECT_EQ(result.written + special, fila);
    EXPECT_EQ(result.skipped.size(), special);

    const QByteArray file = out.data();
    for (char ch : file) ASSERT_TRUE(ch > 0) << "not ASCII";
    EXPECT_EQ(file.count("\r\n"), result.written);
    EXPECT_EQ(file.count('\n'), result.written);
    const auto records = bvbs::readFile(file);
    ASSERT_EQ(int(records.size()), result.written);
    size_t at = 0;
    for (const auto& listedRow : listed) {
        if (listedRow.figura == u"999") continue;
        const auto& rec = records[at++];
        const QString where = listedRow.figura + QStringLiteral(" No. ") + listedRow.diametro;
        ASSERT_TRUE(rec.error.isEmpty()) << qPrintable(where + ": " + rec.error);
        EXPECT_TRUE(rec.checksumOk) << qPrintable(where);
        EXPECT_EQ(rec.header.value('p'), listedRow.marca.toLatin1());
        const double l = rec.header.value('l').toDouble();
        EXPECT_EQ(l, listedRow.longitud * 10) << qPrintable(where);
        // Each leg rounds to the millimetre and the list keeps whole
        // centimetres of the cut length.
        const double slack = 5 + 0.5 * double(rec.legs.size()) + 1;
        EXPECT_NEAR(rec.developedMm(), l, slack) << qPrintable(where);
        // Legs and bends as the bending model gives them.
        const auto model =
            editor::bendingShape(listedRow.figura, listedRow.diametro, listedRow.dims);
        if (rec.group == "BF2D") {
            ASSERT_EQ(rec.legs.size(), model.legs.size()) << qPrintable(where);
            for (size_t k = 0; k < rec.legs.size(); ++k) {
                EXPECT_NEAR(rec.legs[k].length, model.legs[k].length * 10,
                            0.5 + std::abs(model.legs[k].sweep) / 100)
                    << qPrintable(where);
                const double bend =
                    model.legs[k].isArc() ? rec.legs[k].transition : rec.legs[k].angle;
                EXPECT_NEAR(bend, model.legs[k].bendAfter, 0.005) << qPrintable(where);
            }
        } else {
            EXPECT_EQ(rec.group, QByteArray("BFWE")) << qPrintable(where);
            EXPECT_NEAR(rec.turns, model.turns, 0.0005) << qPrintable(where);
        }
    }
}
