// The import through the bar grid model: elements from the items, bars typed
// as a user types them, each element saved before the next one begins.
#include "fixture.h"

#include "editor/bars/bargrid.h"

#include <QDir>

namespace import_text_test {
namespace {

namespace BarCol = editor::BarCol;
using import::text::TextImportSummary;

const QString kOddStirrup =
    "La longitud del estribo debe ser un numero par, el que Ud. digito es Impar";

// Reads one cell of the grid the importer's editor entry holds, column first; rows count from 1,
// so row 1 is the first bar typed.
QString cellOf(import::text::ImportarTexto& importer, int col, int row) {
    return importer.entry().bars().text(col, row);
}

TEST_F(TextImport, AFileWithoutItemsImportsNothingButTheListHeader) {
    const TextImportSummary s = importLines({"ELEMENTOS", "V-101", bar("4", "4", "350", "0")});
    EXPECT_EQ(db->scalar("Select count(*) From Lista Where Cliente = '900' And Obra = '9002' And "
                         "Frente = 'Unico' "
                         "And Lista = 'Losa 1'")
                  .toInt(),
              1);
    // Counts every ListaD row; no element rows exist here.
    EXPECT_EQ(count("1 = 1"), 0);
    EXPECT_EQ(s.elementsCreated, 0);
    EXPECT_EQ(s.unknownHeaders, std::vector<int>{2});
    EXPECT_EQ(s.barsWithoutElement, std::vector<int>{3});
    EXPECT_FALSE(s.elementOnScreen);

    // Again: the list keeps one header.
    importLines({"ELEMENTOS"});
    // A second import into the same list finds the header already there and adds none.
    EXPECT_EQ(db->scalar("Select count(*) From Lista").toInt(), 1);
}

TEST_F(TextImport, AnItemLineCreatesItsElementUnderTheGroupAbove) {
    // Quantity sits in characters 1-5 and the name follows, so " 3   V-101" gives 3 and "V-101",
    // and "   12COLUMNA  1" gives 12 and a name stored with one blank between its words.
    const TextImportSummary s = importLines({"ITEMS", "VIGAS", " 3   V-101", "   12COLUMNA  1"});
    EXPECT_EQ(s.elementsCreated, 2);
    // Rows come back ordered by Elemento then Numero, so COLUMNA 1 precedes V-101; each holds Fila
    // 1, Marca "1" and its quantity in CantidadE, with Plano equal to the number.
    EXPECT_EQ(storedRows(*db),
              (std::vector<Row>{{"FI", "VIGAS", "COLUMNA 1", "COLUMNA 1", "1", "1", "", "12", "",
                                 "",   "",      "",          "",          "",  "",  "", "",   "",
                                 "",   "",      "",          "",          "",  "",  "", "",   "",
                                 "",   "",      "",          "",          "",  "",  ""},
                                {"FI", "VIGAS", "V-101", "V-101", "1", "1", "", "3", "", "", "", "",
                                 "",   "",      "",      "",      "",  "",  "", "",  "", "", "", "",
                                 "",   "",      "",      "",      "",  "",  "", "",  "", ""}}));
    EXPECT_EQ(count("Cliente = '900' And Obra = '9002' And Frente = 'Unico' And Lista = 'Losa 1'"),
              2);

    // The same file again creates nothing twice.
    const TextImportSummary again = importLines({"ITEMS", "VIGAS", " 3   V-101"});
    EXPECT_EQ(again.elementsCreated, 0);
    EXPECT_EQ(again.itemsKnown, std::vector<int>{3});
    EXPECT_EQ(count("1 = 1"), 2);
}

TEST_F(TextImport, ShapeCodesSixAndFiveThirtyFiveAddNoRowAndOthersRepeatTheLetter) {
    const TextImportSummary s = importLines(
        {"ITEMS", "VIGAS", item(2, "V-101"), "ELEMENTOS", "V-101", bar("4", "4", "350", "1"),
         bar("4", "4", "300", "6"), bar("4", "4", "300", "535"), bar("5", "5", "400", "12")});
    EXPECT_EQ(s.skippedCodes, (std::vector<int>{7, 8}));
    EXPECT_EQ(s.barsTyped, 2);
    EXPECT_EQ(cellOf(*importer, BarCol::Marca, 1), "4350L");
    EXPECT_EQ(cellOf(*importer, BarCol::Marca, 2), "5400L");
    EXPECT_EQ(cellOf(*importer, BarCol::Figura, 2), "101");
    EXPECT_EQ(cellOf(*importer, BarCol::Cantidad, 2), "1");
    // With Cantidad 1 the row's Total equals the item's quantity, 2.
    EXPECT_EQ(cellOf(*importer, BarCol::Total, 2), "2"); // the element's quantity
    EXPECT_TRUE(cellOf(*importer, BarCol::Marca, 3).isEmpty());
    // On failure the message lists every prompt text, joined by "|".
    EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.texts().join("|").toStdString();
}

TEST_F(TextImport, EachElementIsSavedWhenTheNextOneIsFoundAndTheLastStaysInTheGrid) {
    const TextImportSummary s = importLines({
        "ITEMS", "VIGAS", item(3, "V-101"), item(2, "V-102"), "LOSAS", item(1, "L-1"),
        "ELEMENTOS",                                          // 1-7
        "V-101   ",                                           // 8: found, trailing blanks ignored
        bar("4", "4", "350", "0"), bar("5", "5", "200", "2"), // 9, 10
        "X-9",                                                // 11: no such item
        bar("6", "6", "600", "0"),                            // 12: into V-101
        "V-102",                                              // 13: V-101 saved; V-102 gets no bars
        "L-1",                                                // 14: V-102 has nothing to save
        bar("3", "3", "120", "3"),                            // 15: the last element, left unsaved
    });
    EXPECT_EQ(s.elementsCreated, 3);
    EXPECT_EQ(s.elementsSaved, 1);
    EXPECT_EQ(s.barsTyped, 4);
    EXPECT_EQ(s.unknownHeaders, std::vector<int>{11});
    EXPECT_TRUE(s.elementOnScreen);

    // V-101 as the editor saves it: three bars, quantity 3 on every row.
    EXPECT_EQ(count("Elemento = 'VIGAS' And Numero = 'V-101'"), 3);
    EXPECT_EQ(
        count(
            "Numero = 'V-101' And CantidadE = 3 And Total = 3 And Cantidad = 1 And Diametro <> ''"),
        3);
    EXPECT_EQ(db->scalar("Select group_concat(Marca, ' ') From (Select Marca From ListaD Where "
                         "Numero = 'V-101' "
                         "Order By Fila)")
                  .toString(),
              "4350R 5200U 6600R");
    // V-102 had no bars: it keeps the row its item made.
    EXPECT_EQ(
        count(
            "Numero = 'V-102' And Marca = '1' And Fila = 1 And CantidadE = 2 And Diametro Is Null"),
        1);
    // L-1 is on screen, unsaved: stored is still its item's row.
    EXPECT_EQ(count("Numero = 'L-1'"), 1);
    // The key follows the last header found: its group, and the item name as both number and plan.
    EXPECT_EQ(importer->key().elemento, "LOSAS");
    EXPECT_EQ(importer->key().numero, "L-1");
    EXPECT_EQ(importer->key().plano, "L-1");
    EXPECT_EQ(cellOf(*importer, BarCol::Marca, 1), "3120J");
    // The weight summary followed the save.
    EXPECT_GT(db->scalar("Select count(*) From ResumenListaD Where Numero = 'V-101'").toInt(), 0);

    // The user saves what is on screen.
    ASSERT_TRUE(importer->entry().save());
    EXPECT_EQ(count("Numero = 'L-1' And Marca = '3120J' And CantidadE = 1"), 1);
}

TEST_F(TextImport, BarsBeforeTheFirstElementFoundAreSkipped) {
    const TextImportSummary s =
        importLines({"ITEMS", "VIGAS", item(1, "V-101"), "ELEMENTOS", bar("4", "4", "350", "0"),
                     "X-1", bar("4", "4", "300", "0"), "V-101", bar("4", "4", "200", "0")});
    EXPECT_EQ(s.barsWithoutElement, (std::vector<int>{5, 7}));
    EXPECT_EQ(s.unknownHeaders, std::vector<int>{6});
    EXPECT_EQ(s.barsTyped, 1);
    EXPECT_EQ(cellOf(*importer, BarCol::Marca, 1), "4200R");
}

TEST_F(TextImport, ARefusedMarkLeavesItsRowToTheNextBar) {
    // Queued answer for the one refusal prompt expected below.
    prompter.pick(0); // "Aceptar"
    const TextImportSummary s = importLines({"ITEMS", "VIGAS", item(1, "V-101"), "ELEMENTOS",
                                             "V-101", bar("3", "3", "101", "5"),
                                             bar("4", "4", "350", "0"), bar("4", "4", "300", "1")});
    ASSERT_EQ(s.barsRefused.size(), 1u);
    EXPECT_EQ(s.barsRefused[0].line, 6);
    EXPECT_EQ(s.barsRefused[0].mark, "3101E");
    EXPECT_EQ(s.barsRefused[0].reason, kOddStirrup);
    EXPECT_EQ(s.barsTyped, 2);
    EXPECT_EQ(cellOf(*importer, BarCol::Marca, 1), "4350R");
    EXPECT_EQ(cellOf(*importer, BarCol::Marca, 2), "4300L");
    // Shown as when typed, with the answer for all offered.
    ASSERT_EQ(prompter.prompts().size(), 1);
    EXPECT_EQ(prompter.prompts()[0].kind, "choice");
    EXPECT_EQ(prompter.prompts()[0].text, kOddStirrup);
    EXPECT_EQ(prompter.prompts()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(prompter.prompts()[0].options, (QStringList{"Aceptar", "Aceptar a todo"}));
    ASSERT_TRUE(importer->entry().save());
    // Only the two typed bars are saved; the refused mark leaves no row.
    EXPECT_EQ(count("Numero = 'V-101'"), 2);
}

TEST_F(TextImport, ManyLikeMessagesAreAnsweredOnce) {
    QStringList lines = {"ITEMS", "VIGAS", item(1, "V-101"), "ELEMENTOS", "V-101"};
    for (int i = 0; i < 300; ++i) {
        lines << bar("3", "3", QString::number(101 + 2 * i), "5"); // odd stirrups: refused
        lines << bar("4", "4", QString::number(1300 + i), "0");    // over 12 m: a question
    }
    // Answers queue in the order the prompts appear: the first refusal, then the first long bar's
    // length question, then its transport question.
    prompter.pick(1); // "Aceptar a todo"
    prompter.pick(2); // "Sí a todo": keep the length
    prompter.pick(2); // and its transport question
    const TextImportSummary s = importLines(lines);
    // Three prompts for 600 bars: each "for all" answer covers every later message of its kind.
    EXPECT_EQ(prompter.prompts().size(), 3);
    EXPECT_EQ(s.barsRefused.size(), 300u);
    EXPECT_EQ(s.barsTyped, 300);
    // i = 299 gives length 1599, hence 41599R; refused stirrups take no row, so the 300 long bars
    // fill rows 1-300.
    EXPECT_EQ(cellOf(*importer, BarCol::Marca, 300), "41599R");
    EXPECT_EQ(cellOf(*importer, BarCol::Transporte, 300), "3");
    // Every message is still on record, with its line.
    EXPECT_EQ(s.said.size(), 900u);
    EXPECT_EQ(s.said[0].line, 6);
    EXPECT_EQ(s.said[0].text, kOddStirrup);

    // "No a todo": every long bar is dropped, with one question.
    prompter.clear();
    // Answer 3 to the length question drops this bar and every later long bar without asking
    // again.
    prompter.pick(3);
    const TextImportSummary no =
        importLines({"ITEMS", "VIGAS", item(1, "V-102"), "ELEMENTOS", "V-102",
                     bar("4", "4", "1300", "0"), bar("4", "4", "1400", "0")});
    EXPECT_EQ(prompter.prompts().size(), 1);
    EXPECT_EQ(no.barsRefused.size(), 2u);
}

TEST_F(TextImport, EqualBarsAreAddedUpWhenTheUserSaysSo) {
    prompter.pick(2); // "Sí a todo" to "Esta Marca ya existe en la fila numero 1 ..."
    const TextImportSummary s = importLines(
        {"ITEMS", "VIGAS", item(1, "V-101"), "ELEMENTOS", "V-101", bar("4", "4", "350", "0"),
         bar("4", "4", "350", "0"), bar("5", "5", "200", "0"), bar("4", "4", "350", "0")});
    EXPECT_EQ(s.barsTyped, 4);
    EXPECT_EQ(s.barsAdded, 2);
    // Three 4350R bars summed into row 1's quantity.
    EXPECT_EQ(cellOf(*importer, BarCol::Cantidad, 1), "3");
    EXPECT_EQ(cellOf(*importer, BarCol::Marca, 2), "5200R");
    EXPECT_TRUE(cellOf(*importer, BarCol::Marca, 3).isEmpty());
    EXPECT_EQ(prompter.prompts().size(), 1);
}

TEST_F(TextImport, ASizeOtherThanTheMarksIsReportedAndTheMarkDecides) {
    const TextImportSummary s = importLines(
        {"ITEMS", "VIGAS", item(1, "V-101"), "ELEMENTOS", "V-101", bar("5", "4", "350", "0")});
    EXPECT_EQ(s.otherSize, std::vector<int>{6});
    EXPECT_EQ(cellOf(*importer, BarCol::Diametro, 1), "4");
}

TEST_F(TextImport, StoppingKeepsTheElementsSaved) {
    importer = std::make_unique<import::text::ImportarTexto>(*db, prompter, settings());
    // The callback returns false once done reaches 9, which stops the run.
    importer->progress = [](int done, int) { return done < 9; };
    const TextImportSummary s = importer->run(
        import::text::parseText(file({"ITEMS", "VIGAS", item(1, "V-101"), item(1, "V-102"),
                                      "ELEMENTOS", "V-101", bar("4", "4", "350", "0"), "V-102",
                                      bar("4", "4", "300", "0"), bar("4", "4", "200", "0")})));
    EXPECT_TRUE(s.cancelled);
    EXPECT_EQ(s.stoppedAt, 10);
    EXPECT_EQ(count("Numero = 'V-101' And Marca = '4350R'"), 1);
    EXPECT_EQ(cellOf(*importer, BarCol::Marca, 1), "4300R");
    EXPECT_TRUE(cellOf(*importer, BarCol::Marca, 2).isEmpty());
}

TEST_F(TextImport, AFileThatCannotBeReadEndsTheImportWithItsReason) {
    // A missing file and a folder path both fail to read.
    for (const QString& path : {folder.file("no-existe.txt"), folder.path()}) {
        importer = std::make_unique<import::text::ImportarTexto>(*db, prompter, settings());
        const TextImportSummary s = importer->runFile(path);
        EXPECT_FALSE(s.readFile);
        EXPECT_TRUE(s.problem.startsWith("No se pudo")) << s.problem.toStdString();
        EXPECT_TRUE(s.problem.contains(path));
    }
    // A failed read stops the import before the list header is written.
    EXPECT_EQ(db->scalar("Select count(*) From Lista").toInt(), 0);
}

TEST_F(TextImport, ALatinOneFileKeepsItsAccents) {
    // A file that is not UTF-8 is read as Latin-1, and the accented byte survives into the element
    // key.
    folder.write("valdro.txt", "ITEMS\r\nVIGAS A\xD1O\r\n    2V-\xD1\r\nELEMENTOS\r\nV-\xD1\r\n"
                               "    4    4  350    0\r\n");
    importer = std::make_unique<import::text::ImportarTexto>(*db, prompter, settings());
    const TextImportSummary s = importer->runFile(folder.file("valdro.txt"));
    EXPECT_EQ(s.barsTyped, 1);
    EXPECT_EQ(importer->key().elemento, QString::fromUtf8("VIGAS AÑO"));
    EXPECT_EQ(importer->key().numero, QString::fromUtf8("V-Ñ"));
}

} // namespace
} // namespace import_text_test
