// The patch script "ZafroActual": its older dialect, its failing lines, the
// transactions its lines may leave open and a store that cannot be written.
#include "store/bootstrap.h"
#include "store/patch.h"
#include "support/TestFolder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace store;
using testing_support::TestFolder;

TEST(PatchScript, ABadLineIsSkippedTheOthersRunAndTheFileIsGone) {
    TestFolder f;
    // Lines end in CRLF. The second line is not SQL and the third is empty.
    f.write("ZafroActual", "Insert Into Empresas (Codigo, Nombre) Values ('1', 'Uno')\r\n"
                           "Esto no es SQL\r\n"
                           "\r\n"
                           "Insert Into Empresas (Codigo, Nombre) Values ('2', 'Dos')\r\n"
                           "Update Empresas Set Nombre = 'Uno bis' Where Codigo = '1'\r\n");
    // bootstrapStore opens the store and runs ZafroActual when it is present, reporting in
    // r.patch.
    StartupResult r = bootstrapStore(f.folder());
    ASSERT_TRUE(r.db);
    // Three statements run, while the bad line and the blank lines fail. r.errors still stays
    // empty and the script is deleted.
    EXPECT_EQ(r.patch.ran, 3);
    EXPECT_GE(r.patch.failed, 2);
    EXPECT_TRUE(r.patch.deleted);
    EXPECT_TRUE(r.errors.isEmpty());
    EXPECT_FALSE(QFile::exists(f.file("ZafroActual")));
    // The Update saw the first Insert, so lines run in file order.
    EXPECT_EQ(r.db->scalar("Select group_concat(Nombre, '|') From (Select Nombre From Empresas "
                           "Order By Codigo)")
                  .toString(),
              "Uno bis|Dos");
}

TEST(PatchScript, OlderDialectFormsAreTranslated) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Delete * From Lista Where Fecha < #2024-01-31#",
         "DELETE FROM Lista Where Fecha < '2024-01-31'"},
        {"delete * from GanchoP", "DELETE FROM GanchoP"},
        {"Delete From Lista Where Fecha = #2024-1-5#;",
         "Delete From Lista Where Fecha = '2024-01-05'"},
        {"Select [ListaD]![PesoT] From ListaD", "Select ListaD.PesoT From ListaD"},
        {"Select Sum(Round([ListaD.PesoT],3)) From ListaD",
         "Select Sum(Round(ListaD.PesoT,3)) From ListaD"},
        {"UPDATE ListaD INNER JOIN Figuras ON ListaD.NFigura = Figuras.Nombre SET ListaD.Figura = "
         "[Figuras]![Codigo] "
         "WHERE ListaD.Figura<>[Figuras]![Codigo]",
         "UPDATE ListaD SET Figura = Figuras.Codigo FROM Figuras WHERE (ListaD.NFigura = "
         "Figuras.Nombre) AND "
         "(ListaD.Figura<>Figuras.Codigo)"},
        {"Insert Into GanchoP (Diametro, Medida) Values ('4', 12)",
         "Insert Into GanchoP (Diametro, Medida) Values ('4', 12)"},
        // Text between quotes is never translated.
        {"Update Mensajes Set Mensaje='Atencion!Revise [T]' Where Codigo='A'",
         "Update Mensajes Set Mensaje='Atencion!Revise [T]' Where Codigo='A'"},
        {"Update Mensajes Set Mensaje='Vence #2024-01-31#, True' Where Codigo='A'",
         "Update Mensajes Set Mensaje='Vence #2024-01-31#, True' Where Codigo='A'"},
        {"Update Items Set Mostrar = True Where Mostrar = False",
         "Update Items Set Mostrar = -1 Where Mostrar = 0"},
        {"Update GanchoP Set Medida = '350'/100",
         "Update GanchoP Set Medida = jet_divide('350', 100)"},
        {"Update GanchoP Set Medida = 2 * -Medida / 4 + 1",
         "Update GanchoP Set Medida = jet_add(jet_divide(2 * -Medida, 4), 1)"},
        {"Select MarcaL From ListaD Where MarcaL not like Diametro + Longitud + '%'",
         "Select MarcaL From ListaD Where MarcaL not like jet_add(jet_add(Diametro, Longitud), "
         "'%')"},
        {"Update GanchoP Set Medida = (Medida + 1) * 2 - -3",
         "Update GanchoP Set Medida = (jet_add(Medida, 1)) * 2 - -3"},
    };
    // translateStatement returns the text to run, or no value when it refuses. Delete * loses its
    // star, and #dates# become quoted dates padded to two digits. A closing semicolon goes, and
    // [A]![B] and [A.B] become A.B. The join Update becomes Update ... From, with On and Where
    // joined by And. True and False become -1 and 0, and / and + become jet_divide and jet_add,
    // nested from the left. Quoted text is left alone.
    for (const auto& c : cases)
        EXPECT_EQ(translateStatement(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;

    // Lines whose meaning cannot be kept are refused.
    for (const char* refused : {
             "Insert Into GanchoP (Diametro) Values ('4'); Delete From GanchoP", // two statements
             "Update Mensajes Set Mensaje = Mensaje & '!'",  // "&" joins texts there
             "Update GanchoP Set Medida = / 2",              // no left operand
             "Update GanchoP Set Medida = Medida / Where",   // no right operand
             "Delete From Lista Where Fecha = #2024-02-30#", // no such date
         })
        EXPECT_FALSE(translateStatement(QString::fromUtf8(refused)).has_value()) << refused;
    // A number inside 150 nested parentheses is refused.
    EXPECT_FALSE(translateStatement(QString(150, u'(') + "1" + QString(150, u')')).has_value());
}

// What the translated lines do to the store, as the older dialect meant it.
TEST(PatchScript, LinesMeanWhatTheyMeantInTheOlderDialect) {
    TestFolder f;
    auto db = f.openWorking();
    // These are the rows the script lines will act on; Mensajes A and B start as empty text.
    db->executeScript(
        "Delete From Items; Delete From GanchoP; Delete From Mensajes;"
        "Insert Into Items (Tipo, Codigo, Nombre, Mostrar) Values ('PS', 'P1', 'Alambre', 0);"
        "Insert Into GanchoP (Diametro, Medida) Values ('4', 12), ('5', 15);"
        "Insert Into Mensajes (Codigo, Mensaje) Values ('A', ''), ('B', ''), ('C', 'x');"
        "Insert Into ListaD (Tipo, Diametro, Longitud, MarcaL) Values ('FI', '4', '300', '');");
    // The text ends in a newline, so an empty last line follows the eight statements.
    f.write("ZafroActual",
            "Update Mensajes Set Mensaje='Atencion!Revise' Where Codigo='A'\n"
            "Update Mensajes Set Mensaje='Vence #2024-01-31#' Where Codigo='B'\n"
            "Update Items Set Mostrar = True Where Codigo = 'P1'\n"
            "Update GanchoP Set Medida = '350'/100 Where Diametro = '4'\n"
            "Update GanchoP Set Medida = '5'+'300' Where Diametro = '5'\n"
            "Update ListaD Set MarcaL = Diametro + Longitud + 'L'\n"
            "Update Mensajes Set Mensaje = 'abc' + 3 Where Codigo = 'C'\n" // no number there
                                                                           // either: fails
            "Update GanchoP Set Medida = Medida / 0\n");                   // fails there too
    // runPatchScript runs the script against a store that is already open.
    const PatchReport r = runPatchScript(db.get(), f.file("ZafroActual"));
    EXPECT_EQ(r.ran, 6);
    EXPECT_EQ(r.failed, 3); // the two above and the empty last line
    EXPECT_EQ(db->scalar("Select group_concat(Mensaje, '|') From (Select Mensaje From Mensajes "
                         "Order By Codigo)")
                  .toString(),
              "Atencion!Revise|Vence #2024-01-31#|x");
    // Only items with -1 are offered by the editor.
    EXPECT_EQ(db->scalar("Select Mostrar From Items Where Codigo = 'P1'").toInt(), -1);
    // '350'/100 divides as numbers, giving 3.5.
    EXPECT_DOUBLE_EQ(db->scalar("Select Medida From GanchoP Where Diametro = '4'").toDouble(), 3.5);
    // Adding texts joins them: '5'+'300' gives "5300", and Diametro + Longitud + 'L' gives
    // "4300L".
    EXPECT_EQ(db->scalar("Select Medida From GanchoP Where Diametro = '5'").toString(), "5300");
    EXPECT_EQ(db->scalar("Select MarcaL From ListaD").toString(), "4300L");
}

TEST(PatchScript, TheUpdateJoinRunsAndALongLineWithoutSetIsNotRewritten) {
    TestFolder f;
    auto db = f.openWorking();
    // NFigura 'PRUEBA' matches and Figura differs, so the joined Update sets Figura to 777.
    db->execute("Insert Into Figuras (Codigo, Nombre) Values ('777', 'PRUEBA')");
    db->execute("Insert Into ListaD (Tipo, NFigura, Figura) Values ('FI', 'PRUEBA', '000')");
    f.write("ZafroActual", "UPDATE ListaD INNER JOIN Figuras ON ListaD.NFigura = Figuras.Nombre "
                           "SET ListaD.Figura = [Figuras]![Codigo] "
                           "WHERE ListaD.Figura<>[Figuras]![Codigo]\n");
    const PatchReport r = runPatchScript(db.get(), f.file("ZafroActual"));
    EXPECT_EQ(r.ran, 1);
    EXPECT_EQ(db->scalar("Select Figura From ListaD").toString(), "777");

    // Blanks and no "Set": read once, handed on unchanged (and failing there).
    const QString line =
        "Update ListaD Inner Join Figuras On " + QString(4000, u' ') + "ListaD.Figura = 1";
    // 4000 blanks come before a join with no Set, and translateStatement hands the line back
    // unchanged.
    EXPECT_EQ(translateStatement(line), line);
}

TEST(PatchScript, NoLineLeavesATransactionOpenAndLaterSavesLast) {
    TestFolder f;
    {
        // The first start makes the store while no script exists yet.
        StartupResult first = bootstrapStore(f.folder());
        ASSERT_TRUE(first.db);
    }
    // The BEGIN and SAVEPOINT lines are refused and leave no transaction open, while the two
    // Inserts still run.
    f.write("ZafroActual", "BEGIN TRANSACTION\n"
                           "Insert Into GanchoP (Diametro, Medida) Values ('4', 12)\n"
                           "SAVEPOINT x\n"
                           "Insert Into GanchoP (Diametro, Medida) Values ('5', 15)\n");
    {
        StartupResult r = bootstrapStore(f.folder());
        ASSERT_TRUE(r.db);
        EXPECT_FALSE(r.db->inTransaction());
        EXPECT_EQ(r.patch.ran, 2);
        EXPECT_EQ(r.patch.failed, 3); // both openings and the empty last line
        // A transaction after startup commits normally, which needs none left open by the script.
        auto tx = r.db->transaction();
        r.db->execute("Insert Into GanchoP (Diametro, Medida) Values ('6', 18)");
        tx.commit();
    }
    // A third start sees 4, 5 and 6 once each, because the script was deleted rather than run
    // again and the committed '6' survived.
    StartupResult again = bootstrapStore(f.folder());
    ASSERT_TRUE(again.db);
    EXPECT_EQ(
        again.db
            ->scalar("Select group_concat(Diametro) From (Select Diametro From GanchoP Order By 1)")
            .toString(),
        "4,5,6");
}

TEST(PatchScript, AStoreThatCannotBeWrittenKeepsTheScriptAndSaysSoOnce) {
    TestFolder f;
    { auto working = f.openWorking(); }
    f.write("ZafroActual", "Insert Into GanchoP (Diametro, Medida) Values ('4', 12)\n"
                           "Insert Into GanchoP (Diametro, Medida) Values ('5', 15)\n");
    // Opened read-only, the store cannot take the script's lines.
    auto readOnly = Database::open(f.file("Zafro.mdb"), Database::Mode::ReadOnlyUntrusted);
    const PatchReport r = runPatchScript(readOnly.get(), f.file("ZafroActual"));
    // Nothing runs and the script stays in place. The notice names the script and says it is kept.
    EXPECT_EQ(r.ran, 0);
    EXPECT_FALSE(r.deleted);
    EXPECT_TRUE(QFile::exists(f.file("ZafroActual")));
    EXPECT_TRUE(r.notice.contains("ZafroActual")) << r.notice.toStdString();
    EXPECT_TRUE(r.notice.contains("se conserva")) << r.notice.toStdString();
}
