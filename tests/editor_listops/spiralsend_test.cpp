#include "fixture.h"

#include "aids/hookchoice.h"
#include "editor/listops/spiralsend.h"

using namespace editor;

namespace {

// The calculator's worked example: a 40 cm spiral, 600 cm at a pitch of 10,
// laps of 30 and 10 piles: 64 full pieces and one of 181 cm, bar 3.
aids::SpiralOrder example() {
    aids::SpiralInputs in;
    in.diameter = "40";
    in.pitch = {"10", "", ""};
    in.length = {"600", "", ""};
    in.lap = "30";
    in.piles = "10";
    return *aids::spiralOrder("3", in, aids::computeSpiral(in));
}

class SpiralSendTest : public ListOpsTest {
protected:
    void typeBar(int row, const QString& mark) {
        entry->bars().userEdit(BarCol::Marca, row, mark);
        entry->bars().userEdit(BarCol::Cantidad, row, "1");
    }
};

} // namespace

TEST_F(SpiralSendTest, TheTwoRowsAreTypedIntoAFreshGridAndSaved) {
    const aids::SpiralOrder order = example();
    ASSERT_EQ(order.rows.size(), 2u);
    EXPECT_EQ(enviarEspirales(*db, *entry, order), 2);
    EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.texts().join("|").toStdString();
    const struct {
        int row;
        QString mark, length, pieces;
    } expected[] = {{1, "31199ES", "1199", "64"}, {2, "3181ES", "181", "1"}};
    for (const auto& e : expected) {
        EXPECT_EQ(cell(BarCol::Marca, e.row), e.mark);
        EXPECT_EQ(cell(BarCol::Figura, e.row), "805");
        EXPECT_EQ(cell(BarCol::Longitud, e.row), e.length);
        EXPECT_EQ(cell(BarCol::Cantidad, e.row), e.pieces);
        EXPECT_EQ(cell(BarCol::slotValor(1), e.row), e.length);
        EXPECT_EQ(cell(BarCol::slotValor(2), e.row), "40");
        EXPECT_EQ(cell(BarCol::slotTipo(2), e.row), "D");
        // Composed and registered as for a typed row: the spiral's first
        // dimension is never its shape's default, so it carries a counter.
        EXPECT_EQ(cell(BarCol::MarcaL, e.row), e.mark + "1");
    }
    ASSERT_TRUE(entry->save());
    EXPECT_EQ(rows("Elemento = 'VIGA' And Figura = '805' And L2 = 40"), 2);
    EXPECT_EQ(db->scalar("Select Total From ListaD Where Fila = 1").toInt(), 64);

    // A spiral of another diameter gets its own mark.
    entry->reset();
    aids::SpiralOrder other = order;
    for (auto& r : other.rows) r.diameter = 60;
    EXPECT_EQ(enviarEspirales(*db, *entry, other), 2);
    EXPECT_EQ(cell(BarCol::MarcaL, 1), "31199ES2");
}

TEST_F(SpiralSendTest, RowsHoldingBarsAreLeftAsTheyAre) {
    typeBar(1, "4350L");
    typeBar(2, "5300L");
    typeBar(3, "6600R");
    // Row 2 emptied by the user (its formulas set again as the grid keeps
    // them): the first row goes there, the second after row 3.
    entry->bars().clearRow(2, 1, BarCol::Count);
    entry->setQuantity("1");
    EXPECT_EQ(enviarEspirales(*db, *entry, example()), 2);
    EXPECT_EQ(cell(BarCol::Marca, 1), "4350L");
    EXPECT_EQ(cell(BarCol::Marca, 2), "31199ES");
    EXPECT_EQ(cell(BarCol::Marca, 3), "6600R");
    EXPECT_EQ(cell(BarCol::Cantidad, 3), "1");
    EXPECT_EQ(cell(BarCol::Marca, 4), "3181ES");
}

TEST_F(SpiralSendTest, APlainCircleMarkAsksTheHookChoiceAsWhenTyped) {
    // A catalogue whose spiral letters stand for the plain circle.
    db->execute("Update Marca Set Figura = '802' Where Forma = 'ES'");
    prompter.pick(2).pick(2); // "Sin Ganchos" for both rows
    EXPECT_EQ(enviarEspirales(*db, *entry, example()), 2);
    int choices = 0;
    for (const auto& p : prompter.prompts()) {
        if (p.kind != "choice") continue;
        ++choices;
        EXPECT_EQ(p.title, aids::circleChoice().dialog);
        EXPECT_EQ(p.options, aids::circleChoice().options);
    }
    EXPECT_EQ(choices, 2);
    EXPECT_EQ(cell(BarCol::Figura, 1), "802");
    EXPECT_EQ(cell(BarCol::Figura, 2), "802");
}

TEST_F(SpiralSendTest, AnIncompleteHeaderStopsTheSendingWithTheGridsMessage) {
    entry->setKey({"900", "", "Unico", "Losa 1", "VIGA", "1", "1"});
    EXPECT_EQ(enviarEspirales(*db, *entry, example()), 0);
    EXPECT_EQ(prompter.texts(), QStringList{"Falta Seleccionar la Obra"});
    EXPECT_EQ(cell(BarCol::Figura, 1), "");
    EXPECT_EQ(cell(BarCol::Marca, 2), "");
}

TEST_F(SpiralSendTest, TheSameSpiralSentAgainOffersToAddItsPiecesAsWhenTyped) {
    enviarEspirales(*db, *entry, example());
    prompter.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    EXPECT_EQ(enviarEspirales(*db, *entry, example()), 2);
    EXPECT_EQ(
        prompter.texts(),
        (QStringList{
            "Esta Marca ya existe en la fila numero 1 desea que el sistema la sume la Cantidad",
            "Esta Marca ya existe en la fila numero 2 desea que el sistema la sume la Cantidad"}));
    EXPECT_EQ(cell(BarCol::Cantidad, 1), "128");
    EXPECT_EQ(cell(BarCol::Cantidad, 2), "2");
    EXPECT_EQ(cell(BarCol::Marca, 3), "");
    EXPECT_EQ(cell(BarCol::Marca, 4), "");
}
