/*
 * Tests the stock-product grid (stock) from GridTest. It covers which catalogue items are offered
 * and in what order, and filling a row from a code or a name. It also covers the minimum and
 * multiple sale rule, merging a repeated code into the last earlier row, and refusals while the
 * header or the previous row is unfinished. The remaining tests cover growth past the last row,
 * saving and loading, and row deletion. Each row's pesoT is pesoU × cantidad, for example T-VARIL
 * 7.5 × 4 = 30. stockRow, type and prompter come from the fixture, and tests clear prompter before
 * the step whose messages they check.
 */
#include "fixture.h"

#include "editor/storage/persistence.h"
#include "ui/SheetView.h"

#include <QItemSelectionModel>

using namespace editor;

namespace editor_grids {
namespace {

TEST_F(GridTest, StockChoicesHoldOfferedItemsInOrderAndANamePickFillsTheRow) {
    const QStringList codes = stock->sheet().listItems(StockCol::Codigo);
    EXPECT_FALSE(codes.contains("T-OCULTO")) << "items not offered stay out";
    ASSERT_GE(codes.indexOf("T-VARIL"), 0);
    EXPECT_LT(codes.indexOf("T-VARIL"), codes.indexOf("T-CLAVO")) << "higher Orden first";
    EXPECT_FALSE(codes.contains("T-M1")) << "meshes are not stock products";
    // The name list is aligned with the code list, so the same index gives an item's code and
    // name.
    EXPECT_EQ(stock->sheet().listItems(StockCol::Nombre).indexOf("Varilla de prueba"), codes.indexOf("T-VARIL"));

    type(*stock, StockCol::Nombre, 1, "Varilla de prueba");
    const StockLine l = stock->line(1);
    EXPECT_EQ(l.codigo, "T-VARIL");
    EXPECT_EQ(l.unidad, "UN");
    EXPECT_EQ(l.pesoU, "7.5");
    EXPECT_EQ(l.calidad, "W60");
    EXPECT_EQ(stock->sheet().activeCol(), StockCol::Unidad);
    EXPECT_EQ(stock->sheet().activeRow(), 1);

    type(*stock, StockCol::Cantidad, 1, "4");
    EXPECT_EQ(stock->line(1).pesoT, "30");
    EXPECT_EQ(stock->elementWeight(), "30");
    EXPECT_TRUE(prompter.prompts().isEmpty());
}

TEST_F(GridTest, StockSaleRuleRefusesBelowTheMinimumAndOutsideTheMultiples) {
    const struct {
        const char* typed;
        const char* message; // "" = accepted
    } cases[] = {
        {"20", "La Cantidad minima es de 25 kilos"},
        {"30", "Este producto solo se vende en multiplos de 25 kilos, con minimo de 25 kilos"},
        {"50", ""},
    };
    type(*stock, StockCol::Codigo, 1, "T-CLAVO");
    for (const auto& c : cases) {
        prompter.clear();
        type(*stock, StockCol::Cantidad, 1, c.typed);
        if (*c.message) {
            ASSERT_EQ(prompter.prompts().size(), 1) << c.typed;
            EXPECT_EQ(prompter.prompts()[0].text, c.message);
            EXPECT_EQ(prompter.prompts()[0].icon, ui::Icon::Critical);
            // A refused quantity is emptied and the cursor stays in Cantidad, while an accepted
            // one moves the cursor to the next row.
            EXPECT_EQ(stock->line(1).cantidad, "") << c.typed << " is emptied";
            EXPECT_EQ(stock->sheet().activeCol(), StockCol::Cantidad);
        } else {
            EXPECT_TRUE(prompter.prompts().isEmpty()) << c.typed;
            EXPECT_EQ(stock->line(1).cantidad, c.typed);
            EXPECT_EQ(stock->line(1).pesoT, "50");
            EXPECT_EQ(stock->sheet().activeRow(), 2) << "on to the next row";
        }
    }
    prompter.clear();
    stockRow(2, "T-ALAMB", "7.3");
    EXPECT_TRUE(prompter.prompts().isEmpty()) << "an item without a multiple takes any quantity";
    EXPECT_EQ(stock->line(2).cantidad, "7.3");
}

TEST_F(GridTest, RepeatedStockCodeJoinsTheLastEarlierRowAndEmptiesItsOwn) {
    stockRow(1, "T-VARIL", "1");
    stockRow(2, "T-ALAMB", "30");
    // Quantity before code: no merge, so the code is in two rows.
    type(*stock, StockCol::Cantidad, 3, "2");
    type(*stock, StockCol::Codigo, 3, "T-VARIL");
    // Row 4 merges into row 3, the last earlier T-VARIL, giving 2 + 1 = 3; row 1 keeps its 1.
    stockRow(4, "T-VARIL", "1");
    EXPECT_EQ(prompter.texts(), QStringList{"Esta Producto de Stock ya existe en la fila numero 3 sera sumada a la Cantidad"});
    EXPECT_EQ(stock->line(3).cantidad, "3") << "the last match takes it";
    EXPECT_EQ(stock->line(1).cantidad, "1");
    // Row 4 was emptied by the merge, so T-CLAVO can be typed into it.
    stockRow(4, "T-CLAVO", "25");
    prompter.clear();

    // T-ALAMB's 30 in row 2 plus 20 gives 50, and pesoT 50 shows a pesoU of 1.
    stockRow(5, "T-ALAMB", "20");
    ASSERT_EQ(prompter.prompts().size(), 1);
    EXPECT_EQ(prompter.prompts()[0].text, "Esta Producto de Stock ya existe en la fila numero 2 sera sumada a la Cantidad");
    EXPECT_EQ(prompter.prompts()[0].icon, ui::Icon::Warning);
    EXPECT_EQ(stock->line(2).cantidad, "50");
    EXPECT_EQ(stock->line(2).pesoT, "50");
    const StockLine emptied = stock->line(5);
    EXPECT_EQ(emptied.codigo + emptied.nombre + emptied.unidad + emptied.cantidad + emptied.pesoU + emptied.pesoT, "");
    EXPECT_EQ(stock->sheet().activeRow(), 5) << "the emptied row takes the next item";
    EXPECT_EQ(stock->elementWeight(), "105"); // 7.5 + 50 + 22.5 + 25

    // Row 1 joining a later row keeps the element total that row 1 holds.
    type(*stock, StockCol::Cantidad, 1, "4");
    EXPECT_EQ(stock->line(1).codigo, "");
    EXPECT_EQ(stock->line(3).cantidad, "7");
    EXPECT_EQ(stock->sheet().formula(AStock::kTotalCol, 1), "sum(F1:F1000)");
    EXPECT_EQ(stock->elementWeight(), "128"); // 50 + 52.5 + 25
}

TEST_F(GridTest, StockEditIsRefusedWithoutHeaderOrFinishedRowAbove) {
    // The checks run in order: frente, then plano, then whether the row above is finished. Each
    // check refuses the code and leaves the cell empty.
    header.key.frente.clear();
    type(*stock, StockCol::Codigo, 1, "T-VARIL");
    EXPECT_EQ(prompter.texts(), QStringList{"Identifique el frente de trabajo"});
    EXPECT_EQ(prompter.prompts()[0].icon, ui::Icon::Warning);
    EXPECT_EQ(stock->line(1).codigo, "");

    header.key.frente = "Unico";
    header.key.plano.clear();
    prompter.clear();
    type(*stock, StockCol::Codigo, 1, "T-VARIL");
    EXPECT_EQ(prompter.texts(), QStringList{"Falta digitar identificción del Plano. \r\r\nDe no necesitarla digite '1'"});

    header.key.plano = "001";
    prompter.clear();
    type(*stock, StockCol::Codigo, 1, "T-VARIL");
    // Row 1 has a code but no quantity yet, so typing in row 2 is refused.
    type(*stock, StockCol::Codigo, 2, "T-ALAMB");
    EXPECT_EQ(prompter.texts(), QStringList{"No se he terminado de llenar la linea anterior"});
    EXPECT_EQ(prompter.prompts()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(stock->line(2).codigo, "");
}

TEST_F(GridTest, FillingTheLastStockRowAddsOne) {
    ASSERT_EQ(stock->sheet().rowCount(), AStock::kRows);
    // The grid shrinks to two rows. Completing the last row adds one more, but an unknown code
    // fills nothing and so adds nothing.
    stock->sheet().setMaxRows(2);
    stockRow(1, "T-VARIL", "2");
    EXPECT_EQ(stock->sheet().rowCount(), 2);
    stockRow(2, "T-ALAMB", "1");
    EXPECT_EQ(stock->sheet().rowCount(), 3);
    EXPECT_EQ(stock->line(3).codigo, "");
    stockRow(3, "NO-EXISTE", "1");
    EXPECT_EQ(stock->sheet().rowCount(), 3) << "an unknown code fills nothing and the row stays the last";
}

TEST_F(GridTest, StockRowsSaveAndLoadBackThroughTheCodeRule) {
    stockRow(1, "T-VARIL", "2");
    stockRow(2, "T-CLAVO", "50");
    SaveInput in;
    in.key = header.key;
    in.cantidadE = "1";
    in.pesoE = stock->elementWeight();
    in.visible = LineKind::Stock;
    in.stock = stock->lines();
    in.bars = {BarLine{}};
    ASSERT_TRUE(grabaLista(*db, in).saved);

    // open() empties the grid so that the load starts from blank rows.
    stock->open();
    EXPECT_EQ(stock->line(1).codigo, "");
    QString shown;
    QObject::connect(stock.get(), &ItemGrid::elementWeightChanged, [&](const QString& w) { shown = w; });
    // Rows come back with their code and quantity only; the rest is the
    // catalogue's, as the code rule fills it.
    db->execute("UPDATE ListaD SET MarcaL = 'viejo', PesoU = 1 WHERE Tipo = 'PS'");
    stock->load(traerLista(*db, header.key, LoadMode::Stock).stock);
    EXPECT_EQ(stock->line(1).nombre, "Varilla de prueba");
    EXPECT_EQ(stock->line(1).pesoT, "15");
    EXPECT_EQ(stock->line(2).cantidad, "50");
    EXPECT_EQ(stock->line(2).calidad, "SAE");
    EXPECT_EQ(stock->sheet().rowCount(), AStock::kRows);
    EXPECT_EQ(shown, "65");
    EXPECT_TRUE(prompter.prompts().isEmpty()) << "loading asks nothing";

    // More stored rows than the grid's start: none lost, an entry row after.
    std::vector<StockLine> many(25, StockLine{"T-ALAMB", "", "", "2", "", "", ""});
    many.back().codigo = "RETIRADO";
    stock->load(many);
    EXPECT_EQ(stock->sheet().rowCount(), 26);
    EXPECT_EQ(stock->line(25).codigo, "RETIRADO");
    EXPECT_EQ(stock->line(25).cantidad, "2");
    EXPECT_EQ(stock->line(26).codigo, "");
}

TEST_F(GridTest, BorrarFilaDeletesTheSelectedRowsAndKeepsTheTotal) {
    stockRow(1, "T-VARIL", "1");
    stockRow(2, "T-ALAMB", "10");
    stockRow(3, "T-CLAVO", "25");
    prompter.clear();
    QString shown;
    QObject::connect(stock.get(), &ItemGrid::elementWeightChanged, [&](const QString& w) { shown = w; });
    const int rowsBefore = stock->sheet().rowCount();

    ui::SheetView* view = stock->view();
    const QModelIndex from = view->model()->index(0, 0), to = view->model()->index(1, 0);
    // Model rows 0 and 1 are grid rows 1 and 2, so both are selected and borrarFila deletes them
    // together, moving T-CLAVO up to row 1.
    view->selectionModel()->select(QItemSelection(from, to), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    stock->borrarFila(1);

    EXPECT_EQ(stock->sheet().rowCount(), rowsBefore) << "the grid keeps its size";
    EXPECT_EQ(stock->line(1).codigo, "T-CLAVO");
    EXPECT_EQ(stock->line(2).codigo, "");
    EXPECT_EQ(stock->sheet().formula(AStock::kTotalCol, 1), "sum(F1:F1000)");
    EXPECT_EQ(shown, "25");

    // Row 1 appears twice and row 40 is also passed. Afterwards the weight is 0, the row count is
    // unchanged, and every row has its PesoT formula back.
    stock->deleteRows(QList<int>{1, 1, 40});
    EXPECT_EQ(stock->elementWeight(), "0");
    ASSERT_EQ(stock->sheet().rowCount(), rowsBefore);
    for (int r = 1; r <= rowsBefore; ++r)
        EXPECT_EQ(stock->sheet().formula(StockCol::PesoT, r), "If(D#*E#=0,\"\",D#*E#)") << "row " << r;
}

} // namespace
} // namespace editor_grids
