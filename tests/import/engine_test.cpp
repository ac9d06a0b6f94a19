// One exchange file into the local database: what arrives, what the user is
// told, and what is never touched.
#include "fixture.h"

#include <QFile>

using namespace import_test;
using fixture::Row;
using fixture::sampleList;
using import::ListStatus;

namespace {

// WHERE clause naming the sample list by client, project and list name; it is appended after
// "WHERE " or "AND " in the checks below, so it must stay a bare predicate.
const QString kList =
    QStringLiteral("Cliente='900123456' AND Obra='9001234562' AND Lista='Losa 2'");

// Seeds a local client under the sample list's client code, so an import meets an existing row;
// Ciudad is 'local' so a test can tell that this row, not the file's, survived. Consecutivo is the
// counter a renumbered project code is taken from: with 7 here and code 8 already used, the new
// project gets 9.
void addLocalClient(store::Database& db, const QString& nombre, qint64 consecutivo) {
    db.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre, Consecutivo, Ciudad) VALUES "
                              "('900123456', ?, ?, 'local')"),
               nombre, consecutivo);
}

// Seeds a project of that same client; giving it the file's project code under another name forces
// the import to renumber.
void addLocalProject(store::Database& db, const QString& codigo, const QString& nombre) {
    db.execute(
        QStringLiteral("INSERT INTO Obras (Empresa, Codigo, Nombre) VALUES ('900123456', ?, ?)"),
        codigo, nombre);
}

} // namespace

// sent() writes into Recibidos, and SetUp set documentsFolder to that folder with a trailing
// slash, so this path names the file sent() wrote; the scripted text answer is what the file
// dialog returns.
TEST_F(ImportTest, NewClientProjectAndListArriveWholeAndTheSummarySaysSo) {
    const QString path =
        importar_->documentsFolder + QStringLiteral("ConstructoraAndesTorreALosa2Unico");
    sent(QStringLiteral("ConstructoraAndesTorreALosa2Unico"), sampleList(3));
    // Hashed before the import so the last checks can show the sent file is not written to.
    const QByteArray before = hash(path);
    prompter_.answerText(path);

    const import::ImportReport report = importar_->importarArchivo();

    ASSERT_EQ(report.items.size(), 1u);
    EXPECT_EQ(report.items[0].outcome.status, ListStatus::Imported)
        << report.items[0].outcome.reason.toStdString();
    // Exactly two prompts: the file dialog, then the summary, shown without an icon.
    ASSERT_EQ(prompter_.prompts().size(), 2);
    EXPECT_EQ(prompter_.prompts()[0].title, QStringLiteral("Importar Lista de Hierros"));
    const auto& summary = prompter_.prompts()[1];
    EXPECT_EQ(summary.text,
              QStringLiteral(
                  "El cliente es: Constructora Andes La Obra es: Torre A La Lista de Hierros se "
                  "llama: Losa 2"));
    EXPECT_EQ(summary.icon, ui::Icon::None);

    EXPECT_EQ(value("SELECT Nombre FROM Empresas WHERE Codigo='900123456'").toString(),
              "Constructora Andes");
    EXPECT_EQ(value("SELECT Nombre FROM Obras WHERE Empresa='900123456' AND Codigo='9001234562'")
                  .toString(),
              "Torre A");
    // Contacts of a project that is new here arrive with it.
    EXPECT_EQ(
        count(
            "SELECT count(*) FROM ContactosObras WHERE Empresa='900123456' AND Obra='9001234562'"),
        2);
    EXPECT_EQ(value("SELECT OrdenC FROM Lista WHERE " + kList).toString(), "OC-77");
    // sampleList(3) yields five ListaD rows; across these tests sampleList(n) gives n + 2 rows.
    EXPECT_EQ(count("SELECT count(*) FROM ListaD WHERE " + kList), 5);
    EXPECT_EQ(count("SELECT count(*) FROM DigitaMallas WHERE " + kList), 1);
    EXPECT_EQ(count("SELECT count(*) FROM DigitaDMallas WHERE " + kList), 1);
    EXPECT_EQ(count("SELECT count(*) FROM FigurasP WHERE Empresa='900123456'"), 2);
    // Weights are recomputed from the catalogue: #4 is 0.994 kg/m, 600 cm, 8 pieces.
    EXPECT_NEAR(
        value("SELECT PesoU FROM ListaD WHERE Tipo='FI' AND Fila=1 AND " + kList).toDouble(), 5.964,
        1e-9);
    // PesoU is 0.994 kg/m × 6 m = 5.964 kg; eight pieces make 47.712 kg, and the expected PesoE is
    // three times that.
    EXPECT_NEAR(
        value("SELECT PesoE FROM ListaD WHERE Tipo='FI' AND Fila=1 AND " + kList).toDouble(),
        3 * 47.712, 1e-6);
    // The per-list summary table is filled for the imported list.
    EXPECT_GT(count("SELECT count(*) FROM ResumenListaD WHERE " + kList), 0);
    // The stock-code migration of a single-file import.
    EXPECT_EQ(value("SELECT Marca FROM ListaD WHERE Tipo='PS' AND " + kList).toString(),
              "110000477");

    // Byte-for-byte the same file: the import reads the sent file without changing it.
    EXPECT_EQ(hash(path), before);
    // No leftover copies, journals or temporary files in the program folder.
    EXPECT_EQ(strayFiles(), QStringList());
}

TEST_F(ImportTest, KnownClientAndProjectAreKeptAndTheSummaryHasItsTwoBlanks) {
    // The local client has another name and a city, and the project already exists under the
    // file's code and name, so both are reused rather than created.
    addLocalClient(*db_, "Andes S.A.", 9001234562);
    addLocalProject(*db_, "9001234562", "Torre A");
    // importFile runs the import without the file dialog; the summary is read from the outcome,
    // not from a prompt.
    const QString path = sent("a", sampleList());
    const auto report = importFile(path);

    ASSERT_EQ(report.items[0].outcome.status, ListStatus::Imported);
    // Each reused record adds its "y ya estaba Creado/Creada, " before the following " La ..."
    // text, hence the double spaces after the commas.
    EXPECT_EQ(report.items[0].outcome.summary,
              "El cliente es: Constructora Andes y ya estaba Creado,  La Obra es: Torre A y ya "
              "estaba Creada,  La "
              "Lista de Hierros se llama: Losa 2");
    // The local name and city stay; the file's client name appears only in the summary.
    EXPECT_EQ(value("SELECT Nombre FROM Empresas WHERE Codigo='900123456'").toString(),
              "Andes S.A.");
    EXPECT_EQ(value("SELECT Ciudad FROM Empresas WHERE Codigo='900123456'").toString(), "local");
    // No contacts are copied into a project that was already here.
    EXPECT_EQ(count("SELECT count(*) FROM ContactosObras"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM ListaD WHERE " + kList), 5);
}

TEST_F(ImportTest, ADuplicateListIsRefusedButTheStockCodesStillMove) {
    const QString path = sent("a", sampleList());
    // A first import, so the second one meets the same list.
    ASSERT_EQ(importFile(path).items[0].outcome.status, ListStatus::Imported);
    // A stock row of an unrelated list with an old code, to show the stock-code migration runs
    // over the table even when the list itself is refused.
    db_->execute(
        QStringLiteral("INSERT INTO ListaD (Tipo, Cliente, Obra, Frente, Lista, Marca) VALUES "
                       "('PS', 'otro', 'o', 'Unico', 'L', '53')"));
    prompter_.answerText(path);

    const auto report = importar_->importarArchivo();

    // The second run is refused as a duplicate with a critical message, and neither ListaD nor
    // Lista gains rows.
    EXPECT_EQ(report.items[0].outcome.status, ListStatus::Duplicate);
    EXPECT_EQ(prompter_.prompts().back().text, import::kDuplicateMessage);
    EXPECT_EQ(prompter_.prompts().back().icon, ui::Icon::Critical);
    EXPECT_EQ(count("SELECT count(*) FROM ListaD WHERE " + kList), 5);
    EXPECT_EQ(count("SELECT count(*) FROM Lista WHERE " + kList), 1);
    // The unrelated row's code '53' was migrated although nothing was imported.
    EXPECT_EQ(value("SELECT Marca FROM ListaD WHERE Cliente='otro'").toString(), "110000476");
}

TEST_F(ImportTest, AProjectCodeUsedHereByAnotherNameGetsTheNextCodeWithoutTouchingTheSentFile) {
    // Counter at 7, and a local project holding the file's project code under another name.
    addLocalClient(*db_, "Constructora Andes", 7);
    addLocalProject(*db_, "9001234562", "Edificio Viejo");
    // The counter is behind: code 8 is taken already, so the new project is 9.
    addLocalProject(*db_, "8", "Bodega");
    const QString path = sent("a", sampleList());
    const QByteArray before = hash(path);

    const auto report = importFile(path);

    ASSERT_EQ(report.items[0].outcome.status, ListStatus::Imported)
        << report.items[0].outcome.reason.toStdString();
    // The user is told of the name clash, and that message is the first prompt, shown as critical.
    EXPECT_TRUE(prompter_.texts().contains(import::kProjectNameMessage));
    EXPECT_EQ(prompter_.prompts().front().icon, ui::Icon::Critical);
    // The outcome reports the project code actually used, and the client's counter is saved at
    // that code.
    EXPECT_EQ(report.items[0].outcome.obra, "9");
    EXPECT_EQ(value("SELECT Consecutivo FROM Empresas WHERE Codigo='900123456'").toInt(), 9);
    EXPECT_EQ(value("SELECT Nombre FROM Obras WHERE Empresa='900123456' AND Codigo='9'").toString(),
              "Torre A");
    // The local project keeps its code and name.
    EXPECT_EQ(value("SELECT Nombre FROM Obras WHERE Empresa='900123456' AND Codigo='9001234562'")
                  .toString(),
              "Edificio Viejo");
    // Nothing of the list lands under the clashing code; every list table and the contacts follow
    // the new code 9.
    for (const char* table : {"Lista", "ListaD", "DigitaMallas", "DigitaDMallas"})
        EXPECT_EQ(
            count(QStringLiteral("SELECT count(*) FROM %1 WHERE Obra='9001234562'").arg(table)), 0)
            << table;
    EXPECT_EQ(count("SELECT count(*) FROM ListaD WHERE Obra='9'"), 5);
    EXPECT_EQ(count("SELECT count(*) FROM DigitaDMallas WHERE Obra='9'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM ContactosObras WHERE Obra='9'"), 2);
    // The renumbering happens in the local database only; the sent file is unchanged.
    EXPECT_EQ(hash(path), before);
}

// Columns removed from a row are null in the exchange file; the import puts agreed values in their
// place.
TEST_F(ImportTest, NullsInTheFileBecomeTheAgreedSubstitutes) {
    auto c = sampleList(1);
    // Removes text, dimension and numeric columns of the first bar row, plus header, project and
    // mesh fields, so each kind of substitute is checked.
    for (const char* col : {"T1", "M1", "L1", "Calidad", "Codigo", "LongitudR"})
        c.filas[0].remove(col);
    c.lista->remove("Identificacion");
    c.lista->remove("PesoE");
    c.obra.remove("DuracionE");
    c.malla->remove("Numero");
    c.mallasD[0].remove("GrafilLong");
    ASSERT_EQ(importFile(sent("a", c)).items[0].outcome.status, ListStatus::Imported);

    const QString row = "FROM ListaD WHERE Tipo='FI' AND " + kList;
    // Text columns become a single space, but M1 becomes an empty string, not a space; numeric
    // columns become 0 rather than staying null.
    EXPECT_EQ(value("SELECT T1 " + row).toString(), " ");
    EXPECT_EQ(value("SELECT M1 " + row), QVariant(QString("")));
    EXPECT_EQ(value("SELECT L1 " + row).toInt(), 0);
    // toInt() of a null would also give 0, so nullness is checked on its own.
    EXPECT_FALSE(value("SELECT L1 " + row).isNull());
    EXPECT_EQ(value("SELECT Calidad " + row).toString(), " ");
    EXPECT_EQ(value("SELECT Codigo " + row).toInt(), 0);
    EXPECT_FALSE(value("SELECT LongitudR " + row).isNull());
    EXPECT_EQ(value("SELECT Identificacion FROM Lista WHERE " + kList).toString(), " ");
    EXPECT_FALSE(value("SELECT PesoE FROM Lista WHERE " + kList).isNull());
    EXPECT_FALSE(value("SELECT DuracionE FROM Obras WHERE Codigo='9001234562'").isNull());
    EXPECT_EQ(value("SELECT Numero FROM DigitaMallas WHERE " + kList).toString(), " ");
    EXPECT_FALSE(value("SELECT GrafilLong FROM DigitaDMallas WHERE " + kList).isNull());
}

// With no header row in the file, the import makes one from the rows, taking its Frente from them,
// here Norte.
TEST_F(ImportTest, AFileWithoutItsHeaderRowArrivesWithAHeaderMadeFromItsRows) {
    auto c = sampleList(2);
    c.lista.reset();
    for (Row& r : c.filas) r["Frente"] = "Norte";
    const auto report = importFile(sent("a", c));
    ASSERT_EQ(report.items[0].outcome.status, ListStatus::Imported)
        << report.items[0].outcome.reason.toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM Lista WHERE Frente='Norte' AND " + kList), 1);
    // sampleList(2) gives four rows, and all of them arrive.
    EXPECT_EQ(count("SELECT count(*) FROM ListaD WHERE " + kList), 4);
}

// A local shape takes code 1 first, so the file's shape coded 1 must arrive under another code.
TEST_F(ImportTest, AShapeWhoseNumberNamesAnotherShapeHereArrivesUnderAFreeNumber) {
    db_->execute(QStringLiteral("INSERT INTO FigurasP (Empresa, Codigo, Nombre, Fila, Medida, "
                                "Tipo, Direccion) VALUES ('900123456', '1', 'Mia', 1, 'A', "
                                "'Recta', '0')"));
    // Builds a one-row list with a two-row shape coded 1 (dimensions A and B) and points the bar's
    // Figura and Imagen at P1; only the list name varies between calls.
    auto shaped = [](const QString& lista) {
        auto c = fixture::rekeyed(sampleList(1), "900123456", "Constructora Andes", "9001234562",
                                  "Torre A", lista);
        for (const char* medida : {"A", "B"})
            c.figuras.push_back({{"Empresa", "900123456"},
                                 {"Codigo", "1"},
                                 {"Nombre", "Escuadra de obra"},
                                 {"Fila", QString(medida) == "A" ? 1 : 2},
                                 {"Medida", medida},
                                 {"Tipo", "Recta"},
                                 {"Direccion", QString(medida) == "A" ? "0" : "90"}});
        c.filas[0]["Figura"] = "P1";
        c.filas[0]["Imagen"] = "P1";
        return c;
    };
    ASSERT_EQ(importFile(sent("a", shaped("Losa 2"))).items[0].outcome.status,
              ListStatus::Imported);
    // The shape here is untouched; the file's one is shape 2 and its bar follows it.
    EXPECT_EQ(
        value("SELECT group_concat(Nombre || Medida) FROM FigurasP WHERE Codigo='1'").toString(),
        "MiaA");
    // Both rows of the file's shape arrive as code 2, and the bar's P1 references become P2.
    EXPECT_EQ(count("SELECT count(*) FROM FigurasP WHERE Codigo='2' AND Nombre='Escuadra de "
                    "obra'"),
              2);
    EXPECT_EQ(value("SELECT Figura || Imagen FROM ListaD WHERE Tipo='FI' AND " + kList).toString(),
              "P2P2");
    // Another list with the same shape joins shape 2.
    ASSERT_EQ(importFile(sent("b", shaped("Losa 3"))).items[0].outcome.status,
              ListStatus::Imported);
    // Only codes 1 and 2 exist after the second import, so the identical shape was matched to code
    // 2 instead of getting code 3.
    EXPECT_EQ(count("SELECT count(DISTINCT Codigo) FROM FigurasP"), 2);
    EXPECT_EQ(value("SELECT Figura FROM ListaD WHERE Tipo='FI' AND Lista='Losa 3'").toString(),
              "P2");
}

// A local shape with code 1, and a file whose shape has code 2.
TEST_F(ImportTest, ShapesOnlyArriveWhenTheFileHasThemAndAShapeHereStays) {
    db_->execute(QStringLiteral("INSERT INTO FigurasP (Empresa, Codigo, Nombre, Fila) VALUES "
                                "('900123456', '1', 'Mia', 1)"));
    auto c = sampleList();
    c.figuras.push_back(
        {{"Empresa", "900123456"}, {"Codigo", "2"}, {"Nombre", "Otra"}, {"Fila", 1}});
    ASSERT_EQ(importFile(sent("a", c)).items[0].outcome.status, ListStatus::Imported);
    // Code 1 keeps its single local row and its name, and code 2 arrives.
    EXPECT_EQ(count("SELECT count(*) FROM FigurasP WHERE Codigo='1'"), 1);
    EXPECT_EQ(value("SELECT Nombre FROM FigurasP WHERE Codigo='1'").toString(), "Mia");
    EXPECT_EQ(count("SELECT count(*) FROM FigurasP WHERE Codigo='2'"), 1);

    // A file of the original program has no shapes table: no shapes, no message.
    const QString path = sent("b", fixture::rekeyed(sampleList(), "C2", "Otro", "1", "Casa", "L1"));
    // The FigurasP table is dropped from the sent file itself to make it like such a file.
    store::Database::open(path)->executeScript(QStringLiteral("DROP TABLE FigurasP"));
    // Cleared so the check below sees only prompts made by this import.
    prompter_.clear();
    EXPECT_EQ(importFile(path).items[0].outcome.status, ListStatus::Imported);
    EXPECT_EQ(count("SELECT count(*) FROM FigurasP WHERE Empresa='C2'"), 0);
    // A missing shapes table is not reported to the user.
    EXPECT_TRUE(prompter_.prompts().isEmpty());
}

// The second row's Cantidad is not a number, so nothing of the list, not even the client, is
// written.
TEST_F(ImportTest, ARowThatCannotBeCopiedRefusesTheWholeListAndNamesIt) {
    auto c = sampleList(3);
    c.filas[1]["Cantidad"] = "muchas";
    // Zafro.mdb in the program folder is hashed to show the refused list leaves it unchanged.
    const QByteArray before = hash(folder_.file("Zafro.mdb"));
    prompter_.answerText(sent("a", c));

    const auto report = importar_->importarArchivo();

    const auto& outcome = report.items[0].outcome;
    EXPECT_EQ(outcome.status, ListStatus::Refused);
    // Rows are named 1-based within their element: filas[1] is reported as fila 2 of Viga 1.
    EXPECT_TRUE(outcome.reason.contains("elemento Viga 1, fila 2")) << outcome.reason.toStdString();
    EXPECT_TRUE(outcome.reason.contains("Cantidad no es un número"))
        << outcome.reason.toStdString();
    EXPECT_EQ(prompter_.prompts().back().icon, ui::Icon::Critical);
    // The critical message shown to the user carries the same reason as the report.
    EXPECT_TRUE(prompter_.prompts().back().text.contains(outcome.reason));
    EXPECT_EQ(count("SELECT count(*) FROM Empresas WHERE Codigo='900123456'"), 0);
    EXPECT_EQ(hash(folder_.file("Zafro.mdb")), before);
}

// Names with quotes and SQL text, and a quantity given as padded text.
TEST_F(ImportTest, NumbersWrittenAsTextArriveAsNumbersAndQuotesArriveAsTyped) {
    auto c = fixture::rekeyed(sampleList(1), "900123456", "Constructora 'Andes'", "9001234562",
                              "Torre \"A\"", "Losa 'B'; DROP TABLE ListaD");
    c.filas[0]["Cantidad"] = " 12 ";
    ASSERT_EQ(importFile(sent("a", c)).items[0].outcome.status, ListStatus::Imported);
    // Quotes are doubled only in this query; a match means the list name was stored exactly as
    // typed, and ListaD still exists.
    EXPECT_EQ(count("SELECT count(*) FROM ListaD WHERE Lista='Losa ''B''; DROP TABLE ListaD'"), 3);
    // " 12 " is trimmed and stored with integer type, not as text.
    EXPECT_EQ(value("SELECT typeof(Cantidad) FROM ListaD WHERE Tipo='FI'").toString(), "integer");
    EXPECT_EQ(value("SELECT Cantidad FROM ListaD WHERE Tipo='FI'").toInt(), 12);
    EXPECT_EQ(value("SELECT Nombre FROM Obras").toString(), "Torre \"A\"");
}
