// The machine file of a list holding every kind of line (every catalogue
// shape in every size, in two elements of one drawing; stock products;
// every catalogue mesh and a cut sheet), read back by a reader that shares
// no code with the writer: legal characters and field lengths, checksums,
// legs that add up to the cut length, weights, and one position per
// distinct bar.
#include "support/ListFixture.h"

#include "editor/shapes/bending.h"
#include "exchange/listexport/fileexport.h"
#include "support/MachineRecord.h"

#include <QFile>
#include <QSet>

#include <cmath>
#include <map>

namespace {

using testing_support::MachineRecord;

class MachineFile : public ListFixture {
protected:
    // Every shape of the catalogue in every size, as the editor stores it,
    // with the catalogue's weight per metre. Returns the lines added.
    int addEveryShape(const QString& elemento, const QString& numero) {
        QStringList shapes;
        for (auto c = db->query(QStringLiteral("SELECT Codigo FROM Figuras ORDER BY Codigo"));
             c.next();)
            shapes << c.text(u"Codigo");
        int fila = 0;
        for (const char* size : {"2", "3", "4", "5", "6", "7", "8", "10", "6mm"}) {
            const double kgPerM =
                db->scalar(QStringLiteral("SELECT PesoU FROM Diametro WHERE Codigo = ?"),
                           {QString::fromLatin1(size)})
                    .toDouble();
            for (const QString& shape : shapes) {
                Bar b;
                b.elemento = elemento;
                b.numero = numero;
                b.figura = shape;
                b.diametro = QString::fromLatin1(size);
                b.fila = ++fila;
                b.marca = QString::number(fila);
                b.marcaL = b.diametro + QLatin1Char('-') + shape; // one per shape and size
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
                    if (v == 0) v = type == u"G" ? 30 : 35 + 7.5 * i; // halves: 42.5 is 425 mm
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
                b.pesoU = kgPerM * b.longitud / 100;
                add(b);
            }
        }
        return fila;
    }

    // Every catalogue mesh as the mesh grid saves it, and one cut sheet.
    int addMeshes() {
        int fila = 0;
        auto c = db->query(QStringLiteral(
            "SELECT Codigo, Calidad, Longitud, Ancho, PesoUnitario, Unidad FROM Items "
            "WHERE Tipo = 'MA' ORDER BY Codigo"));
        while (c.next()) {
            Bar m;
            m.tipo = QStringLiteral("MA");
            m.elemento = QStringLiteral("Malla Estandar");
            m.numero = QStringLiteral("MA001");
            m.plano = QStringLiteral("001");
            m.fila = ++fila;
            m.marca = m.figura = c.text(u"Codigo");
            m.nFigura = c.text(u"Unidad");
            m.calidad = c.text(u"Calidad");
            m.longitud = c.number(u"Longitud");
            m.ancho = c.number(u"Ancho");
            m.pesoU = m.longitud * m.ancho * c.number(u"PesoUnitario");
            m.cantidadE = 1;
            m.cantidad = 3;
            m.dims.clear();
            add(m);
        }
        Bar cut;
        cut.tipo = QStringLiteral("MA");
        cut.elemento = QStringLiteral("Malla Cortada");
        cut.numero = QStringLiteral("MA001");
        cut.plano = QStringLiteral("001");
        cut.marca = cut.figura = QStringLiteral("M131");
        cut.calidad = QStringLiteral("A485");
        cut.longitud = 3;
        cut.ancho = 2;
        cut.pesoU = 6 * 2.055;
        cut.cantidadE = 1;
        cut.cantidad = 4;
        cut.dims.clear();
        add(cut);
        return fila + 1;
    }
};

// A record's bar without its count: what must be the same for one position.
QByteArray barOf(const MachineRecord& r) {
    QByteArray id = r.group;
    for (const auto& [k, v] : r.header)
        if (k != 'n' && k != 'p') id += '@' + QByteArray(1, k) + v;
    return id + r.text.mid(r.text.indexOf("@G"), r.text.lastIndexOf("@C") - r.text.indexOf("@G")) +
           r.text.mid(r.text.indexOf("@Y"), r.text.lastIndexOf("@C") - r.text.indexOf("@Y"));
}

} // namespace

TEST_F(MachineFile, EveryKindOfLineReadsBack) {
    auto t = db->transaction();
    const int shapes = addEveryShape(QStringLiteral("Viga"), QStringLiteral("1"));
    addEveryShape(QStringLiteral("Viga"), QStringLiteral("2")); // the same bars again
    const int meshes = addMeshes();
    Bar stock;
    stock.tipo = QStringLiteral("PS");
    stock.elemento = QStringLiteral("Productos Stock");
    stock.numero = QStringLiteral("PS001");
    stock.marca = QStringLiteral("01");
    stock.dims.clear();
    add(stock);
    t.commit();
    const int special =
        db->scalar(QStringLiteral("SELECT COUNT(*) FROM Figuras WHERE Codigo = '999'")).toInt() * 9;

    const QString path = folder.file(QStringLiteral("lista.abs"));
    const auto outcome =
        exchange::exportToFile(*db, exchange::ExportFormat::Bvbs, key, {}, path, {});
    ASSERT_TRUE(outcome.written) << qPrintable(outcome.error);
    // Special shapes have no geometry a machine takes; stock is no machine work.
    EXPECT_EQ(outcome.records, 2 * (shapes - special) + meshes);
    EXPECT_EQ(outcome.skipped.size(), 2 * special);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto records = testing_support::readMachineFile(f.readAll());
    ASSERT_EQ(int(records.size()), outcome.records);

    std::map<QByteArray, QByteArray> barAt; // drawing and position -> bar
    QSet<QByteArray> bars;
    int bf2d = 0, bfwe = 0, bfma = 0;
    for (const MachineRecord& r : records) {
        const QString what = QString::fromLatin1(r.text.left(120));
        EXPECT_TRUE(r.problems.isEmpty()) << qPrintable(what + ": " + r.problems.join("; "));
        const double l = r.number('l');
        const double e = r.number('e');
        if (r.group == "BFMA") {
            ++bfma;
            const double b = r.number('b');
            ASSERT_EQ(r.wires.size(), 2u) << qPrintable(what);
            for (const auto& w : r.wires) { // inside the sheet, spaced as the count says
                const double across = w.axis == 'Y' ? w.x : w.y;
                const double room = w.axis == 'Y' ? b : l;
                EXPECT_GE(across, 0) << qPrintable(what);
                EXPECT_LE(across + (w.count - 1) * w.spacing, room + 0.5) << qPrintable(what);
                EXPECT_NEAR(w.length, w.axis == 'Y' ? l : b, 0.5) << qPrintable(what);
            }
            // The catalogue's weight per square metre is a nominal figure.
            EXPECT_NEAR(r.meshSteelKg(), e, 0.05 * e) << qPrintable(what);
        } else {
            ++(r.group == "BF2D" ? bf2d : bfwe);
            // Each leg rounds to the millimetre and the list keeps whole
            // centimetres of the cut length.
            EXPECT_NEAR(r.developedMm(), l, 6 + 0.5 * double(r.geometry.size()))
                << qPrintable(what);
            const double d = r.number('d');
            EXPECT_NEAR(e, l / 1000 * 0.0061654 * d * d, 0.03 * e) << qPrintable(what);
        }
        const QByteArray at = r.value('r') + '/' + r.value('p');
        const QByteArray bar = barOf(r);
        const auto [it, fresh] = barAt.emplace(at, bar);
        EXPECT_EQ(it->second, bar) << "two bars at " << at.constData();
        if (fresh) {
            EXPECT_FALSE(bars.contains(bar)) << "one bar at two positions: " << qPrintable(what);
        }
        bars.insert(bar);
    }
    EXPECT_GT(bf2d, 0);
    EXPECT_GT(bfwe, 0);
    EXPECT_EQ(bfma, meshes);
    // Both elements' bars share their positions, and each position is one bar.
    EXPECT_EQ(int(barAt.size()), shapes - special + meshes);
}

// The reader itself: records the guideline publishes as examples read sound;
// a slip of each kind it checks is caught.
TEST(MachineReader, HoldsToTheGuidelinesExamplesAndCatchesSlips) {
    for (const char* sound :
         {"BF2D@HjTestPDF@r417@ia@p1@l1000@n10@e0.888@d12@gB500A@s48@v@Gl400@w90@l600@w0@C72@",
          "BF2D@HjTestPDF@r417@ia@p1@l1428@n10@e1.268@d12@gB500A@s48@v@Gl400@w0@r400@w90@w0@l400@"
          "w0@C79@",
          "BFWE@HjTestPDF@r417@ia@p1@l45398@n10@e40.313@d12@gB500A@s48@v@Gr300@w360@n6@g100@n12@"
          "g200@n6@g100@C69@"}) {
        const MachineRecord r = testing_support::readMachineRecord(sound);
        EXPECT_TRUE(r.problems.isEmpty()) << sound << ": " << qPrintable(r.problems.join("; "));
        EXPECT_NEAR(r.developedMm(), r.number('l'), 1) << sound;
    }
    const struct {
        const char* record;
        const char* problem;
    } slips[] = {
        {"BF2D@HjTestPDF@r417@ia@p1@l1000@n10@e0.888@d12@gB500A@s48@v@Gl400@w90@l600@w0@C73@",
         "suma de control errada"},
        {"BF2D@HjTestPDF@r417@ia@p1@l1000@n10@e0.888@d12@gB500A@v@Gl400@w90@l600@w0@C81@",
         "falta el campo s"},
        {"BF2D@Hr417@jTestPDF@ia@p1@l1000@n10@e0.888@d12@gB500A@s48@v@Gl400@w90@l600@w0@C72@",
         "campos de cabecera fuera de orden"},
        {"BF2D@HjTestPDF@r417@ia@p12345678901@l1000@n10@e0.888@d12@gB500A@s48@v@Gl400@w90@l600@"
         "w0@C66@",
         "campo p de 11 caracteres"},
        {"BF2D@HjTestPDF\xc3\xb1@r417@ia@p1@l1000@n10@e0.888@d12@gB500A@s48@v@Gl400@w90@l600@w0@"
         "C72@",
         "carácter fuera de ASCII imprimible"},
    };
    for (const auto& s : slips) {
        const MachineRecord r = testing_support::readMachineRecord(s.record);
        EXPECT_TRUE(r.problems.contains(QString::fromUtf8(s.problem)))
            << s.record << ": " << qPrintable(r.problems.join("; "));
    }
}
