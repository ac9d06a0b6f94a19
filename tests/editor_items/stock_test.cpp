/*
 * Checks the catalogue lookups and the row rules on their own. It covers finding a stock item by
 * name or code and a mesh by its list entry, copying an item into a line, and listing offered
 * items. It also covers the header, previous-row and growth checks, which run without any grid.
 */
#include "fixture.h"

#include "editor/items/stock.h"

using namespace editor;

namespace editor_items {
namespace {

TEST_F(GridTest, LookupsFillTheRowFromItems) {
    // The name matches even though its letter case differs from the catalogue's.
    auto byName = stockByName(*db, QStringLiteral("alambre DE PRUEBA recocido CALIBRE 18"));
    ASSERT_TRUE(byName);
    StockLine s;
    fillStock(s, *byName);
    EXPECT_EQ(s.codigo, "T-ALAMB");
    EXPECT_EQ(s.unidad, "KG");
    EXPECT_EQ(s.pesoU, "1");
    EXPECT_EQ(s.calidad, "W60");
    EXPECT_FALSE(stockByCode(*db, QStringLiteral("T-M1"))) << "a mesh is not a stock product";
    EXPECT_FALSE(stockByCode(*db, QStringLiteral("x' OR '1'='1")));

    auto mesh = meshByEntry(*db, QStringLiteral("T-M1    Malla de prueba"));
    ASSERT_TRUE(mesh);
    MeshLine m;
    // fillMesh returns the unit weight formula built from the catalogue weight 3; for a standard
    // mesh it also copies the catalogue sizes.
    EXPECT_EQ(fillMesh(m, *mesh, false), "E#*3");
    EXPECT_EQ(m.nombre, "T-M1    Malla de prueba");
    EXPECT_EQ(m.longitud, "6");
    EXPECT_EQ(m.ancho, "2.35");
    EXPECT_EQ(m.unidad, "UN");
    EXPECT_EQ(m.calidad, "A485");
    MeshLine cut{"", "", "3", "1.5", "", "", "", "", "", ""};
    fillMesh(cut, *mesh, true);
    EXPECT_EQ(cut.longitud, "3") << "a cut mesh keeps its own size";
    EXPECT_EQ(cut.ancho, "1.5");

    const auto offered = offeredItems(*db);
    ASSERT_EQ(offered.size(), 5u) << "the withdrawn product is not offered";
    // T-M1 leads because its Orden of 9005 is the highest; T-OCULTO is the one left out.
    EXPECT_EQ(offered.front().codigo, "T-M1");
}

TEST(GridRows, HeaderPreviousRowAndGrowth) {
    ElementKey k{"C01", "O1", "Unico", "Torre A", "Productos Stock", "PS001", "001"};
    EXPECT_EQ(gridHeaderProblem(k, QStringLiteral("1")), "");
    EXPECT_EQ(gridHeaderProblem(k, QString()), "Falta Digitar la Cantidad de Elementos");
    k.plano.clear();
    EXPECT_EQ(gridHeaderProblem(k, QStringLiteral("1")),
              QStringLiteral(
                  "Falta digitar identificción del Plano. \r\r\nDe no necesitarla digite '1'"));
    k.frente.clear();
    // With both the frente and the quantity missing, the frente is the one reported.
    EXPECT_EQ(gridHeaderProblem(k, QString()), "Identifique el frente de trabajo");

    std::vector<StockLine> grid(3);
    grid[0] = {"6010000", "Alambre", "KG", "5", "1", "", "W60"};
    EXPECT_EQ(previousRowProblem(grid, 1), "");
    EXPECT_EQ(previousRowProblem(grid, 2), "No se he terminado de llenar la linea anterior");
    grid[0].pesoT = QStringLiteral("5");
    EXPECT_EQ(previousRowProblem(grid, 2), "");
    // With row 1's line complete, row 3 of 3 grows the grid; a lower row, or a line holding only a
    // code, does not.
    EXPECT_TRUE(growsGrid(grid[0], 3, 3));
    EXPECT_FALSE(growsGrid(grid[0], 2, 3));
    EXPECT_FALSE(growsGrid(StockLine{"6010000", "", "", "", "", "", ""}, 3, 3));
}

} // namespace
} // namespace editor_items
