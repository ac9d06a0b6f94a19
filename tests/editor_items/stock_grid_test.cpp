/*
 * Tests the stock grid through typed cells, row selection and direct sheet writes. It covers which
 * catalogue items the grid offers and in what order, what a code or name pick fills and where the
 * cursor goes, when an edit is refused, when the sheet grows, and how deleting rows keeps the
 * weight total and the per-row formulas.
 */
#include "fixture.h"

#include "editor/storage/persistence.h"
#include "ui/SheetView.h"

#include <QItemSelectionModel>

using namespace editor;

namespace editor_items {
namespace {

TEST_F(GridTest, StockChoicesHoldOfferedItemsInOrderAndANamePickFillsTheRow) {
    const QStringList codes = stock->sheet().listItems(StockCol::Codigo);
    EXPECT_FALSE(codes.contains("T-OCULTO")) << "items not offered stay out";
    ASSERT_GE(codes.indexOf("T-VARIL"), 0);
    // T-VARIL has Orden 9003 and T-CLAVO 9001.
    EXPECT_LT(codes.indexOf("T-VARIL"), codes.indexOf("T-CLAVO")) << "higher Orden first";
    EXPECT_FALSE(codes.contains("T-M1")) << "meshes are not stock products";
    EXPECT_EQ(stock->sheet().listItems(StockCol::Nombre).indexOf("Varilla de prueba"),
              codes.indexOf("T-VARIL"));

    type(*stock, StockCol::Nombre, 1, "Varilla de prueba");
    const StockLine l = stock->line(1);
    EXPECT_EQ(l.codigo, "T-VARIL");
    EXPECT_EQ(l.unidad, "UN");
    EXPECT_EQ(l.pesoU, "7.5");
    EXPECT_EQ(l.calidad, "W60");
    // A name pick fills the row but stops at Unidad, unlike a typed known code, which goes on to
    // the quantity.
    EXPECT_EQ(stock->sheet().activeCol(), StockCol::Unidad);
    EXPECT_EQ(stock->sheet().activeRow(), 1);

    type(*stock, StockCol::Cantidad, 1, "4");
    // 4 × 7.5 = 30.
    EXPECT_EQ(stock->line(1).pesoT, "30");
    EXPECT_EQ(stock->elementWeight(), "30");
    EXPECT_TRUE(prompter.prompts().isEmpty());
    // A known code leads to its quantity; an unknown one stays for the fix.
    type(*stock, StockCol::Codigo, 2, "T-ALAMB");
    EXPECT_EQ(stock->sheet().activeCol(), StockCol::Cantidad);
    EXPECT_EQ(stock->sheet().activeRow(), 2);
    type(*stock, StockCol::Cantidad, 2, "5");
    ASSERT_EQ(stock->sheet().activeRow(), 3);
    type(*stock, StockCol::Codigo, 3, "NO-EXISTE");
    EXPECT_EQ(stock->sheet().activeCol(), StockCol::Codigo);
    EXPECT_TRUE(prompter.prompts().isEmpty());
}

TEST_F(GridTest, StockEditIsRefusedWithoutHeaderOrFinishedRowAbove) {
    // Each refusal shows one prompt and leaves the typed code out of the row.
    header.key.frente.clear();
    type(*stock, StockCol::Codigo, 1, "T-VARIL");
    EXPECT_EQ(prompter.texts(), QStringList{"Identifique el frente de trabajo"});
    EXPECT_EQ(prompter.prompts()[0].icon, ui::Icon::Warning);
    EXPECT_EQ(stock->line(1).codigo, "");

    header.key.frente = "Unico";
    header.key.plano.clear();
    prompter.clear();
    type(*stock, StockCol::Codigo, 1, "T-VARIL");
    EXPECT_EQ(
        prompter.texts(),
        QStringList{"Falta digitar identificción del Plano. \r\r\nDe no necesitarla digite '1'"});

    header.key.plano = "001";
    prompter.clear();
    type(*stock, StockCol::Codigo, 1, "T-VARIL");
    // Row 1 has a code but no quantity, so its total weight is empty and typing into row 2 is
    // refused.
    type(*stock, StockCol::Codigo, 2, "T-ALAMB");
    EXPECT_EQ(prompter.texts(), QStringList{"No se he terminado de llenar la linea anterior"});
    EXPECT_EQ(prompter.prompts()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(stock->line(2).codigo, "");
}

TEST_F(GridTest, FillingTheLastStockRowAddsOne) {
    ASSERT_EQ(stock->sheet().rowCount(), StockGrid::kRows);
    // Capping the sheet at two rows makes row 2 the last, so completing it must add a third.
    stock->sheet().setMaxRows(2);
    stockRow(1, "T-VARIL", "2");
    EXPECT_EQ(stock->sheet().rowCount(), 2);
    stockRow(2, "T-ALAMB", "1");
    EXPECT_EQ(stock->sheet().rowCount(), 3);
    EXPECT_EQ(stock->line(3).codigo, "");
    stockRow(3, "NO-EXISTE", "1");
    EXPECT_EQ(stock->sheet().rowCount(), 3)
        << "an unknown code fills nothing and the row stays the last";
}

TEST_F(GridTest, TheElementWeightCountsRowsPastAThousand) {
    struct Case {
        ItemGrid* grid;
        int quantity, unitWeight;
    } cases[] = {
        {stock.get(), StockCol::Cantidad, StockCol::PesoU},
        {mallas.get(), MeshCol::Cantidad, MeshCol::PesoU},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid->gridName().toStdString());
        ui::Sheet& s = c.grid->sheet();
        // The sheet is enlarged and written with setText rather than typed. Four rows of 2 × 7.5 =
        // 15 make 60, and deleting row 1 leaves 45.
        s.setMaxRows(1201);
        c.grid->repairRows();
        for (int r : {1, 1000, 1001, 1200}) {
            s.setText(c.quantity, r, "2");
            s.setText(c.unitWeight, r, "7.5");
        }
        EXPECT_EQ(c.grid->elementWeight(), "60");
        c.grid->deleteRows(1, 1);
        EXPECT_EQ(c.grid->elementWeight(), "45");
    }
}

TEST_F(GridTest, BorrarFilaDeletesTheSelectedRowsAndKeepsTheTotal) {
    stockRow(1, "T-VARIL", "1");
    stockRow(2, "T-ALAMB", "10");
    stockRow(3, "T-CLAVO", "25");
    prompter.clear();
    QString shown;
    QObject::connect(stock.get(), &ItemGrid::elementWeightChanged,
                     [&](const QString& w) { shown = w; });
    const int rowsBefore = stock->sheet().rowCount();

    ui::SheetView* view = stock->view();
    // Model indexes start at zero, so rows 0 and 1 are sheet rows 1 and 2, holding T-VARIL and
    // T-ALAMB.
    const QModelIndex from = view->model()->index(0, 0), to = view->model()->index(1, 0);
    view->selectionModel()->select(QItemSelection(from, to),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    stock->borrarFila(1);

    EXPECT_EQ(stock->sheet().rowCount(), rowsBefore) << "the grid keeps its size";
    EXPECT_EQ(stock->line(1).codigo, "T-CLAVO");
    EXPECT_EQ(stock->line(2).codigo, "");
    EXPECT_EQ(stock->sheet().formula(StockGrid::kTotalCol, 1), kStockWeightSum);
    // Only T-CLAVO's 25 remains, and the grid signalled the new weight.
    EXPECT_EQ(shown, "25");

    // The list repeats row 1 and names row 40. The grid still keeps its size and a PesoT formula
    // in every row.
    stock->deleteRows(QList<int>{1, 1, 40});
    EXPECT_EQ(stock->elementWeight(), "0");
    ASSERT_EQ(stock->sheet().rowCount(), rowsBefore);
    for (int r = 1; r <= rowsBefore; ++r)
        EXPECT_EQ(stock->sheet().formula(StockCol::PesoT, r), "If(D#*E#=0,\"\",D#*E#)")
            << "row " << r;
}

} // namespace
} // namespace editor_items
