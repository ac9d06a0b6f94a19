// The special meshes of a list in its exports: a BFMA record per mesh line
// read back by the independent reader, and a "Mallas especiales" table in
// the CSV and the xlsx.
#include "support/ListFixture.h"

#include "exchange/listexport/fileexport.h"
#include "meshes/meshstore.h"
#include "support/MachineRecord.h"
#include "support/SpecialMeshSample.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

using testing_support::sampleMeshLine;

class SpecialMeshExport : public ListFixture {
protected:
    // One default bar keeps the list from being empty of bars. Two mesh elements are then stored
    // for the list itself, with the element fields of the key left empty.
    void SetUp() override {
        ListFixture::SetUp();
        add(Bar{});
        const editor::ElementKey list{key.cliente, key.obra, key.frente, key.lista, {}, {}, {}};
        // 10 sheets 600 x 235 of 6 mm at 15: 16 x 41 wires; 4 sheets 350 x 120
        // of 7.5 mm at 12.5: 10 x 29 wires.
        meshes::saveMeshElement(*db, list, "Losa N2",
                                {sampleMeshLine(10, 600, 235, 6, 0.222, 15),
                                 sampleMeshLine(4, 350, 120, 7.5, 0.3468, 12.5)});
        // 2 sheets 500 × 200 of 8 mm at 20 give 11 × 26 wires.
        meshes::saveMeshElement(*db, list, "Muro", {sampleMeshLine(2, 500, 200, 8, 0.3946, 20)});
    }
    // Exports the list or chosen elements in one format and keeps the outcome for the test. It
    // returns the file's bytes, or empty bytes if the file cannot be opened.
    QByteArray exported(exchange::ExportFormat format, const QString& name,
                        const std::vector<exchange::ElementRef>& elements = {}) {
        const QString path = folder.file(name);
        outcome = exchange::exportToFile(*db, format, key, elements, path);
        EXPECT_TRUE(outcome.written) << qPrintable(outcome.error);
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    exchange::ExportOutcome outcome;
};

TEST_F(SpecialMeshExport, EachMeshLineIsAMachineOrderTheReaderAccepts) {
    const auto records =
        testing_support::readMachineFile(exported(exchange::ExportFormat::Bvbs, "lista.abs"));
    // The exporter's own record count must equal what the independent reader finds.
    ASSERT_EQ(int(records.size()), outcome.records);
    EXPECT_TRUE(outcome.skipped.isEmpty()) << qPrintable(outcome.skipped.join("\n"));
    std::vector<const testing_support::MachineRecord*> meshes;
    for (const auto& r : records) {
        EXPECT_TRUE(r.problems.isEmpty())
            << r.text.constData() << ": " << qPrintable(r.problems.join("; "));
        if (r.group == "BFMA") meshes.push_back(&r);
    }
    ASSERT_EQ(meshes.size(), 3u);
    // Expected values per mesh line in file order. Lengths are in mm, ten times the cm given.
    // Positions M1, M2 restart for each drawing.
    const struct {
        const char *drawing, *position;
        double length, width, pieces;
        int longWires, transWires;
    } want[] = {{"Losa N2", "M1", 6000, 2350, 10, 16, 41},
                {"Losa N2", "M2", 3500, 1200, 4, 10, 29},
                {"Muro", "M1", 5000, 2000, 2, 11, 26}};
    // Every wire count is floor(span / spacing) + 1; for example 235 / 15 gives 15 + 1 = 16, and
    // 600 / 15 gives 40 + 1 = 41.
    for (size_t i = 0; i < 3; ++i) {
        const auto& r = *meshes[i];
        SCOPED_TRACE(r.text.constData());
        EXPECT_EQ(r.value('r'), want[i].drawing);
        EXPECT_EQ(r.value('p'), want[i].position);
        EXPECT_EQ(r.value('m'), "ESPECIAL");
        EXPECT_EQ(r.value('g'), "A485");
        EXPECT_EQ(r.number('l'), want[i].length);
        EXPECT_EQ(r.number('b'), want[i].width);
        EXPECT_EQ(r.number('n'), want[i].pieces);
        ASSERT_EQ(r.wires.size(), 2u);
        // Y wires are counted as the longitudinal ones, wires on the other axis as the transversal
        // ones.
        for (const auto& w : r.wires)
            EXPECT_EQ(w.count, w.axis == 'Y' ? want[i].longWires : want[i].transWires);
        // The catalogue's kg/m against the steel of the wires as drawn.
        EXPECT_NEAR(r.meshSteelKg(), r.number('e'), 0.01 * r.number('e'));
    }
}

TEST_F(SpecialMeshExport, TheSpreadsheetsCarryAMeshTableAndChosenElementsDoNot) {
    const QString csv = QString::fromUtf8(exported(exchange::ExportFormat::Csv, "lista.csv"));
    const QStringList lines = csv.split("\r\n");
    // The mesh table is found by its title line, which must stand alone.
    const qsizetype title = lines.indexOf("Mallas especiales");
    ASSERT_GE(title, 0) << qPrintable(csv);
    EXPECT_TRUE(lines[title + 1].startsWith("Mallas;Línea;Cantidad;Largo (cm)"));
    // 16 x 0.222 x 6 + 41 x 0.222 x 2.35 = 42.7017 kg a sheet; ten of them.
    EXPECT_EQ(lines[title + 2], "Losa N2;1;10;600;235;6;15;6;15;16;41;0;0;0;10;42.702;427.017;141;"
                                "188;188");
    // Muro's line is title + 4 because Losa N2 takes two lines.
    EXPECT_TRUE(lines[title + 4].startsWith("Muro;1;2;500;200;8;20;8;20;11;26"));
    // The total's quantity is 10 + 4 + 2 = 16 sheets.
    EXPECT_TRUE(lines[title + 5].startsWith("Total;;16;")) << qPrintable(lines[title + 5]);

    // Exporting only Viga 1 leaves the mesh table out.
    const QString part = QString::fromUtf8(exported(
        exchange::ExportFormat::Csv, "viga.csv", {{QStringLiteral("Viga"), QStringLiteral("1")}}));
    EXPECT_FALSE(part.contains("Mallas especiales"));

    exported(exchange::ExportFormat::Xlsx, "lista.xlsx");
    const QString interpreter = QFile::exists(QStringLiteral("/usr/bin/python3"))
                                    ? QStringLiteral("/usr/bin/python3")
                                    : QStringLiteral("python3");
    QProcess python;
    python.start(
        interpreter,
        {QStringLiteral("-c"),
         QStringLiteral("import json, sys, openpyxl\n"
                        "ws = openpyxl.load_workbook(sys.argv[1])['Mallas especiales']\n"
                        "print(json.dumps([list(r) for r in ws.iter_rows(values_only=True)]))"),
         folder.file(QStringLiteral("lista.xlsx"))});
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().constData();
    const QJsonArray sheet = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    // Row 0 is headings, rows 1 to 3 the mesh lines, row 4 the total.
    ASSERT_EQ(sheet.size(), 5); // headings, three lines, the total
    EXPECT_EQ(sheet[1].toArray()[0].toString(), "Losa N2");
    // Column 16 holds the line's total weight as a real number.
    EXPECT_NEAR(sheet[1].toArray()[16].toDouble(), 427.017, 1e-9);
    EXPECT_EQ(sheet[4].toArray()[2].toDouble(), 16);
}

} // namespace
