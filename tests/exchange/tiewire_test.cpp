// The tie-wire offer: the suggestion, the answers, and the stock row.
#include "fixture.h"

#include "exchange/tiewire.h"

using namespace exchange_test;
using namespace exchange;

// barKg is the weight rounded to whole kilos (499.9 gives 500), but suggested uses the unrounded
// weight at 25 kg per tonne, halves up: 499.9 gives 12.4975, so 12. Proposed is the nearest
// multiple of 25 of that figure, halves up: 57.5 is 2.3 rolls, so 50; 12.5 is half a roll, so 25.
TEST(TieWire, SuggestsTwentyFiveKilosPerTonneInWholeRolls) {
    struct Case {
        double weight;
        long long barKg, suggested, proposed;
    };
    const Case cases[] = {
        {2300, 2300, 58, 50},    // 57.5 is a half and goes up
        {2100, 2100, 53, 50},    // 52.5
        {400, 400, 10, 0},       // below 500 kg nothing is proposed
        {499.9, 500, 12, 0},     // 12.4975
        {500, 500, 13, 25},      // 12.5
        {1500.02, 1500, 38, 50}, // 37.5005
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        const TieWireOffer o = tieWireOffer(c.weight);
        EXPECT_EQ(o.barKg, c.barKg);
        EXPECT_EQ(o.suggested, c.suggested);
        EXPECT_EQ(o.proposed, c.proposed);
    }
    // The prompt quotes barKg and suggested, each line ending in "\n\r".
    EXPECT_EQ(tieWirePrompt(tieWireOffer(2300)),
              "El peso de la lista es 2300 Kilos que equivale a 58 kilos de alambre recocido en "
              "rollo.\n\r"
              "Digite o acepte la cantidad deseada en múltiplos de 25 kilogramos.\n\r"
              "Si no requiere solicitar pulse cancelar.");
}

// Only an empty answer cancels; blanks alone are refused, while blanks around a number are
// ignored. A decimal form of a whole multiple of 25 is accepted; negatives, fractions, units,
// words and out-of-range numbers count as not multiples.
TEST(TieWire, AnswersMustBeWholeMultiplesOf25) {
    struct Case {
        const char* text;
        TieWireAnswer answer;
        int kilos;
    };
    const Case cases[] = {
        {"", TieWireAnswer::Cancelled, 0},        {"0", TieWireAnswer::Zero, 0},
        {"0.0", TieWireAnswer::Zero, 0},          {"60", TieWireAnswer::NotMultiple, 0},
        {"75", TieWireAnswer::Accepted, 75},      {" 50 ", TieWireAnswer::Accepted, 50},
        {"25.0", TieWireAnswer::Accepted, 25},    {"12.5", TieWireAnswer::NotMultiple, 0},
        {"-25", TieWireAnswer::NotMultiple, 0},   {"cincuenta", TieWireAnswer::NotMultiple, 0},
        {"50kg", TieWireAnswer::NotMultiple, 0},  {"  ", TieWireAnswer::NotMultiple, 0},
        {"1e300", TieWireAnswer::NotMultiple, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Preset to 0, so the expected 0 for refused answers holds whether the reader writes 0 or
        // leaves kilos alone.
        int kilos = 0;
        EXPECT_EQ(readTieWireAnswer(c.text, &kilos), c.answer);
        EXPECT_EQ(kilos, c.kilos);
    }
}

// A stock row (mark 02, row 4, 25 kg) exists before 75 kg of tie wire is added. The new row
// carries that stock element's Tipo, Elemento, Numero and Plano, takes the next row number, and
// every stock row's PesoE becomes 25 + 75 = 100.
TEST_F(Exchange, TieWireJoinsTheStockProductsWithTheirNewWeight) {
    bar("Viga", 1, "4", "350", "4350", 2000);
    bar("Viga", 2, "4", "350", "4350", 300);
    EXPECT_EQ(barWeight(*db_, list()), 2300.0);
    EXPECT_FALSE(hasTieWire(*db_, list()));
    insert("ListaD", {{"Tipo", "PS"},
                      {"Cliente", "C01"},
                      {"Obra", "O1"},
                      {"Frente", "Unico"},
                      {"Lista", "Losa 2"},
                      {"Elemento", "Productos Stock"},
                      {"Numero", "PS001"},
                      {"Plano", "001"},
                      {"Marca", "02"},
                      {"Fila", 4},
                      {"PesoT", 25},
                      {"PesoE", 25}});
    addTieWire(*db_, list(), 75);
    EXPECT_TRUE(hasTieWire(*db_, list()));
    store::Cursor c = db_->query("SELECT * FROM ListaD WHERE Marca='01'");
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.text(u"Tipo"), "PS");
    EXPECT_EQ(c.text(u"Elemento"), "Productos Stock");
    EXPECT_EQ(c.text(u"Numero"), "PS001");
    EXPECT_EQ(c.text(u"Plano"), "001");
    EXPECT_EQ(c.number(u"Fila"), 5);
    EXPECT_EQ(c.text(u"MarcaL"), "ALB RCD CAL 17");
    EXPECT_EQ(c.number(u"CantidadE"), 1);
    for (const char* col : {"Cantidad", "Total", "PesoT"})
        EXPECT_EQ(c.number(QString(col)), 75) << col;
    EXPECT_EQ(c.number(u"PesoU"), 1);
    // Every stock row carries the element's new weight.
    EXPECT_EQ(count("SELECT count(*) FROM ListaD WHERE Tipo='PS' AND PesoE=100"), 2);
    // The bar weight is that of the bars only.
    EXPECT_EQ(barWeight(*db_, list()), 2300.0);
}

// A list with no bars has no bar weight at all rather than 0; the new row is the only stock row,
// so its element weight is its own 25 kg.
TEST_F(Exchange, FirstTieWireRowOfAListWithoutStockIsRowOne) {
    EXPECT_EQ(barWeight(*db_, list()), std::nullopt);
    addTieWire(*db_, list(), 25);
    EXPECT_EQ(count("SELECT Fila FROM ListaD WHERE Marca='01' AND PesoE=25"), 1);
}
