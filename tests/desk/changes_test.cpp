// What changed between two revisions, found by element and mark.

#include "desk/changes.h"
#include "desk/orders.h"

#include <gtest/gtest.h>

namespace desk_test {
namespace {

using Kind = desk::BarChange::Kind;

// The rows weigh 1 kg/m with the length in centimetres, so a 600 cm bar times 4 pieces gives 24
// kg.
exchange::ListRow bar(const QString& marca, const QString& size, double length, double pieces,
                      int fila = 1, const QString& elemento = QStringLiteral("Viga")) {
    exchange::ListRow r;
    r.tipo = QStringLiteral("FI");
    r.elemento = elemento;
    r.numero = QStringLiteral("1");
    r.plano = QStringLiteral("1");
    r.marca = marca;
    r.fila = fila;
    r.diametro = size;
    r.figura = QStringLiteral("000");
    r.longitud = length;
    r.cantidadE = 1;
    r.cantidad = pieces;
    r.total = pieces;
    r.dims = {{QStringLiteral("A"), QStringLiteral("L"), length}};
    r.pesoT = length / 100 * pieces; // 1 kg/m
    return r;
}

TEST(Changes, BarsAreMatchedByElementAndMark) {
    const std::vector<exchange::ListRow> before = {
        bar("1", "4", 600, 4),
        bar("2", "5", 300, 2),
        bar("3", "4", 200, 1),
        bar("3", "4", 250, 1),   // a mark used twice: matched by turn
        bar("", "6", 100, 1, 7), // no mark: matched by grid row
        bar("1", "4", 600, 4, 1, "Columna"),
    };
    std::vector<exchange::ListRow> after = before;
    // 4 to 6 pieces of a 600 cm bar raises the weight from 24 to 36 kg.
    after[0].cantidad = after[0].total = 6; // pieces
    after[0].pesoT = 36;
    // Bar 2 is 300 cm times 2 pieces, so 6 kg moves from size 5 to size 6.
    after[1].diametro = "6"; // size: 6 kg move from #5 to #6
    // 250 cm becomes 260 cm, and the weight goes from 2.5 to 2.6 kg.
    after[3].longitud = 260; // dimensions
    after[3].dims[0].value = 260;
    after[3].pesoT = 2.6;
    // Index 4 is the unmarked size 6 bar in grid row 7.
    after.erase(after.begin() + 4);            // the unmarked bar goes
    after.push_back(bar("9", "4", 100, 3, 9)); // and one comes
    const desk::Changes c = desk::compare(before, after);

    EXPECT_EQ(c.count(Kind::Added), 1);
    EXPECT_EQ(c.count(Kind::Removed), 1);
    ASSERT_EQ(c.count(Kind::Changed), 3);
    QStringList changed;
    for (const desk::BarChange& b : c.bars)
        if (b.kind == Kind::Changed) changed << b.elemento + ":" + b.marca + ":" + b.what.join("+");
    // Changed bars follow the order of the earlier rows, and what names each property that
    // differs.
    EXPECT_EQ(changed, QStringList({"Viga:1:piezas", "Viga:2:diámetro", "Viga:3:medidas"}));

    // Per size: #4 gains 12 (pieces) + 0.1 (a longer bar) + 3 (the new bar);
    // #5 loses 6 to #6; #6 loses the unmarked bar's 1.
    std::map<QString, std::pair<double, double>> weight;
    // Weight changes are keyed by size code.
    for (const desk::WeightChange& w : c.weights) weight[w.code] = {w.added, w.removed};
    EXPECT_NEAR(weight["4"].first, 15.1, 1e-9);
    EXPECT_NEAR(weight["4"].second, 0, 1e-9);
    EXPECT_NEAR(weight["5"].second, 6, 1e-9);
    EXPECT_NEAR(weight["6"].first, 6, 1e-9);
    EXPECT_NEAR(weight["6"].second, 1, 1e-9);
}

TEST(Changes, AFirstRevisionIsAllAddedAndAnUnchangedOneIsEmpty) {
    const std::vector<exchange::ListRow> rows = {bar("1", "4", 600, 4), bar("2", "5", 300, 2)};
    // With no earlier revision, every row counts as added.
    EXPECT_EQ(desk::compare({}, rows).count(Kind::Added), 2);
    const desk::Changes same = desk::compare(rows, rows);
    EXPECT_TRUE(same.bars.empty());
    EXPECT_TRUE(same.weights.empty());
}

TEST(Orders, KeysAndStatesAreReadAsTyped) {
    // The key is split at the first two slashes, so the list keeps any slash of its own.
    const auto key = desk::orderKeyNamed("C001/12/Losa 2/3");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->cliente, "C001");
    EXPECT_EQ(key->obra, "12");
    EXPECT_EQ(key->lista, "Losa 2/3");
    // A missing or empty client, project or list is refused.
    for (const char* bad : {"", "C001", "C001/12", "C001/12/", "/12/L", "C001//L"})
        EXPECT_FALSE(desk::orderKeyNamed(QString::fromUtf8(bad))) << bad;
    // Both the display text and the upper-case enum spelling are accepted; an unknown name gives
    // an empty result.
    EXPECT_EQ(desk::stateNamed("en producción"), desk::State::EnProduccion);
    EXPECT_EQ(desk::stateNamed("EN_PRODUCCION"), desk::State::EnProduccion);
    EXPECT_EQ(desk::stateNamed("Revisado"), desk::State::Revisado);
    EXPECT_FALSE(desk::stateNamed("enviado"));
}

} // namespace
} // namespace desk_test
