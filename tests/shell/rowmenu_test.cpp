// "Borrar Fila" on the three grids of the editor, against bare sheets.
#include "editor/bars/bargrid.h"
#include "editor/bars/rowmenu.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace editor;

namespace {

// A bar grid of 12 rows with four filled bars (row r has r pieces of a
// piece weighing 10 × r kg, so line weights 10, 40, 90 and 160 and 2 elements),
// marks "A1".."A4" in column 1.
void fillBars(ui::Sheet& bars) {
    setupBarSheet(bars, {QStringLiteral("4")}, {QStringLiteral("Recta")}, 12);
    for (int r = 1; r <= 4; ++r) {
        bars.setText(BarCol::Marca, r, QStringLiteral("A%1").arg(r));
        bars.setNumber(BarCol::Cantidad, r, r);
        bars.setNumber(BarCol::PesoU, r, 10 * r);
    }
    setQuantityFormulas(bars, QStringLiteral("2"));
}

QStringList marks(const ui::Sheet& sheet, int col) {
    QStringList m;
    for (int r = 1; r <= sheet.rowCount(); ++r)
        if (!sheet.isEmpty(col, r)) m << sheet.text(col, r);
    return m;
}

} // namespace

TEST(BorrarFilaLista, DeletedBarsLeaveTheWeightFormulaAndTheWeightDropsByTheirs) {
    struct Case {
        QList<int> rows;
        QStringList left;
        QString weight; // 2 × (10 + 40 + 90 + 160) = 600 before
    };
    const Case cases[] = {
        {{2, 3}, {"A1", "A4"}, "340"},          // the sum row itself goes
        {{1, 2}, {"A3", "A4"}, "500"},          // row 1 and the sum row
        {{1, 3}, {"A2", "A4"}, "400"},          // a selection with a gap keeps the row between
        {{4, 4, 9}, {"A1", "A2", "A3"}, "280"}, // repeats and empty rows
        {{}, {"A1", "A2", "A3", "A4"}, "600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.rows));
        ui::Sheet bars;
        fillBars(bars);
        ASSERT_EQ(weightSumText(bars), "600");
        const QString shown = borrarFilaLista(bars, c.rows, QStringLiteral("2"));
        EXPECT_EQ(marks(bars, BarCol::Marca), c.left);
        EXPECT_EQ(bars.formula(BarCol::Suma, 2), kWeightSumFormula);
        EXPECT_EQ(shown, c.weight);
        EXPECT_EQ(bars.rowCount(), 12);
        EXPECT_EQ(bars.text(BarCol::Suma, 1), "2");
        for (int r = 1; r <= bars.rowCount(); ++r)
            ASSERT_EQ(bars.formula(BarCol::Total, r), "2*F#") << r;
    }
}

TEST(BorrarFilaLista, TheNewQuantityMultipliesTheRowsLeftAndAnEmptyGridWeighsNothing) {
    ui::Sheet bars;
    fillBars(bars);
    // The quantity field changed to 3 meanwhile: rows left are counted with it.
    EXPECT_EQ(borrarFilaLista(bars, {1, 2, 3}, QStringLiteral("3")), "480");
    EXPECT_EQ(bars.text(BarCol::Total, 1), "12");
    EXPECT_EQ(borrarFilaLista(bars, {1}, QStringLiteral("3")), "0");
    EXPECT_EQ(bars.formula(BarCol::Suma, 2), kWeightSumFormula);
}

TEST(BorrarFilaLista, TheElementWeightIsRoundedToWholeKilograms) {
    ui::Sheet bars;
    fillBars(bars);
    bars.setNumber(BarCol::PesoU, 1, 10.26); // 2 × 10.26 = 20.52
    EXPECT_EQ(borrarFilaLista(bars, {4}, QStringLiteral("2")), "281");
}

TEST(BorrarFilaOtherGrids, MeshAndStockSumsAreRestoredInRowOneAndCountEveryRow) {
    struct Case {
        QString grid;
        int weightCol, sumCol;
        QString formula;
    };
    const Case cases[] = {
        {kGridMallas, MeshCol::PesoT, 11, kMeshWeightSum},
        {kGridAStock, StockCol::PesoT, 8, kStockWeightSum},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid.toStdString());
        ui::Sheet grid(c.sumCol, 1206);
        for (int r = 1; r <= 3; ++r) {
            grid.setText(1, r, QStringLiteral("P%1").arg(r));
            grid.setNumber(c.weightCol, r, 100.4 * r);
        }
        grid.setText(1, 1200, QStringLiteral("P1200")); // an element past a thousand rows
        grid.setNumber(c.weightCol, 1200, 1000);
        grid.setFormula(c.sumCol, 1, c.formula);
        ASSERT_NEAR(grid.number(c.sumCol, 1), 1602.4, 1e-9);
        // Row 1 holds the sum: deleting it must not lose it.
        const auto shown = borrarFila(c.grid, grid, {1}, QStringLiteral("7"));
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(*shown, "1502"); // 200.8 + 301.2 + 1000
        EXPECT_EQ(grid.formula(c.sumCol, 1), c.formula);
        EXPECT_EQ(marks(grid, 1), (QStringList{"P2", "P3", "P1200"}));
        EXPECT_EQ(grid.rowCount(), 1206);
        EXPECT_EQ(*borrarFila(c.grid, grid, {1, 2}, QString()), "1000");
        EXPECT_EQ(*borrarFila(c.grid, grid, {1197}, QString()), "0");
    }
}

TEST(BorrarFilaOtherGrids, NoGridNamedMeansNothingHappens) {
    for (const QString& name : {QString(), QStringLiteral("Medidas"), QStringLiteral("lista ")}) {
        ui::Sheet bars;
        fillBars(bars);
        EXPECT_FALSE(borrarFila(name, bars, {1, 2}, QStringLiteral("2")).has_value());
        EXPECT_EQ(marks(bars, BarCol::Marca).size(), 4);
    }
}

TEST(BorrarFilaRows, TheRightClickedRowGoesAloneUnlessItIsSelected) {
    EXPECT_EQ(rowsToDelete({2, 3}, 3), (QList<int>{2, 3}));
    EXPECT_EQ(rowsToDelete({2, 3}, 5), (QList<int>{5}));
    EXPECT_EQ(rowsToDelete({}, 4), (QList<int>{4}));
    EXPECT_EQ(rowsToDelete({2, 3}, 0), (QList<int>{2, 3}));
}
