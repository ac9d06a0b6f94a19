// The rules that run as a user types a bar row: marks, sizes, shapes,
// dimensions, pieces, weights, merges, value rules and transport.
#include "fixture.h"

#include "editor/bars/bargrid.h"

using namespace editor;

namespace {

// Types into the bar grid through the fixture's type and typeDim helpers, while prompter records
// every dialog shown and hands out queued answers in order.
class Typing : public BarEntryTest {
protected:
    // Row `row` as size 5, "ESCUADRA" with legs a and c.
    void typeEscuadra(int row, const QString& a, const QString& c) {
        // Naming the shape loads its two dimension rows, which are then filled with the legs.
        type(BarCol::Diametro, row, "5");
        type(BarCol::NFigura, row, "ESCUADRA");
        typeDim(1, a);
        typeDim(2, c);
    }
    // The value-rule dialogs shown so far.
    QList<testing_support::Prompt> rulePrompts() const {
        // Keeps only dialogs of kind choice, which is how the value-rule prompt with its Si and No
        // options is recorded.
        QList<testing_support::Prompt> out;
        for (const auto& p : prompter.prompts())
            if (p.kind == "choice") out << p;
        return out;
    }
};

} // namespace

TEST_F(Typing, EditsNeedTheHeaderAndAFinishedPreviousRow) {
    // Only the first key field is set, so no project is chosen, the edit is refused and the cell
    // stays empty.
    entry->setKey({"900", "", "", "", "", "", ""});
    type(BarCol::Diametro, 1, "5");
    EXPECT_EQ(prompter.texts(), QStringList{"Falta Seleccionar la Obra"});
    EXPECT_EQ(cell(BarCol::Diametro), "");

    entry->setKey(key());
    prompter.clear();
    type(BarCol::Diametro, 1, "5");
    type(BarCol::NFigura, 1, "RECTA");
    typeDim(1, "600");
    type(BarCol::Cantidad, 1, "4");
    ASSERT_TRUE(prompter.prompts().isEmpty()) << prompter.texts().join("|").toStdString();
    // Row 2 now holds only its size, so row 3 cannot be started; row 3 stays empty while row 2
    // keeps its 4.
    type(BarCol::Diametro, 2, "4");
    type(BarCol::Diametro, 3, "6");
    EXPECT_EQ(prompter.texts(), QStringList{"No se he terminado de llenar la linea anterior"});
    EXPECT_EQ(cell(BarCol::Diametro, 3), "");
    EXPECT_EQ(cell(BarCol::Diametro, 2), "4");
}

// Total is the element quantity times the row quantity, 3 x 4 = 12. PesoU is 600/100 x 1.552 =
// 9.312, and PesoT is 9.312 x 12 = 111.744, shown as 112. With an element quantity of 4 there are
// 16 pieces weighing 148.992, shown as 149.
TEST_F(Typing, SizeSetsGradeClassAndPieceWeightAndWeightsFollow) {
    entry->setQuantity("3");
    type(BarCol::Diametro, 1, "5");
    EXPECT_EQ(cell(BarCol::Calidad), "W60");
    EXPECT_EQ(cell(BarCol::Clase), "A");
    EXPECT_EQ(entry->bars().formula(BarCol::PesoU, 1), "(D#/100)*1.552");
    type(BarCol::Longitud, 1, "600");
    type(BarCol::Cantidad, 1, "4");
    EXPECT_EQ(cell(BarCol::Total), "12");
    EXPECT_DOUBLE_EQ(entry->bars().number(BarCol::PesoU, 1), 9.312);
    EXPECT_DOUBLE_EQ(entry->bars().number(BarCol::PesoT, 1), 111.744);
    // The row below the last filled row carries the weight sum formula.
    EXPECT_EQ(entry->bars().formula(BarCol::Suma, 2), editor::kWeightSumFormula);
    EXPECT_EQ(entry->elementWeight(), "112");
    // No earlier list weight exists here, so the list weight equals this element's weight.
    EXPECT_EQ(entry->listWeight(entry->elementWeight()), "112");
    entry->setQuantity("4");
    EXPECT_EQ(cell(BarCol::Total), "16");
    EXPECT_EQ(entry->elementWeight(), "149");
}

// Size 6mm gives exactly one Advertencia dialog citing NTC 5806 and sets grade A485 and class G.
TEST_F(Typing, RibbedWireShowsTheStandardNoteAndItsGrade) {
    db->execute(
        "Insert Into Diametro (Codigo, Nombre, Orden, PesoU) Values ('6mm', '6mm', 1, 0.222)");
    type(BarCol::Diametro, 1, "6mm");
    ASSERT_EQ(prompter.prompts().size(), 1);
    EXPECT_EQ(prompter.prompts()[0].title, "Advertencia");
    EXPECT_TRUE(prompter.prompts()[0].text.contains("NTC 5806"));
    EXPECT_EQ(cell(BarCol::Calidad), "A485");
    EXPECT_EQ(cell(BarCol::Clase), "G");
}

// The typed 4350l is upper-cased and read as size 4, length 350 and letter L, which fills in shape
// 101 and grade W60. Leg 1 keeps its default of 20, and leg 2 gets 350 - 20 = 330.
TEST_F(Typing, AMarkFillsTheRowAndDerivesTheRemainingDimension) {
    type(BarCol::Marca, 1, "4350l");
    EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.texts().join("|").toStdString();
    EXPECT_EQ(cell(BarCol::Marca), "4350L");
    EXPECT_EQ(cell(BarCol::Diametro), "4");
    EXPECT_EQ(cell(BarCol::Figura), "101");
    EXPECT_EQ(cell(BarCol::Calidad), "W60");
    EXPECT_EQ(entry->markValue(), "350");
    // The leg keeps its default and the other side is what is left of 350.
    EXPECT_EQ(dim(1), "20");
    EXPECT_EQ(dim(2), "330");
    EXPECT_EQ(cell(BarCol::Longitud), "350");
    EXPECT_EQ(cell(BarCol::slotValor(2)), "330");
    EXPECT_EQ(cell(BarCol::MarcaL), "4350L");
    EXPECT_EQ(entry->lengthText(), "Longitud  350 ");
}

// Each invalid mark shows its own message first and leaves the shape empty; 4101E is rejected
// because the stirrup length 101 is odd.
TEST_F(Typing, MarksThatAreNotMarksAreReportedAndLeftAsTyped) {
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"ABC", "Esta no es una marca valida, Por favor revise"},
        {"2900R", "Este producto no se fabrica, Por favor digite Otro"},
        {"4101E", "La longitud del estribo debe ser un numero par, el que Ud. digito es Impar"},
    };
    for (const auto& c : cases) {
        prompter.clear();
        type(BarCol::Marca, 1, c.typed);
        ASSERT_FALSE(prompter.prompts().isEmpty()) << c.typed;
        EXPECT_EQ(prompter.texts()[0], c.message) << c.typed;
        EXPECT_EQ(cell(BarCol::Figura), "") << c.typed;
    }
}

TEST_F(Typing, AStraightMarkOverTwelveMetresAsksAndYesFlagsTransport) {
    // The mark's own question, then the transport check's question.
    prompter.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    type(BarCol::Marca, 1, "41250R");
    ASSERT_EQ(prompter.prompts().size(), 2);
    EXPECT_TRUE(
        prompter.texts()[0].startsWith("La máxima longitud comercial de la barra No. 4 es 12 m."));
    EXPECT_TRUE(prompter.texts()[1].startsWith("Más de 12 m. tiene problemas para el transporte."));
    EXPECT_EQ(cell(BarCol::Transporte), "3");
    EXPECT_EQ(cell(BarCol::Diametro), "4");
    EXPECT_EQ(cell(BarCol::Figura), "000");
    EXPECT_EQ(cell(BarCol::Longitud), "1250");
}

// Shape 502 on size 4 raises the hook question. Yes swaps in shape 501 (ESTRIBO) with A defaulting
// to 12, giving seven dimension rows with row 2 hidden and row 7 bound to C1 by a formula.
TEST_F(Typing, AStirrupWithoutHooksAnsweredYesBecomesTheStirrupWithHooks) {
    type(BarCol::Diametro, 1, "4");
    prompter.answer(ui::Answer::Yes);
    type(BarCol::Figura, 1, "502");
    ASSERT_EQ(prompter.prompts().size(), 1);
    EXPECT_TRUE(prompter.texts()[0].startsWith(
        "En zonas de riesgo sísmico el código NSR-10 no permite estribos con "
        "ganchos a 90°.\n\nDesea cambiar"));
    EXPECT_EQ(cell(BarCol::Figura), "501");
    EXPECT_EQ(cell(BarCol::NFigura), "ESTRIBO");
    EXPECT_EQ(cell(BarCol::slotLetra(1)), "A");
    EXPECT_EQ(cell(BarCol::slotValor(1)), "12");
    EXPECT_EQ(entry->dimensions().rowCount(), 7);
    EXPECT_TRUE(entry->dimensions().isRowHidden(2));              // the hook angle is computed
    EXPECT_EQ(entry->dimensions().formula(DimCol::Dim, 7), "C1"); // K repeats A
}

// Shape 777 defines A = 10, B = 0 and a 90 degree C for size 4. The GanchoP value of 12 replaces
// A's default, B keeps its 0, and the angle row shows α with no value.
TEST_F(Typing, CustomHooksChangeTheLegsThatHaveADefault) {
    db->execute("Insert Into Figuras (Codigo, Nombre, Imagen) Values ('777', 'PRUEBA', '000.jpg')");
    for (const char* row : {"('777','4','A','Longitud',10,1)", "('777','4','B','Longitud',0,1)",
                            "('777','4','C','Grados',90,1)"})
        db->execute(QString("Insert Into MedidaFigura (Figura, Diametro, Letra, Tipo, Medida, "
                            "Mostrar) Values ") +
                    row);
    db->execute("Insert Into GanchoP (Diametro, Medida) Values ('4', 12)");
    type(BarCol::Diametro, 1, "4");
    type(BarCol::Figura, 1, "777");
    EXPECT_EQ(dim(1), "12");
    EXPECT_EQ(dim(2), "0");
    EXPECT_EQ(dim(3), "");
    EXPECT_EQ(entry->dimensions().text(DimCol::Cara, 3), "α");
}

// Legs of 25 and 275 add up to a length of 300, which gives mark 5300L; PesoT is 2 pieces x
// 300/100 x 1.552.
TEST_F(Typing, TypingTheDimensionsCompletesTheRowAndRegistersItsMark) {
    type(BarCol::Diametro, 1, "5");
    type(BarCol::NFigura, 1, "ESCUADRA");
    ASSERT_EQ(entry->dimensions().rowCount(), 2);
    typeDim(1, "25"); // the standard hook: the plain mark
    typeDim(2, "275");
    EXPECT_EQ(cell(BarCol::Longitud), "300");
    EXPECT_EQ(cell(BarCol::MarcaL), "5300L");
    EXPECT_EQ(cell(BarCol::slotValor(2)), "275");
    type(BarCol::Cantidad, 1, "2");
    EXPECT_DOUBLE_EQ(entry->bars().number(BarCol::PesoT, 1), 2 * 3 * 1.552);
    // Completing the row registers 5300L in ValidaMarca exactly once.
    EXPECT_EQ(db->scalar("Select count(*) From ValidaMarca Where Marca = '5300L'").toInt(), 1);

    // The same mark with another leg gets a counter.
    typeEscuadra(2, "30", "270");
    // A leg of 30 instead of 25 makes the same base a new variant, 5300L1, without any prompt.
    EXPECT_EQ(cell(BarCol::MarcaL, 2), "5300L1");
    EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.texts().join("|").toStdString();
}

// Shape 408 takes sides 30, 40 and 50 in slots 3, 5 and 7 and fills slots 6, 4 and 2 with rounded
// degrees. 143 and 127 are 180 minus the triangle's 36.87 and 53.13 degree angles, and 90 is its
// right angle.
TEST_F(Typing, TheTriangleDerivesItsAnglesFromItsSides) {
    type(BarCol::Diametro, 1, "5");
    type(BarCol::Figura, 1, "408");
    typeDim(3, "30");
    typeDim(5, "40");
    typeDim(7, "50");
    EXPECT_EQ(dim(6), "143");
    EXPECT_EQ(dim(4), "90");
    EXPECT_EQ(dim(2), "127");
}

TEST_F(Typing, ABrokenRuleAsksAndYesFlagsWhileNoPutsTheLimitBack) {
    // The fixture's own rules for size 5 RECTA are replaced by a single rule, A > 1200 of type 3,
    // using message T1.
    db->execute("Delete From Validaciones Where Diametro = '5' And Figura = '000'");
    db->execute("Insert Into Mensajes (Codigo, Mensaje) Values ('T1', 'Barra{Barra}limite{Valor "
                "Validacion}digitado{Valor Digitado}')");
    db->execute("Insert Into Validaciones (Diametro, Figura, Letra, Simbolo, Valor, Tipo, Mensaje) "
                "Values ('5', '000', 'A', '>', 1200, 3, 'T1')");
    // "Si" keeps 1250 and flags transport; the length questions before and
    // after the rule are answered Yes too.
    type(BarCol::Diametro, 1, "5");
    type(BarCol::NFigura, 1, "RECTA");
    // The answers are queued in order: Yes to the first length question, option 0 (Si) on the rule
    // dialog, then Yes to the following question.
    prompter.answer(ui::Answer::Yes).pick(0).answer(ui::Answer::Yes);
    typeDim(1, "1250");
    ASSERT_EQ(rulePrompts().size(), 1);
    EXPECT_EQ(rulePrompts()[0].title, "Validaciones");
    // Each placeholder in braces becomes its value padded with spaces: bar 5, limit 1200 and typed
    // value 1250.
    EXPECT_EQ(rulePrompts()[0].text, "Barra 5 limite 1200 digitado 1250 ");
    EXPECT_EQ(rulePrompts()[0].options, QStringList({"Si", "No"}));
    EXPECT_EQ(cell(BarCol::Transporte, 1), "3");
    EXPECT_EQ(cell(BarCol::Longitud, 1), "1250");
    type(BarCol::Cantidad, 1, "1");

    // "No" puts the rule's value back.
    type(BarCol::Diametro, 2, "5");
    type(BarCol::NFigura, 2, "RECTA");
    // Option 1 (No) puts the rule's 1200 back into slot 1 and into the length.
    prompter.answer(ui::Answer::Yes).pick(1);
    typeDim(1, "1250");
    // rulePrompts counts from the start of the test, so this is the second rule dialog.
    EXPECT_EQ(rulePrompts().size(), 2);
    EXPECT_EQ(cell(BarCol::slotValor(1), 2), "1200");
    EXPECT_EQ(cell(BarCol::Longitud, 2), "1200");
}

// Fabricacion 2 wins over Transporte 3 and gives the row the fabrication colour. Clearing it shows
// the transport colour, a Transporte of 33 shows the concern colour, and rows without flags keep
// the default colour.
TEST_F(Typing, FlaggedRowsShowTheirColours) {
    db->execute("Delete From Validaciones Where Diametro = '5' And Figura = '000'");
    type(BarCol::Diametro, 1, "5");
    type(BarCol::NFigura, 1, "RECTA");
    prompter.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    typeDim(1, "1250");
    // A straight bar kept over 12 m is a transport and a fabrication problem:
    // the fabrication colour wins.
    EXPECT_EQ(cell(BarCol::Transporte), "3");
    EXPECT_EQ(cell(BarCol::Fabricacion), "2");
    EXPECT_EQ(entry->bars().background(BarCol::Marca, 1), kFabricationColour);
    entry->bars().clearCell(BarCol::Fabricacion, 1);
    // The colours are only recomputed when paintRow runs, so it is called after each flag change.
    paintRow(entry->bars(), 1, kWhite);
    EXPECT_EQ(entry->bars().background(BarCol::PesoT, 1), kTransportColour);
    entry->bars().setText(BarCol::Transporte, 1, "33");
    paintRow(entry->bars(), 1, kWhite);
    EXPECT_EQ(entry->bars().background(BarCol::Marca, 1), kConcernColour);
    EXPECT_EQ(entry->bars().background(BarCol::Marca, 2), ui::kDefaultColour);
}

// Row 2 repeats row 1 under the user's mark V2. Yes to the merge question adds row 2's 3 to row
// 1's 2, empties row 2 and leaves the cursor on row 2's Marca cell.
TEST_F(Typing, ARepeatedBarIsAddedToTheRowThatHasItAndTheCursorWaitsInTheEmptiedRow) {
    typeEscuadra(1, "25", "275");
    type(BarCol::Cantidad, 1, "2");
    typeEscuadra(2, "25", "275");
    entry->bars().setText(BarCol::Marca, 2, "V2"); // the user's own item mark
    prompter.answer(ui::Answer::Yes);
    type(BarCol::Cantidad, 2, "3");
    ASSERT_EQ(prompter.texts().size(), 1);
    EXPECT_TRUE(prompter.texts()[0].startsWith("Esta Marca ya existe en la fila numero 1"));
    EXPECT_EQ(cell(BarCol::Cantidad, 1), "5");
    EXPECT_EQ(cell(BarCol::Diametro, 2), "");
    // Emptying row 2 keeps the element's sum, and the weight counts row 1 only.
    EXPECT_EQ(entry->bars().formula(BarCol::Suma, 2), editor::kWeightSumFormula);
    EXPECT_EQ(entry->elementWeight(), "23"); // 5 x 3 m x 1.552
    EXPECT_EQ(entry->bars().activeRow(), 2);
    EXPECT_EQ(entry->bars().activeCol(), BarCol::Marca);

    // The next bar goes into the emptied row without a word.
    prompter.clear();
    type(BarCol::Marca, 2, "6600R");
    type(BarCol::Cantidad, 2, "1");
    EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.texts().join("|").toStdString();
    EXPECT_EQ(cell(BarCol::Figura, 2), "000");
    EXPECT_EQ(entry->elementWeight(), "37"); // 23.28 + 6 m x 2.235
    // Saving writes the element weight to ListaD as PesoE, and 23.28 + 13.41 = 36.69 rounds to 37.
    ASSERT_TRUE(entry->save());
    EXPECT_EQ(qRound(db->scalar("Select PesoE From ListaD Where Fila = 1").toDouble()), 37);
}

TEST_F(Typing, ARepeatedBarAnsweredNoStaysInItsOwnRow) {
    typeEscuadra(1, "25", "275");
    type(BarCol::Cantidad, 1, "2");
    typeEscuadra(2, "25", "275");
    entry->bars().setText(BarCol::Marca, 2, "V2");
    prompter.answer(ui::Answer::No);
    type(BarCol::Cantidad, 2, "3");
    EXPECT_EQ(cell(BarCol::Cantidad, 1), "2");
    EXPECT_EQ(cell(BarCol::Cantidad, 2), "3");
    // The weight matches the merged case because 2 + 3 pieces of the same bar weigh the same as 5.
    EXPECT_EQ(entry->elementWeight(), "23");
}
