/*
 * Drives the bar entry as a user would, through the fixture's type() and typeDim(), with no
 * window. Rows are entered by mark, by size and shape name with their dimensions, and by mark
 * again, then derived cells, weights, the save into ListaD and a reload are checked. Other tests
 * follow the weight signal as the grid and the element quantity change, and answer the empty-shape
 * question through the scripted prompter.
 */
#include "fixture.h"

#include "editor/bars/bargrid.h"

using namespace editor;

TEST_F(BarEntryTest, MarksDimensionsAndPiecesTypedWithoutAWindowAreSaved) {
    // A bent bar by its mark: the leg keeps its default, the rest is derived.
    type(BarCol::Marca, 1, "4350l");
    EXPECT_EQ(cell(BarCol::Diametro), "4");
    EXPECT_EQ(cell(BarCol::Figura), "101");
    // "4350l" is read as size 4, length 350 and group L, and the lowercase letter is accepted.
    EXPECT_EQ(entry->markValue(), "350");
    EXPECT_TRUE(entry->panelShown());
    EXPECT_EQ(entry->lengthText(), "Longitud  350 ");
    type(BarCol::Cantidad, 1, "3");
    // Typing the pieces closes the panel that typing the mark opened.
    EXPECT_FALSE(entry->panelShown());

    // A row by size, shape name and its dimensions.
    type(BarCol::Diametro, 2, "5");
    type(BarCol::NFigura, 2, "ESCUADRA");
    ASSERT_EQ(entry->dimensions().rowCount(), 2);
    typeDim(1, "25");
    typeDim(2, "275");
    EXPECT_EQ(cell(BarCol::Longitud, 2), "300");
    // The two legs add up to 25 + 275 = 300, so size 5, length 300 and the shape's group give the
    // mark 5300L.
    EXPECT_EQ(cell(BarCol::MarcaL, 2), "5300L");
    type(BarCol::Cantidad, 2, "2");

    // A straight bar by its mark.
    type(BarCol::Marca, 3, "6600R");
    type(BarCol::Cantidad, 3, "5");
    EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.texts().join("|").toStdString();

    // Pieces x metres x kilograms per metre for each row: 10.437 + 9.312 + 67.05 = 86.799, which
    // is shown rounded as 87.
    const double weight = 3 * 3.5 * 0.994 + 2 * 3 * 1.552 + 5 * 6 * 2.235;
    EXPECT_EQ(entry->elementWeight(), "87");
    EXPECT_NEAR(entry->bars().number(BarCol::Suma, 2), weight, 1e-9);

    ASSERT_TRUE(entry->save());
    EXPECT_EQ(stored("Tipo = 'FI' And Elemento = 'VIGA'"), 3);
    EXPECT_EQ(db->scalar("Select MarcaL From ListaD Where Fila = 2").toString(), "5300L");
    EXPECT_EQ(db->scalar("Select L2 From ListaD Where Fila = 2").toInt(), 275);
    EXPECT_EQ(db->scalar("Select Total From ListaD Where Fila = 3").toInt(), 5);
    EXPECT_EQ(db->scalar("Select PesoE From ListaD Where Fila = 1").toInt(), 87);

    // Loading it again gives the same rows and weights.
    entry->reset();
    // reset() clears the grid, then loadElement() reads the saved rows back by the fixture's key.
    EXPECT_EQ(cell(BarCol::MarcaL, 2), "");
    entry->loadElement();
    EXPECT_EQ(cell(BarCol::MarcaL, 2), "5300L");
    EXPECT_EQ(cell(BarCol::Total, 3), "5");
    EXPECT_EQ(entry->elementWeight(), "87");
}

TEST_F(BarEntryTest, WeightsFollowTheGridAndTheQuantityOfElements) {
    int announced = 0;
    QObject::connect(entry.get(), &BarEntry::weightsChanged, [&] { ++announced; });
    type(BarCol::Diametro, 1, "5");
    type(BarCol::Longitud, 1, "600");
    type(BarCol::NFigura, 1, "RECTA");
    announced = 0;
    type(BarCol::Cantidad, 1, "4");
    EXPECT_GT(announced, 0);
    EXPECT_EQ(entry->elementWeight(), "37"); // 1.552 kg/m x 6 m x 4
    announced = 0;
    // 4 pieces x 6 m x 1.552 is 37.248; with three elements it becomes 111.744, shown as 112.
    entry->setQuantity("3");
    EXPECT_GT(announced, 0);
    EXPECT_EQ(entry->elementWeight(), "112");
    entry->setRestOfList("1000");
    // The rest of the list is added to the element's 112, and the sum is shown with a thousands
    // separator.
    EXPECT_EQ(entry->listWeight(entry->elementWeight()), "1,112");
}

TEST_F(BarEntryTest, LeavingTheShapePagesWithoutAShapeOffersToEmptyTheRow) {
    QList<Pages> pages;
    QObject::connect(entry.get(), &BarEntry::pagesRequested, [&](Pages p) { pages << p; });
    type(BarCol::Diametro, 1, "5");
    entry->bars().setActiveCell(BarCol::NFigura, 1);
    // Answers are queued in order: the first leavePages() gets No and the second gets Yes.
    prompter.answer(ui::Answer::No).answer(ui::Answer::Yes);
    entry->leavePages(); // No: the pages stay for a shape
    EXPECT_TRUE(pages.isEmpty());
    EXPECT_EQ(cell(BarCol::Diametro), "5");
    entry->leavePages(); // Yes: the row goes
    EXPECT_EQ(pages, QList<Pages>{Pages::Hide});
    EXPECT_EQ(cell(BarCol::Diametro), "");
    // Emptying the row leaves the weight-sum formula in the Suma cell of row 2.
    EXPECT_EQ(entry->bars().formula(BarCol::Suma, 2), editor::kWeightSumFormula);
    EXPECT_EQ(prompter.texts(),
              QStringList(2, "No ha seleccionado figura, desea que la fila se borre"));
    // A row with its shape just hides them.
    type(BarCol::Diametro, 1, "5");
    type(BarCol::NFigura, 1, "RECTA");
    pages.clear();
    entry->leavePages();
    EXPECT_EQ(pages, QList<Pages>{Pages::Hide});
}
