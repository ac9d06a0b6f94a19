// Positions: one per distinct bar of a drawing, shared by identical bars of
// its elements, never by two different bars; the bar mark where it names
// one bar, numbers otherwise; the same in the machine file and the
// spreadsheet, whatever part of the list is exported.
#include "support/ListFixture.h"

#include "exchange/listexport/csvexport.h"
#include "exchange/listexport/fileexport.h"
#include "exchange/listexport/positions.h"
#include "support/MachineRecord.h"

#include <QFile>

namespace {

class PositionsTest : public ListFixture {
protected:
    Bar lBar(const char* element, int fila, double c = 180) {
        Bar b;
        b.elemento = QString::fromLatin1(element).section(' ', 0, 0);
        b.numero = QString::fromLatin1(element).section(' ', 1);
        b.fila = fila;
        b.marca = QString::number(fila); // the grid row, as typed by size and shape
        b.dims = {{"A", {"L", 20}}, {"C", {"L", c}}};
        b.longitud = 20 + c;
        b.marcaL = QStringLiteral("4%1L").arg(b.longitud);
        return b;
    }
    Bar stirrup(const char* element, int fila) {
        Bar b = lBar(element, fila);
        b.diametro = QStringLiteral("3");
        b.figura = QStringLiteral("501");
        b.nFigura = QStringLiteral("ESTRIBO");
        b.dims = {{"A", {"L", 11}}, {"B", {"G", 135}}, {"C", {"L", 22}}, {"E", {"L", 42}},
                  {"G", {"L", 22}}, {"I", {"L", 42}},  {"K", {"L", 11}}};
        b.longitud = 150;
        b.marcaL = QStringLiteral("3150E");
        return b;
    }
    Bar spiral(const char* element, int fila) {
        Bar b = lBar(element, fila);
        b.diametro = QStringLiteral("3");
        b.figura = QStringLiteral("805");
        b.nFigura = QStringLiteral("ESPIRAL");
        b.dims = {{"A", {"L", 1199}}, {"B", {"D", 40}}};
        b.longitud = 1199;
        b.marcaL = QStringLiteral("31199ES");
        return b;
    }

    // Drawing and position of every record of the machine file, in order.
    QStringList machinePositions(const std::vector<exchange::ElementRef>& elements = {}) {
        const QString path = folder.file(QStringLiteral("lista.abs"));
        const auto outcome =
            exchange::exportToFile(*db, exchange::ExportFormat::Bvbs, key, elements, path);
        EXPECT_TRUE(outcome.skipped.isEmpty()) << qPrintable(outcome.skipped.join('\n'));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList out;
        for (const auto& r : testing_support::readMachineFile(f.readAll())) {
            EXPECT_TRUE(r.problems.isEmpty()) << qPrintable(r.problems.join("; "));
            out << QString::fromLatin1(r.value('r') + '/' + r.value('p') + " n" + r.value('n'));
        }
        return out;
    }
};

} // namespace

// Two elements of one drawing typed by size and shape (so both number
// their rows 1, 2, 3): identical bars share a position, different bars
// never do, and each element keeps its own pieces.
TEST_F(PositionsTest, OnePositionPerDistinctBarOfADrawing) {
    auto t = db->transaction();
    add(lBar("Viga 1", 1));
    add(stirrup("Viga 1", 2));
    add(spiral("Viga 1", 3));
    Bar same = lBar("Viga 2", 1); // identical to Viga 1's first bar
    same.cantidad = 5;
    add(same);
    add(lBar("Viga 2", 2, 150)); // another L bar of No. 4: other position
    add(stirrup("Viga 2", 3));
    Bar elsewhere = lBar("Losa 1", 1); // the same bar on another drawing
    elsewhere.plano = QStringLiteral("E-4");
    add(elsewhere);
    t.commit();
    // Elements by name: Losa 1, Viga 1, Viga 2. Marks name one bar each.
    EXPECT_EQ(machinePositions(),
              (QStringList{"E-4/4200L n12", "E-3/4200L n12", "E-3/3150E n12", "E-3/31199ES n12",
                           "E-3/4200L n20", "E-3/4170L n12", "E-3/3150E n12"}));
}

// A mark that two different bars carry, a bar carrying two marks, or a mark
// too long for the machine gives way to numbers, in list order, skipping
// the numbers marks took; identical bars of one element make one record; a
// part of the list keeps the whole list's positions.
TEST_F(PositionsTest, NumbersWhereTheMarkDoesNotNameOneBar) {
    auto t = db->transaction();
    Bar a = lBar("Viga 1", 1);
    a.marcaL = QStringLiteral("2"); // a free mark that looks like a number
    add(a);
    Bar b = lBar("Viga 1", 2, 150);
    b.marcaL = QStringLiteral("X7");
    add(b);
    Bar c = stirrup("Viga 1", 3);
    c.marcaL = QStringLiteral("X7"); // the same mark on another bar
    add(c);
    Bar d = spiral("Viga 2", 1);
    d.marcaL = QStringLiteral("ESPIRAL-LARGA-1"); // longer than the field
    add(d);
    Bar e = lBar("Viga 2", 2);
    e.marcaL = QStringLiteral("2");
    add(e);
    Bar f = lBar("Viga 2", 3, 100);
    add(f);
    Bar g = lBar("Viga 2", 4, 100); // f again, under another mark
    g.marcaL = QStringLiteral("4120L1");
    add(g);
    t.commit();
    EXPECT_EQ(machinePositions(), (QStringList{"E-3/2 n12", "E-3/1 n12", "E-3/3 n12", "E-3/4 n12",
                                               "E-3/2 n12", "E-3/5 n24"}));
    EXPECT_EQ(machinePositions({{QStringLiteral("Viga"), QStringLiteral("2")}}),
              (QStringList{"E-3/4 n12", "E-3/2 n12", "E-3/5 n24"}));

    const exchange::Positions positions = exchange::listPositions(*db, key);
    QStringList shown;
    for (const auto& r : rows()) shown << positions.of(r);
    EXPECT_EQ(shown, (QStringList{"2", "1", "3", "4", "2", "5", "5"}));

    // The spreadsheet shows the machine's positions, line by line.
    const QString csv = folder.file(QStringLiteral("lista.csv"));
    ASSERT_TRUE(exchange::exportToFile(*db, exchange::ExportFormat::Csv, key, {}, csv).written);
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromUtf8(file.readAll().mid(3)).split(QStringLiteral("\r\n"));
    const qsizetype column = lines[0].split(';').indexOf(QStringLiteral("Posición"));
    ASSERT_GE(column, 0);
    QStringList inFile;
    for (int i = 1; i <= 7; ++i) inFile << lines[i].split(';')[column];
    EXPECT_EQ(inFile, shown);
}
