// What "zafro-cli mallas" prints of a list's special meshes, read and JSON.
#include "fixture.h"

#include "meshes/listing.h"
#include "support/SpecialMeshSample.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

using namespace meshes;

namespace meshes_test {
namespace {

TEST_F(MeshTest, TheListingNamesEachElementItsLinesAndTheWeights) {
    using testing_support::sampleMeshLine;
    saveMeshElement(*db_, list(), "Losa N2", {sampleMeshLine(10, 600, 235, 6, 0.222, 15)});
    saveMeshElement(*db_, list(), "Muro", {sampleMeshLine(2, 500, 200, 8, 0.3946, 20)});
    // Areas in the text are meshes × length × width: 10 × 6 × 2.35 = 141 m² and 2 × 5 × 2 = 20 m².
    const std::vector<MeshElement> elements = readMeshElements(*db_, list());
    ASSERT_EQ(elements.size(), 2u);

    // 16 x 0.222 x 6 + 41 x 0.222 x 2.35 = 42.7017 kg a sheet;
    // 11 x 0.3946 x 5 + 26 x 0.3946 x 2 = 42.2222 kg a sheet.
    EXPECT_EQ(listingText(list(), elements),
              (QStringList{"Mallas especiales de la cartilla Losa 1, sector Unico", "",
                           "Losa N2: 10 mallas, 141.00 m², 427.02 kg",
                           "  1. 10 x 600 x 235 cm  Ø6 c/15 x Ø6 c/15  16 x 41 alambres  42.70 "
                           "kg/malla  427.02 kg",
                           "", "Muro: 2 mallas, 20.00 m², 84.44 kg",
                           "  1. 2 x 500 x 200 cm  Ø8 c/20 x Ø8 c/20  11 x 26 alambres  42.22 "
                           "kg/malla  84.44 kg",
                           "", "Total: 511.46 kg"}));

    // The JSON weight is not rounded: 10 × 42.7017 + 2 × 42.2222 kg.
    const QJsonObject json = listingJson(list(), elements);
    EXPECT_EQ(json["Lista"].toString(), "Losa 1");
    EXPECT_NEAR(json["Peso"].toDouble(), 427.017 + 84.4444, 1e-9);
    const QJsonArray mallas = json["Mallas"].toArray();
    ASSERT_EQ(mallas.size(), 2);
    EXPECT_EQ(mallas[1]["Numero"].toString(), "Muro");
    // A line's fields carry the stored column names, and the Muro line has 26 of them.
    const QJsonObject line = mallas[1]["Lineas"].toArray()[0].toObject();
    EXPECT_EQ(line["NumGrafTrans"].toDouble(), 26);
    EXPECT_EQ(line["CuantiaLongitudinal"].toDouble(), 251); // 50.2654 x 100 / 20
    EXPECT_EQ(line.size(), 26);

    // A list with no elements ends its text with a line saying so.
    EXPECT_EQ(listingText(list("Otra"), {}).last(), "La cartilla no tiene mallas especiales.");
}

// Runs the built command-line program as a separate process against the test folder, naming client
// and work by the names inserted into Empresas and Obras.
TEST_F(MeshTest, TheCommandLineListsTheMeshesAndRefusesAnUnknownList) {
    ASSERT_TRUE(QFileInfo::exists(QStringLiteral(ZAFRO_TEMPLATE_DIR "/zafro-cli")))
        << "build zafro-cli first";
    db_->execute("INSERT INTO Empresas (Codigo, Nombre) VALUES ('C01', 'Constructora')");
    db_->execute("INSERT INTO Obras (Empresa, Codigo, Nombre) VALUES ('C01', 'O1', 'Torre')");
    saveMeshElement(*db_, list(), "Muro",
                    {testing_support::sampleMeshLine(2, 500, 200, 8, 0.3946, 20)});
    // The test's connection closes before the other process opens the same folder.
    db_.reset();
    auto run = [&](QStringList extra) {
        QProcess p;
        p.start(QStringLiteral(ZAFRO_TEMPLATE_DIR "/zafro-cli"),
                QStringList{"mallas", "--carpeta", folder_.path(), "--cliente", "Constructora",
                            "--obra", "Torre"} +
                    extra);
        EXPECT_TRUE(p.waitForFinished(60000));
        // Standard output and error are read together, so the refusal is found wherever it is
        // printed.
        return std::pair(p.exitCode(),
                         QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()));
    };
    const auto [code, text] = run({"--cartilla", "Losa 1", "--json"});
    EXPECT_EQ(code, 0) << qPrintable(text);
    const QJsonObject json = QJsonDocument::fromJson(text.toUtf8()).object();
    EXPECT_NEAR(json["Peso"].toDouble(), 84.4444, 1e-9) << qPrintable(text);
    // An unknown list exits with code 1 and names the list in its message.
    const auto [refused, why] = run({"--cartilla", "Nada"});
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(why.contains("No existe la cartilla Nada")) << qPrintable(why);
}

} // namespace
} // namespace meshes_test
