// Faults found in use, each replayed on the bar entry.
#include "fixture.h"

#include "editor/bars/bargrid.h"

using namespace editor;

namespace {

// Adds a helper that types a whole size 5 ESCUADRA row through the grids, in the order a user
// would.
class EntryFaults : public BarEntryTest {
protected:
    // Row `row` as size 5, "ESCUADRA" with legs a and c, and its pieces.
    void typeEscuadra(int row, const QString& a, const QString& c, const QString& pieces = "2") {
        type(BarCol::Diametro, row, "5");
        type(BarCol::NFigura, row, "ESCUADRA");
        typeDim(1, a);
        typeDim(2, c);
        // An empty pieces string leaves the quantity untyped.
        if (!pieces.isEmpty()) type(BarCol::Cantidad, row, pieces);
    }
};

} // namespace

// Row 1 is saved first so loadElement() has something to bring back, while row 2 is left half
// typed with the panel open.
TEST_F(EntryFaults, AnyNewElementEmptiesTheDimensionPanelSoItCannotBeWrittenIntoTheNewRows) {
    typeEscuadra(1, "25", "275");
    ASSERT_TRUE(entry->save());
    type(BarCol::Diametro, 2, "5");
    type(BarCol::NFigura, 2, "ESCUADRA");
    typeDim(1, "40");
    ASSERT_TRUE(entry->panelShown());

    // Way 0 tries reset() and way 1 tries loadElement(); both must leave the panel empty, with no
    // row and no mark value.
    for (int way = 0; way < 2; ++way) {
        if (way == 0) entry->reset();
        else entry->loadElement();
        EXPECT_FALSE(entry->panelShown()) << way;
        EXPECT_EQ(entry->dimensions().rowCount(), 0) << way;
        EXPECT_EQ(entry->panelRow(), 0) << way;
        EXPECT_EQ(entry->markValue(), "") << way;
    }
    // Leaving the (empty) panel writes nothing into the loaded row.
    entry->leaveDimensions();
    // The 40 typed for row 2 must not land in row 1's first slot, which keeps the saved 25.
    EXPECT_EQ(cell(BarCol::slotValor(1)), "25");
    EXPECT_EQ(cell(BarCol::slotValor(2)), "275");
}

TEST_F(EntryFaults, AStraightBarShownAgainKeepsItsOnlyDimensionTypable) {
    type(BarCol::Marca, 1, "6600R");
    type(BarCol::Cantidad, 1, "5");
    // 6600R is size 6 at 600, so the panel shown again holds the single length dimension, with no
    // formula and open to typing.
    entry->showRow(1);
    ASSERT_EQ(entry->dimensions().rowCount(), 1);
    EXPECT_EQ(entry->dimensions().formula(DimCol::Dim, 1), "");
    EXPECT_FALSE(entry->dimensions().isLocked(DimCol::Dim, 1));
    EXPECT_FALSE(entry->typingRefused(1));
    EXPECT_EQ(dim(1), "600");
}

TEST_F(EntryFaults, LeavingTheDimensionsKeepsTheRegisteredCounterOfTheMark) {
    typeEscuadra(1, "25", "275");
    typeEscuadra(2, "30", "270");
    // Both rows come to 300 (25 + 275 and 30 + 270); the repeated mark gets the counter 1 after
    // its group.
    ASSERT_EQ(cell(BarCol::MarcaL, 2), "5300L1");
    entry->showRow(2);
    entry->leaveDimensions();
    // Leaving must not recompose the mark to a plain 5300L, which would drop the counter.
    EXPECT_EQ(cell(BarCol::MarcaL, 2), "5300L1");
    EXPECT_EQ(cell(BarCol::MarcaL, 1), "5300L");
}

TEST_F(EntryFaults, AMarkTypedWithoutTheSupplierSystemMovesToTheBarMarkColumn) {
    entry->setSupplierMarks(false);
    entry->bars().setActiveCell(BarCol::Marca, 1);
    // With supplier marks off, V1 is kept as typed, the cursor moves to MarcaL in the same row,
    // and the cell stays white.
    type(BarCol::Marca, 1, "V1");
    EXPECT_EQ(entry->bars().activeCol(), BarCol::MarcaL);
    EXPECT_EQ(entry->bars().activeRow(), 1);
    EXPECT_EQ(entry->bars().background(BarCol::Marca, 1), kWhite);
}

TEST_F(EntryFaults, TheUserMarkCheckOnlyComparesAMarkTheUserTyped) {
    // By size and shape: no mark typed, nothing to disagree with.
    type(BarCol::Diametro, 1, "5");
    type(BarCol::NFigura, 1, "ESCUADRA");
    typeDim(1, "25");
    typeDim(2, "275");
    entry->leaveDimensions();
    EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.texts().join("|").toStdString();
    // A typed mark that the row's data do not give is reported.
    entry->bars().setText(BarCol::Marca, 1, "5400L");
    prompter.clear();
    entry->leaveDimensions();
    EXPECT_EQ(prompter.texts(),
              QStringList{"La Marca del Usuario no corresponde con los datos digitados. La Figura "
                          "se producirá según los datos y Marca Zafro"});
}

TEST_F(EntryFaults, AfterAMessageRaisedFromTheGridTheFocusGoesBackToTheGrid) {
    QList<Focus> asked;
    QObject::connect(entry.get(), &BarEntry::focusRequested, [&](Focus f) { asked << f; });
    const struct {
        int row;
        const char* typed;
        const char* message;
    } cases[] = {
        {1, "3101E", "La longitud del estribo debe ser un numero par, el que Ud. digito es Impar"},
        {1, "ABC", "Esta no es una marca valida, Por favor revise"},
        {3, "4300R", "No se he terminado de llenar la linea anterior"},
    };
    // Each case runs with a fresh prompter, and the last focus request after its message must be
    // the grid.
    for (const auto& c : cases) {
        asked.clear();
        prompter.clear();
        type(BarCol::Marca, c.row, c.typed);
        ASSERT_EQ(prompter.texts(), QStringList{c.message}) << c.typed;
        ASSERT_FALSE(asked.isEmpty()) << c.typed;
        EXPECT_EQ(asked.last(), Focus::Bars) << c.typed;
    }
}

TEST_F(EntryFaults, AShapeChosenFromAPictureIsCheckedAsATypedShapeCode) {
    // Without a list name nothing may be typed, picked shapes neither.
    entry->setKey({"900", "9002", "Unico", "", "VIGA", "1", "1"});
    entry->bars().setActiveCell(BarCol::Figura, 1);
    entry->pageShapeChosen("101");
    EXPECT_EQ(prompter.texts(), QStringList{"Falta Digitar el Nombre de la Lista de Hierros"});
    EXPECT_EQ(cell(BarCol::Figura), "");

    // Below an unfinished row neither.
    entry->setKey(key());
    type(BarCol::Diametro, 1, "5");
    // Row 1 has only its size and row 2's size is set directly, so the row above the one getting a
    // shape is unfinished.
    entry->bars().setText(BarCol::Diametro, 2, "4");
    entry->bars().setActiveCell(BarCol::Figura, 2);
    prompter.clear();
    entry->catalogueShapeChosen("101");
    EXPECT_EQ(prompter.texts(), QStringList{"No se he terminado de llenar la linea anterior"});
    EXPECT_EQ(cell(BarCol::Figura, 2), "");
    EXPECT_EQ(entry->dimensions().rowCount(), 0);
}

TEST_F(EntryFaults, AStraightMarkAsksTheValueRulesOfItsLength) {
    // The size 5, shape 000 rules are replaced by a single rule: a value of A below 50 raises
    // message T1.
    db->execute("Delete From Validaciones Where Diametro = '5' And Figura = '000'");
    db->execute("Insert Into Mensajes (Codigo, Mensaje) Values ('T1', 'Corte{Valor Digitado}')");
    db->execute("Insert Into Validaciones (Diametro, Figura, Letra, Simbolo, Valor, Tipo, Mensaje) "
                "Values ('5', '000', 'A', '<', 50, 2, 'T1')");
    // The first choice of the next question is taken, which keeps the value and flags the row.
    prompter.pick(0); // "Si": kept, flagged
    type(BarCol::Marca, 1, "530R");
    ASSERT_EQ(prompter.prompts().size(), 1) << prompter.texts().join("|").toStdString();
    EXPECT_EQ(prompter.prompts()[0].title, "Validaciones");
    // 530R is size 5 at length 30, below 50; T1's {Valor Digitado} becomes " 30 ", which gives
    // "Corte 30 ".
    EXPECT_EQ(prompter.texts()[0], "Corte 30 ");
    EXPECT_EQ(cell(BarCol::Fabricacion), "2");
    EXPECT_EQ(cell(BarCol::Longitud), "30");
}

TEST_F(EntryFaults, APastedRowIsCompleteAndASaveNamesTheRowsItCannotStore) {
    typeEscuadra(1, "30", "270", "2");
    ASSERT_EQ(cell(BarCol::MarcaL), "5300L1");
    // Ctrl+C on row 1, Ctrl+V in row 2: the view pastes the unlocked cells
    // of the copied text, then the entry completes the row.
    entry->copyPressed({1});
    // Builds row 1 as tab-separated text up to PesoT, ending with a newline.
    QStringList fields;
    for (int c = 1; c <= BarCol::PesoT; ++c) fields << cell(c, 1);
    const QString copied = fields.join('\t') + '\n';
    entry->bars().setActiveCell(BarCol::Marca, 2);
    // Writes the four cells that the view would paste; pasted() must then fill the rest of row 2
    // to match row 1.
    for (int c : {BarCol::Marca, BarCol::Diametro, BarCol::NFigura, BarCol::Cantidad})
        entry->bars().setText(c, 2, cell(c, 1));
    entry->pasted(copied);
    for (int c : {BarCol::MarcaL, BarCol::Longitud, BarCol::Figura, BarCol::Calidad, BarCol::PesoT,
                  BarCol::slotValor(1), BarCol::slotValor(2)})
        EXPECT_EQ(cell(c, 2), cell(c, 1)) << c;
    // 2 rows x 2 pieces x 3 m x 1.552 is 18.624, shown as 19.
    EXPECT_EQ(entry->elementWeight(), "19"); // 2 x 2 x 3 m x 1.552

    // A row missing its shape weighs but is not stored: the save says so.
    type(BarCol::Diametro, 3, "4");
    type(BarCol::Longitud, 3, "300");
    type(BarCol::Cantidad, 3, "5");
    prompter.clear();
    ASSERT_TRUE(entry->save());
    // Row 3 has size, length and pieces but no shape, so the save still succeeds and names the row
    // it left out.
    EXPECT_EQ(prompter.texts(),
              QStringList{"No se grabaron las filas 3: les falta el diámetro, la longitud, la "
                          "figura o la cantidad."});
    EXPECT_EQ(stored(), 2);
    // The stored element weight is the 19 of the two complete rows.
    EXPECT_EQ(db->scalar("Select PesoE From ListaD Where Fila = 2").toInt(), 19);
}

TEST_F(EntryFaults, UndoingAnEditBringsTheWeightsBackAndTheSaveStoresThem) {
    typeEscuadra(1, "25", "275", "2");
    // userEdit returns the step that applyStep later undoes; 6 pieces x 3 m x 1.552 is 27.936,
    // shown as 28.
    const ui::EditStep step = entry->bars().userEdit(BarCol::Cantidad, 1, "6");
    ASSERT_EQ(entry->elementWeight(), "28");
    int announced = 0;
    QObject::connect(entry.get(), &BarEntry::weightsChanged, [&] { ++announced; });
    entry->bars().applyStep(step, true); // Ctrl+Z
    EXPECT_GT(announced, 0);
    // After the undo it is back to 2 pieces: 9.312, shown as 9, and that is the value the save
    // stores.
    EXPECT_EQ(entry->elementWeight(), "9");
    ASSERT_TRUE(entry->save());
    EXPECT_EQ(db->scalar("Select PesoE From ListaD").toInt(), 9);
}

TEST_F(EntryFaults, AStraightStockBarKeepsItsPlainMarkAndIsSummedUnderItsItemCode) {
    type(BarCol::Marca, 1, "41200R");
    type(BarCol::Cantidad, 1, "3");
    type(BarCol::Marca, 2, "41200R");
    // Typing the same mark again brings a question, and No keeps row 2 as its own row.
    prompter.answer(ui::Answer::No); // kept apart from row 1
    type(BarCol::Cantidad, 2, "2");
    EXPECT_EQ(cell(BarCol::MarcaL, 1), "41200R");
    // Both rows keep the plain mark, with no counter added.
    EXPECT_EQ(cell(BarCol::MarcaL, 2), "41200R");
    prompter.clear();
    ASSERT_TRUE(entry->save());
    // The save's summary holds this bar under an item code in its Marca column.
    EXPECT_EQ(db->scalar("Select Marca From ResumenListaD Where Numero = 'PS002'").toString(),
              "110000477");
}
