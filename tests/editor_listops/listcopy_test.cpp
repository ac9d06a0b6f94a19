/*
 * Tests the list and element operations at two layers. The database functions return a CopyResult
 * holding done and a refusal text. The button handlers ask their Yes/No questions and an input box
 * through the prompter and return a ListOperation naming what the window reloads and which list it
 * selects. The fixture list mixes bar elements, a stock line and a special mesh kept in separate
 * mesh tables. Every refused or failed operation must leave the stored rows and headers as they
 * were.
 */
#include "fixture.h"

#include "editor/listops/ListOperations.h"
#include "editor/listops/listcopy.h"

#include <functional>

using namespace editor;
using ui::Answer;

namespace {

// The list "Losa 1" with two elements, a stock line and a special mesh.
class ListCopyTest : public ListOpsTest {
protected:
    // Losa 1 ends with four ListaD rows: two of VIGA, one of COLUMNA and one stock line.
    void SetUp() override {
        ListOpsTest::SetUp();
        store(key("VIGA"), {"4350L", "5300L"});
        store(key("COLUMNA"), {"6600R"});
        // The stock line has its own number, plan and Tipo PS, so a list copy must carry rows of
        // every Tipo.
        store({"900", "9002", "Unico", "Losa 1", "Productos Stock", "PS001", "001"}, {"110000477"},
              "PS");
        // The special mesh lives only in the mesh header and detail tables, not in ListaD.
        db->execute("Insert Into DigitaMallas (Cliente, Obra, Frente, Lista, Numero) "
                    "Values ('900', '9002', 'Unico', 'Losa 1', 'M1')");
        db->execute("Insert Into DigitaDMallas (Cliente, Obra, Frente, Lista, Numero, Fila, "
                    "Cantidad, PesoTotalMallas) Values ('900', '9002', 'Unico', 'Losa 1', 'M1', "
                    "1, 4, 120.5)");
    }
    // Counts every element of the list.
    int listRows(const QString& lista) { return rows("Lista = ?", {lista}); }
    int elementRows(const QString& elemento, const QString& numero, const QString& plano = "1") {
        return rows("Lista = 'Losa 1' And Elemento = ? And Numero = ? And Plano = ?",
                    {elemento, numero, plano});
    }
};

} // namespace

TEST_F(ListCopyTest, ListsAreCopiedAndRenamedWithEveryRowKindAndTheirSpecialMeshes) {
    ASSERT_TRUE(copiarLista(*db, key(), "Losa 2").done);
    EXPECT_EQ(headers("Losa 2"), 1);
    // The copy duplicates all four rows and leaves the source intact.
    EXPECT_EQ(listRows("Losa 2"), 4);
    EXPECT_EQ(listRows("Losa 1"), 4);
    EXPECT_EQ(rows("Lista = 'Losa 2' And Tipo = 'PS'"), 1);
    // The row columns travel; the columns past the copied ones do not.
    EXPECT_EQ(
        rows("Lista = 'Losa 2' And MarcaL = '5300L' And Fila = 2 And L1 = 20 And Transporte = 3 "
             "And PesoT = 10.5 And L16 Is Null"),
        1);
    auto meshes = [&](const QString& lista) {
        // Gives the count and the summed weight of the joined mesh rows as "count/sum"; with no
        // mesh, ifnull turns the missing sum into "", giving "0/".
        return db
            ->scalar("Select Count(*) || '/' || ifnull(Sum(PesoTotalMallas), '') From DigitaMallas "
                     "Join DigitaDMallas Using (Cliente, Obra, Frente, Lista, Numero) "
                     "Where Lista = ?",
                     {lista})
            .toString();
    };
    EXPECT_EQ(meshes("Losa 2"), "1/120.5");
    EXPECT_EQ(meshes("Losa 1"), "1/120.5");

    // Renaming moves the rows, the header and the mesh, leaving nothing under the old name.
    ASSERT_TRUE(renombrarLista(*db, key(), "Losa B").done);
    EXPECT_EQ(listRows("Losa 1"), 0);
    EXPECT_EQ(listRows("Losa B"), 4);
    EXPECT_EQ(headers("Losa 1"), 0);
    EXPECT_EQ(headers("Losa B"), 1);
    EXPECT_EQ(meshes("Losa B"), "1/120.5");
    EXPECT_EQ(meshes("Losa 1"), "0/");
}

TEST_F(ListCopyTest, ElementsAreCopiedRenamedAndMovedToAnotherPlanWithNumberOne) {
    // The copy takes number 1, so "VIGA 2" ends up as element VIGA 2 number 1.
    ASSERT_TRUE(copiarElemento(*db, key("VIGA"), "VIGA 2").done);
    EXPECT_EQ(elementRows("VIGA 2", "1"), 2);
    EXPECT_EQ(elementRows("VIGA", "1"), 2);
    EXPECT_EQ(rows("Elemento = 'VIGA 2' And MarcaL = '4350L' And Fila = 1 And PesoT = 10.5"), 1);

    store({"900", "9002", "Unico", "Losa 1", "VIGA", "2", "1"}, {"4200L"});
    // VIGA number 2 renamed comes out as VIGA B number 1.
    ASSERT_TRUE(
        renombrarElemento(*db, {"900", "9002", "Unico", "Losa 1", "VIGA", "2", "1"}, "VIGA B")
            .done);
    EXPECT_EQ(elementRows("VIGA", "2"), 0);
    EXPECT_EQ(elementRows("VIGA B", "1"), 1);

    // Moves COLUMNA's row from plan 1 to P-3.
    ASSERT_TRUE(cambiarPlano(*db, key("COLUMNA"), "P-3").done);
    EXPECT_EQ(elementRows("COLUMNA", "1", "1"), 0);
    EXPECT_EQ(elementRows("COLUMNA", "1", "P-3"), 1);
    // A new letter case of the same name is no clash.
    ASSERT_TRUE(renombrarLista(*db, key(), "LOSA 1").done);
    // Seven rows: the original four plus two from the VIGA 2 copy and one from VIGA B.
    EXPECT_EQ(
        db->scalar("Select Count(*) From ListaD Where Lista = 'LOSA 1' Collate Binary").toInt(), 7);
}

TEST_F(ListCopyTest, ANameAlreadyTakenIsRefusedAndNothingMixes) {
    // This makes Losa 2 a taken list name.
    store(key("VIGA", "Losa 2"), {"4100L"});
    // This gives COLUMNA a second plan, so moving it onto plan 2 clashes.
    store({"900", "9002", "Unico", "Losa 1", "COLUMNA", "1", "2"}, {"4400L"});
    // Counts all ListaD rows, so any partial write by a refused case shows up.
    const int before = rows("1 = 1");
    struct Case {
        const char* what;
        std::function<CopyResult()> run;
        QString refusal;
    };
    // The expected refusals come from the same message helpers the operations use. The last
    // argument of nothingStoredMessage tells a missing list from a missing element.
    const Case cases[] = {
        {"list copied onto another list", [&] { return copiarLista(*db, key(), "Losa 2"); },
         listTakenMessage("Losa 2")},
        {"list copied onto itself", [&] { return copiarLista(*db, key(), "losa 1"); },
         listTakenMessage("losa 1")},
        {"list renamed onto another list", [&] { return renombrarLista(*db, key(), "Losa 2"); },
         listTakenMessage("Losa 2")},
        {"element copied onto itself", [&] { return copiarElemento(*db, key("VIGA"), "VIGA"); },
         elementTakenMessage("VIGA", "1")},
        {"element copied onto another", [&] { return copiarElemento(*db, key("VIGA"), "COLUMNA"); },
         elementTakenMessage("COLUMNA", "1")},
        {"element renamed onto another",
         [&] { return renombrarElemento(*db, key("VIGA"), "COLUMNA"); },
         elementTakenMessage("COLUMNA", "1")},
        {"plan moved onto another plan", [&] { return cambiarPlano(*db, key("COLUMNA"), "2"); },
         planTakenMessage(key("COLUMNA"), "2")},
        {"element not stored", [&] { return copiarElemento(*db, key("LOSA"), "LOSA 2"); },
         nothingStoredMessage(key("LOSA"), false)},
        {"list not stored", [&] { return copiarLista(*db, key("VIGA", "Losa 9"), "Losa 10"); },
         nothingStoredMessage(key("VIGA", "Losa 9"), true)},
    };
    for (const Case& c : cases) {
        const CopyResult r = c.run();
        EXPECT_FALSE(r.done) << c.what;
        EXPECT_EQ(r.refusal, c.refusal) << c.what;
    }
    EXPECT_EQ(rows("1 = 1"), before);
    // A refused copy of a missing list creates no header for the new name.
    EXPECT_EQ(headers("Losa 10"), 0);
}

TEST_F(ListCopyTest, AFailingCopyLeavesNoHeaderBehindAndIsShown) {
    // The trigger aborts any ListaD insert into Losa 2, so the copy fails after it has started
    // writing.
    db->executeScript("CREATE TRIGGER refuse BEFORE INSERT ON ListaD WHEN NEW.Lista = 'Losa 2' "
                      "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END;");
    // No to renaming, Yes to copying, then the new name.
    prompter.answer(Answer::No).answer(Answer::Yes).answerText("Losa 2");
    const ListOperation op = copyOrRenameList(*db, prompter, key());
    EXPECT_EQ(op.reload, Reload::None);
    // The header written for Losa 2 does not survive the failed row inserts.
    EXPECT_EQ(headers("Losa 2"), 0);
    // The prompts are two questions, the input box and a final critical message carrying the
    // database error text.
    ASSERT_EQ(prompter.prompts().size(), 4);
    EXPECT_EQ(prompter.prompts().last().icon, ui::Icon::Critical);
    EXPECT_TRUE(prompter.prompts().last().text.contains("disco lleno"));
}

TEST_F(ListCopyTest, TheButtonsAskTheirQuestionsAndBoxesVerbatim) {
    struct Case {
        const char* what;
        // One plain function pointer fits all three button handlers.
        ListOperation (*run)(store::Database&, ui::Prompter&, const ElementKey&);
        ElementKey current;
        QList<Answer> answers;
        QString typed; // the answer of the input box; empty: cancelled
        QStringList questions;
        QStringList box; // prompt, title, proposed text
        Reload reload;
        QString lista;
    };
    // Keys missing the list, the element or the plan. With a missing list or plan the handler asks
    // nothing at all.
    const ElementKey noList{"900", "9002", "Unico", "", "VIGA", "1", "1"};
    const ElementKey noElement{"900", "9002", "Unico", "Losa 1", "", "1", "1"};
    const ElementKey noPlan{"900", "9002", "Unico", "Losa 1", "VIGA", "1", ""};
    // With a rename the list reloads by front, with a copy by project, and element changes reload
    // the list. An empty typed name cancels with no reload. The import answer reloads nothing but
    // keeps the list selected.
    const Case cases[] = {
        {"copy list",
         copyOrRenameList,
         key(),
         {Answer::No, Answer::Yes},
         "Losa 1 - 1",
         {"Desea Cambiar el nombre de la Cartilla", "Esta seguro de copiar esta lista de hierros"},
         {"Indique el nombre de la lista", "Copiar Lista de Hierros", "Losa 1 - 1"},
         Reload::Project,
         "Losa 1 - 1"},
        {"copy list cancelled",
         copyOrRenameList,
         key(),
         {Answer::No, Answer::Yes},
         "",
         {"Desea Cambiar el nombre de la Cartilla", "Esta seguro de copiar esta lista de hierros"},
         {"Indique el nombre de la lista", "Copiar Lista de Hierros", "Losa 1 - 1"},
         Reload::None,
         ""},
        {"neither",
         copyOrRenameList,
         key(),
         {Answer::No, Answer::No},
         "",
         {"Desea Cambiar el nombre de la Cartilla", "Esta seguro de copiar esta lista de hierros"},
         {},
         Reload::None,
         ""},
        {"no list", copyOrRenameList, noList, {}, "", {}, {}, Reload::None, ""},
        {"copy element",
         copyImportOrRenameElement,
         key(),
         {Answer::Yes},
         "VIGA 2",
         {"Desea copiar el elemento"},
         {"Digite el nombre del elemento", "Copia el Elemento", "VIGA"},
         Reload::List,
         "Losa 1"},
        {"import elements",
         copyImportOrRenameElement,
         key(),
         {Answer::No, Answer::Yes},
         "",
         {"Desea copiar el elemento", "Desea importar un elemento a la lista"},
         {},
         Reload::None,
         "Losa 1"},
        {"rename element",
         copyImportOrRenameElement,
         key(),
         {Answer::No, Answer::No, Answer::Yes},
         "VIGA 3",
         {"Desea copiar el elemento", "Desea importar un elemento a la lista",
          "Desea cambiar el nombre de el elemento"},
         {"Digite el nombre del elemento", "Cambia Nombre de Elemento", "VIGA"},
         Reload::List,
         "Losa 1"},
        {"no element to rename",
         copyImportOrRenameElement,
         noElement,
         {Answer::No, Answer::No},
         "",
         {"Desea copiar el elemento", "Desea importar un elemento a la lista"},
         {},
         Reload::None,
         ""},
        {"change plan",
         changeElementPlan,
         key("COLUMNA"),
         {Answer::Yes},
         "P-2",
         {"Desea cambiar el nombre del Plano"},
         {"Digite el nombre del Plano", "Cambia Nombre del Plano", "1"},
         Reload::List,
         "Losa 1"},
        {"no plan", changeElementPlan, noPlan, {}, "", {}, {}, Reload::None, ""},
        {"rename list",
         copyOrRenameList,
         key(),
         {Answer::Yes},
         "Losa 'B'",
         {"Desea Cambiar el nombre de la Cartilla"},
         {"Digite el nombre de la Cartilla", "Cambia Nombre de Cartilla", "Losa 1"},
         Reload::Front,
         "Losa ´B´"},
    };
    // All cases share one database, so later cases see earlier changes and the final counts check
    // their combined effect.
    for (const Case& c : cases) {
        prompter.clear();
        prompter.boxes.clear();
        for (Answer a : c.answers) prompter.answer(a);
        // A typed answer is scripted only when a box is expected, so pending() catches a box that
        // was never shown.
        if (!c.box.isEmpty()) prompter.answerText(c.typed);
        const ListOperation op = c.run(*db, prompter, c.current);
        QStringList questions;
        for (const auto& p : prompter.prompts()) {
            // Only message prompts are questions; input boxes are checked through boxes.
            if (p.kind != "message") continue;
            questions << p.text;
            EXPECT_EQ(p.icon, ui::Icon::Question) << c.what;
            EXPECT_EQ(p.buttons, ui::Buttons::YesNo) << c.what;
        }
        EXPECT_EQ(questions, c.questions) << c.what;
        // value(0) yields an empty list when no box was shown.
        EXPECT_EQ(prompter.boxes.value(0), c.box) << c.what;
        EXPECT_EQ(op.reload, c.reload) << c.what;
        EXPECT_EQ(op.lista, c.lista) << c.what;
        EXPECT_FALSE(prompter.pending()) << c.what;
    }
    EXPECT_EQ(rows("Lista = 'Losa 1 - 1'"), 4);
    // The typed apostrophes are stored as acute accents: "Losa 'B'" becomes "Losa ´B´".
    EXPECT_EQ(headers("Losa ´B´"), 1);
    // Six rows: the four of Losa 1 plus the two copied into VIGA 2 before the list was renamed.
    EXPECT_EQ(rows("Lista = 'Losa ´B´'"), 6);
    // The element rename kept VIGA's two rows with number 1 and plan 1.
    EXPECT_EQ(rows("Elemento = 'VIGA 3' And Numero = '1' And Plano = '1'"), 2);
    EXPECT_EQ(rows("Elemento = 'COLUMNA' And Plano = 'P-2'"), 1);
}
