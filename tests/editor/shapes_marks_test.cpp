/*
 * Drives single rows of the bar grid through the window's user-edit calls, as typing would, and
 * checks what the shape catalogue and validation tables make of them. A mark is decoded into size,
 * shape and length, and missing dimensions are derived from the others. Limits and rules ask
 * through the scripted prompter, repeated bars are merged, and flags colour rows. Several tests
 * first change Figuras, MedidaFigura, GanchoP, Validaciones or Mensajes rows, so the database
 * steers the result. Answers are queued on the prompter before the edit that asks, in the order
 * the questions come.
 */
#include "fixture.h"
#include "editor/Form3.h"
#include "editor/shapes/ShapePages.h"
#include "editor/bars/bargrid.h"
#include "editor/shapes/dimensions.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "ui/SheetView.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace editor;
using testing_support::ScriptedPrompter;
using testing_support::TestFolder;

namespace {

// An editor on the built catalogue, with a bar element open.
class BarRowsTest : public EditorWindowTest {
protected:
    void SetUp() override {
        openEditor(1);
        openElement();
    }
    void typeDim(int line, const QString& text) { form->medidas().userEdit(DimCol::Dim, line, text); }
    QString cell(int col, int row = 1) { return form->bars().text(col, row); }
    QString dim(int line) { return form->medidas().text(DimCol::Dim, line); }
};

} // namespace

TEST_F(BarRowsTest, AStirrupWithoutHooksAnsweredYesBecomesTheStirrupWithHooks) {
    type(BarCol::Diametro, 1, "4");
    // Queued before the shape is typed, because choosing shape 502 is what asks; Yes swaps it for
    // 501.
    prompter.answer(ui::Answer::Yes);
    type(BarCol::Figura, 1, "502");
    ASSERT_EQ(prompter.prompts().size(), 1);
    EXPECT_TRUE(prompter.texts()[0].startsWith("En zonas de riesgo sísmico el código NSR-10 no permite estribos con "
                                               "ganchos a 90°.\n\nDesea cambiar"));
    // Yes replaces the shape outright: name, slot 1 letter A with 12, and the dimension lines
    // rebuilt for 501.
    EXPECT_EQ(cell(BarCol::Figura), "501");
    EXPECT_EQ(cell(BarCol::NFigura), "ESTRIBO");
    EXPECT_EQ(cell(BarCol::slotLetra(1)), "A");
    EXPECT_EQ(cell(BarCol::slotValor(1)), "12");
    EXPECT_EQ(form->medidas().rowCount(), 7);
    EXPECT_TRUE(form->medidas().isRowHidden(2)); // the hook angle is computed
    EXPECT_EQ(form->medidas().formula(DimCol::Dim, 7), "C1"); // K repeats A
}

TEST_F(BarRowsTest, CustomHooksChangeTheLegsThatHaveADefault) {
    // Shape 777 for size 4 has a length leg A of 10, a length leg B of 0 and a 90 degree angle C,
    // all shown.
    db->execute("Insert Into Figuras (Codigo, Nombre, Imagen) Values ('777', 'PRUEBA', '000.jpg')");
    for (const char* row : {"('777','4','A','Longitud',10,1)", "('777','4','B','Longitud',0,1)",
                            "('777','4','C','Grados',90,1)"})
        db->execute(QString("Insert Into MedidaFigura (Figura, Diametro, Letra, Tipo, Medida, Mostrar) Values ") + row);
    // The GanchoP measure for size 4 replaces A's default, so 10 becomes 12; B, whose default is
    // 0, stays 0, and the angle line C shows no value, with α in its Cara column.
    db->execute("Insert Into GanchoP (Diametro, Medida) Values ('4', 12)");
    type(BarCol::Diametro, 1, "4");
    type(BarCol::Figura, 1, "777");
    EXPECT_EQ(dim(1), "12");
    EXPECT_EQ(dim(2), "0");
    EXPECT_EQ(dim(3), "");
    EXPECT_EQ(form->medidas().text(DimCol::Cara, 3), "α");
}

TEST_F(BarRowsTest, AStraightMarkOverTwelveMetresAsksAndYesFlagsTransport) {
    // The mark's own question, then the transport check's question.
    prompter.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    // 41250R decodes as size 4, length 1250 cm and R for a straight bar, shape 000; past 12 m, the
    // first Yes keeps the length and the second puts 3 in Transporte.
    type(BarCol::Marca, 1, "41250R");
    ASSERT_EQ(prompter.prompts().size(), 2);
    EXPECT_TRUE(prompter.texts()[0].startsWith("La máxima longitud comercial de la barra No. 4 es 12 m."));
    EXPECT_TRUE(prompter.texts()[1].startsWith("Más de 12 m. tiene problemas para el transporte."));
    EXPECT_EQ(cell(BarCol::Transporte), "3");
    EXPECT_EQ(cell(BarCol::Diametro), "4");
    EXPECT_EQ(cell(BarCol::Figura), "000");
    EXPECT_EQ(cell(BarCol::Longitud), "1250");
}

TEST_F(BarRowsTest, AMarkFillsTheRowAndDerivesTheRemainingDimension) {
    // Lower-case input is stored upper-case: size 4, length 350, L for shape 101, with no question
    // asked.
    type(BarCol::Marca, 1, "4350l");
    EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.texts().join("|").toStdString();
    EXPECT_EQ(cell(BarCol::Marca), "4350L");
    EXPECT_EQ(cell(BarCol::Diametro), "4");
    EXPECT_EQ(cell(BarCol::Figura), "101");
    EXPECT_EQ(cell(BarCol::Calidad), "W60");
    EXPECT_EQ(form->entry().markValue(), "350");
    // The leg keeps its default and the other side is what is left of 350.
    EXPECT_EQ(dim(1), "20");
    // 20 + 330 = 350; the derived side also fills slot 2, and MarcaL keeps the mark the row came
    // from.
    EXPECT_EQ(dim(2), "330");
    EXPECT_EQ(cell(BarCol::Longitud), "350");
    EXPECT_EQ(cell(BarCol::slotValor(2)), "330");
    EXPECT_EQ(cell(BarCol::MarcaL), "4350L");
    EXPECT_EQ(form->lengthLabel(), "Longitud  350 ");
}

TEST_F(BarRowsTest, MarksThatAreNotMarksAreReportedAndLeftAsTyped) {
    // A text that is not a mark, a size not made (2) and an odd stirrup length (101 with E): each
    // gets its message and leaves the shape empty.
    const struct { const char* typed; const char* message; } cases[] = {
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

TEST_F(BarRowsTest, TypingTheDimensionsCompletesTheRowAndRegistersItsMark) {
    type(BarCol::Diametro, 1, "5");
    type(BarCol::NFigura, 1, "ESCUADRA");
    ASSERT_EQ(form->medidas().rowCount(), 2);
    typeDim(1, "25"); // the standard hook: the plain mark
    typeDim(2, "275");
    // 25 + 275 = 300 cm gives the mark 5300L, registered once in ValidaMarca.
    EXPECT_EQ(cell(BarCol::Longitud), "300");
    EXPECT_EQ(cell(BarCol::MarcaL), "5300L");
    EXPECT_EQ(cell(BarCol::slotValor(2)), "275");
    type(BarCol::Cantidad, 1, "2");
    // Weight is pieces × metres × the mass per metre of size 5: 2 × 3 × 1.552.
    EXPECT_DOUBLE_EQ(form->bars().number(BarCol::PesoT, 1), 2 * 3 * 1.552);
    EXPECT_EQ(db->scalar("Select count(*) From ValidaMarca Where Marca = '5300L'").toInt(), 1);

    // The same mark with another leg gets a counter.
    type(BarCol::Diametro, 2, "5");
    type(BarCol::NFigura, 2, "ESCUADRA");
    // Same size, shape and 300 total but legs 30 and 270: 5300L already stands for other legs, so
    // this row gets 5300L1.
    typeDim(1, "30");
    typeDim(2, "270");
    EXPECT_EQ(cell(BarCol::MarcaL, 2), "5300L1");
    type(BarCol::Cantidad, 2, "4");
    type(BarCol::Marca, 3, "4350L");
    form->resize(1500, 760);
    form->barView()->setActiveCell(BarCol::Marca, 3);
    form->entry().showRow(3);
    testing_support::saveShot(form.get(), "editor-bars");
}

TEST_F(BarRowsTest, TheTriangleDerivesItsAnglesFromItsSides) {
    type(BarCol::Diametro, 1, "5");
    type(BarCol::Figura, 1, "408");
    typeDim(3, "30");
    typeDim(5, "40");
    typeDim(7, "50");
    // A 3-4-5 triangle has inner angles of about 37, 53 and 90 degrees; each bend shown is 180
    // minus one of them: 143, 127 and 90.
    EXPECT_EQ(dim(6), "143");
    EXPECT_EQ(dim(4), "90");
    EXPECT_EQ(dim(2), "127");
}

TEST_F(BarRowsTest, ABrokenRuleAsksAndYesFlagsWhileNoPutsTheLimitBack) {
    // Replaces the stock rules for straight size 5 bars with a single one: a length A over 1200
    // asks with message T1.
    db->execute("Delete From Validaciones Where Diametro = '5' And Figura = '000'");
    db->execute("Insert Into Mensajes (Codigo, Mensaje) Values ('T1', 'Barra{Barra}limite{Valor Validacion}digitado{Valor Digitado}')");
    db->execute("Insert Into Validaciones (Diametro, Figura, Letra, Simbolo, Valor, Tipo, Mensaje) "
                "Values ('5', '000', 'A', '>', 1200, 3, 'T1')");
    // "Si" keeps 1250 and flags transport; the length questions before and
    // after the rule are answered Yes too.
    type(BarCol::Diametro, 1, "5");
    type(BarCol::NFigura, 1, "RECTA");
    // The pick answers the rule's choice box; the two yes/no answers go to the length and
    // transport boxes around it.
    prompter.answer(ui::Answer::Yes).pick(0).answer(ui::Answer::Yes);
    typeDim(1, "1250");
    // Only the rule asks through a choice box, so the yes/no questions are left out of this count.
    const auto rulePrompts = [&] {
        QList<testing_support::Prompt> out;
        for (const auto& p : prompter.prompts())
            if (p.kind == "choice") out << p;
        return out;
    };
    ASSERT_EQ(rulePrompts().size(), 1);
    EXPECT_EQ(rulePrompts()[0].title, "Validaciones");
    // Each brace is replaced by its value with a space on each side, so Barra{Barra} with size 5
    // becomes "Barra 5 ".
    EXPECT_EQ(rulePrompts()[0].text, "Barra 5 limite 1200 digitado 1250 ");
    EXPECT_EQ(rulePrompts()[0].options, QStringList({"Si", "No"}));
    EXPECT_EQ(cell(BarCol::Transporte, 1), "3");
    EXPECT_EQ(cell(BarCol::Longitud, 1), "1250");
    type(BarCol::Cantidad, 1, "1");

    // "No" puts the rule's value back.
    type(BarCol::Diametro, 2, "5");
    type(BarCol::NFigura, 2, "RECTA");
    // Option 1 is "No": the typed 1250 goes back to the rule's 1200 in slot 1 and in the length.
    prompter.answer(ui::Answer::Yes).pick(1);
    typeDim(1, "1250");
    EXPECT_EQ(rulePrompts().size(), 2);
    EXPECT_EQ(cell(BarCol::slotValor(1), 2), "1200");
    EXPECT_EQ(cell(BarCol::Longitud, 2), "1200");
    EXPECT_FALSE(prompter.pending());
}

TEST_F(BarRowsTest, TheShapePagesOpenForARowWithoutAShape) {
    type(BarCol::Diametro, 1, "4");
    emit form->barView()->cellClicked(BarCol::NFigura, 1);
    EXPECT_FALSE(form->shapePages()->isHidden());
    type(BarCol::NFigura, 1, "ESCUADRA");
    emit form->barView()->cellClicked(BarCol::NFigura, 1);
    EXPECT_TRUE(form->shapePages()->isHidden());
}

TEST_F(BarRowsTest, ARepeatedBarIsAddedToTheRowThatHasItWhenTheUserAgrees) {
    // Both rows get size 5 ESCUADRA with legs 25 and 275; only row 1 has its pieces (2) yet.
    for (int row : {1, 2}) {
        type(BarCol::Diametro, row, "5");
        type(BarCol::NFigura, row, "ESCUADRA");
        typeDim(1, "25");
        typeDim(2, "275");
        if (row == 1) type(BarCol::Cantidad, row, "2");
    }
    form->bars().setText(BarCol::Marca, 2, "V2"); // the user's own item mark
    prompter.answer(ui::Answer::Yes);
    // Entering row 2's pieces finds the repeated bar; Yes adds its 3 to row 1's 2, giving 5, and
    // empties row 2.
    type(BarCol::Cantidad, 2, "3");
    ASSERT_EQ(prompter.texts().size(), 1);
    EXPECT_TRUE(prompter.texts()[0].startsWith("Esta Marca ya existe en la fila numero 1"));
    EXPECT_EQ(cell(BarCol::Cantidad, 1), "5");
    EXPECT_EQ(cell(BarCol::Diametro, 2), "");
}

TEST_F(BarRowsTest, FlaggedRowsShowTheirColours) {
    // With the stock rules gone, 1250 cm raises only yes/no questions, and both are answered Yes.
    db->execute("Delete From Validaciones Where Diametro = '5' And Figura = '000'");
    type(BarCol::Diametro, 1, "5");
    type(BarCol::NFigura, 1, "RECTA");
    prompter.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    typeDim(1, "1250");
    // A straight bar kept over 12 m is a transport and a fabrication problem:
    // the fabrication colour wins.
    EXPECT_EQ(cell(BarCol::Transporte), "3");
    EXPECT_EQ(cell(BarCol::Fabricacion), "2");
    EXPECT_EQ(form->bars().background(BarCol::Marca, 1), kFabricationColour);
    // With Fabricacion cleared and the row repainted, the transport colour shows; Transporte "33"
    // paints the concern colour instead, and an untouched row keeps the default.
    form->bars().clearCell(BarCol::Fabricacion, 1);
    paintRow(form->bars(), 1, kWhite);
    EXPECT_EQ(form->bars().background(BarCol::PesoT, 1), kTransportColour);
    form->bars().setText(BarCol::Transporte, 1, "33");
    paintRow(form->bars(), 1, kWhite);
    EXPECT_EQ(form->bars().background(BarCol::Marca, 1), kConcernColour);
    EXPECT_EQ(form->bars().background(BarCol::Marca, 2), ui::kDefaultColour);
}

TEST_F(BarRowsTest, TypingTheLastDimensionWithTheKeyboardHandsTheFocusBackForThePieces) {
    // The shown, active window lets real key events reach the grids.
    form->resize(1400, 800);
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    type(BarCol::Diametro, 1, "5");
    type(BarCol::NFigura, 1, "ESCUADRA");
    QApplication::processEvents();
    ASSERT_TRUE(form->medidasView()->hasFocus());
    form->medidasView()->setActiveCell(DimCol::Dim, 2);
    const auto typeKeys = [](const QString& keys) {
        for (QChar c : keys) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The cell editor commits from the event loop, and the focus moves after.
        for (int i = 0; i < 4; ++i) QApplication::processEvents();
    };
    typeKeys("275");
    EXPECT_EQ(cell(BarCol::Longitud), "300");
    EXPECT_TRUE(form->barView()->hasFocus());
    // After the last dimension, the grid waits on Cantidad; Enter there moves on to the next row's
    // mark.
    EXPECT_EQ(form->bars().activeCol(), BarCol::Cantidad);
    typeKeys("4");
    EXPECT_EQ(cell(BarCol::Cantidad), "4");
    EXPECT_EQ(form->bars().activeRow(), 2);
    EXPECT_EQ(form->bars().activeCol(), BarCol::Marca);
}
