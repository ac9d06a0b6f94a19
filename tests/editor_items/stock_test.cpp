#include "fixture.h"

#include "editor/items/stock.h"

using namespace editor;

namespace editor_items {
namespace {

TEST_F(GridTest, LookupsFillTheRowFromItems) {
    auto byName = stockByName(*db, QStringLiteral("alambre DE PRUEBA"));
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
    EXPECT_EQ(offered.front().codigo, "T-M1");
}

TEST(StockRows, ARepeatedCodeJoinsTheLastEarlierRow) {
    std::vector<StockLine> grid(6);
    grid[1] = {"7000025", "Puntilla", "KG", "30", "1", "30", ""};
    grid[4] = {"7000025", "Puntilla", "KG", "20", "1", "20", ""};
    auto m = stockMerge(grid, 5);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->intoRow, 2);
    EXPECT_EQ(m->cantidad, "50");
    EXPECT_EQ(m->message, "Esta Producto de Stock ya existe en la fila numero 2 sera sumada a la Cantidad");

    grid[3] = {"7000025", "Puntilla", "KG", "25", "1", "25", ""};
    EXPECT_EQ(stockMerge(grid, 2)->intoRow, 5) << "the last match wins, also below the row";
    EXPECT_FALSE(stockMerge(grid, 1)) << "an empty code matches nothing";
    grid[1].codigo = QStringLiteral("6010000");
    EXPECT_FALSE(stockMerge(grid, 2));
}

TEST(MeshRows, EqualCodesMergeOnlyWithEqualSizes) {
    std::vector<MeshLine> grid(5);
    grid[0] = {"M-100", "M-100    Malla", "6", "2.35", "14.1", "UN", "2", "45", "90", "A485"};
    grid[1] = {"M-100", "M-100    Malla", "3", "2.35", "7.05", "UN", "1", "22", "22", "A485"};
    grid[2] = {"M-100", "M-100    Malla", "6", "2.35", "14.1", "UN", "4", "45", "180", "A485"};
    EXPECT_FALSE(meshMerge(grid, 2));
    grid[1].longitud = QStringLiteral("5");
    auto m = meshMerge(grid, 3);
    EXPECT_FALSE(m) << "the last earlier row with the code is the only candidate";
    grid[1] = MeshLine{};
    m = meshMerge(grid, 3);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->intoRow, 1);
    EXPECT_EQ(m->cantidad, "6");
    EXPECT_EQ(m->message, "Esta Malla ya existe en la fila numero 1 sera sumada a la Cantidad");
}

TEST(MeshRows, SheetSizeLimits) {
    EXPECT_EQ(limitMeshLength(QStringLiteral("6.5")).value, "6");
    EXPECT_EQ(limitMeshLength(QStringLiteral("6.5")).message, "La longitud de la malla no puede ser mayor a 6 metros");
    EXPECT_EQ(limitMeshLength(QStringLiteral("6")).message, "");
    EXPECT_EQ(limitMeshWidth(QStringLiteral("2.4")).value, "2.35");
    EXPECT_EQ(limitMeshWidth(QStringLiteral("2.4")).message, "El Ancho de la malla no puede ser mayor a 2.35 metros");
    EXPECT_EQ(limitMeshWidth(QStringLiteral("2.35")).value, "2.35");
}

TEST(GridRows, HeaderPreviousRowAndGrowth) {
    ElementKey k{"C01", "O1", "Unico", "Torre A", "Productos Stock", "PS001", "001"};
    EXPECT_EQ(gridHeaderProblem(k, QStringLiteral("1")), "");
    EXPECT_EQ(gridHeaderProblem(k, QString()), "Falta Digitar la Cantidad de Elementos");
    k.plano.clear();
    EXPECT_EQ(gridHeaderProblem(k, QStringLiteral("1")),
              QStringLiteral("Falta digitar identificción del Plano. \r\r\nDe no necesitarla digite '1'"));
    k.frente.clear();
    EXPECT_EQ(gridHeaderProblem(k, QString()), "Identifique el frente de trabajo");

    std::vector<StockLine> grid(3);
    grid[0] = {"6010000", "Alambre", "KG", "5", "1", "", "W60"};
    EXPECT_EQ(previousRowProblem(grid, 1), "");
    EXPECT_EQ(previousRowProblem(grid, 2), "No se he terminado de llenar la linea anterior");
    grid[0].pesoT = QStringLiteral("5");
    EXPECT_EQ(previousRowProblem(grid, 2), "");
    EXPECT_TRUE(growsGrid(grid[0], 3, 3));
    EXPECT_FALSE(growsGrid(grid[0], 2, 3));
    EXPECT_FALSE(growsGrid(StockLine{"6010000", "", "", "", "", "", ""}, 3, 3));
}

} // namespace
} // namespace editor_items
