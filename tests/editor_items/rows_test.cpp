// The row rules of the stock grid `AStock` and the mesh grid `Mallas`, each a
// table of cases typed into the grids: the sale rule, merging a repeated row,
// the mesh sheet limits, and saving and loading the rows again.
#include "fixture.h"

#include "editor/storage/persistence.h"

#include <vector>

using namespace editor;

namespace editor_items {
namespace {

// The grid a case uses; both mesh kinds are the one mesh grid, opened with or without cut sizes.
enum class Grid { Stock, StandardMesh, CutMesh };

// A row as a user types it: the code, a mesh's sizes, then the quantity
// (or the quantity before the code).
struct Typed {
    int row;
    const char* code;
    const char* quantity;
    // Sizes are typed only when non-empty, so stock rows and standard meshes leave them empty.
    const char* length = "";
    const char* width = "";
    // When set, the quantity is typed before the code, and the merge cases show such a row does
    // not join an earlier one.
    bool quantityFirst = false;
};

class ItemRows : public GridTest {
protected:
    // Opening resets the chosen grid for a new case; the mesh grid's argument says whether it
    // holds cut meshes.
    ItemGrid& open(Grid g) {
        if (g == Grid::Stock) {
            stock->open();
            return *stock;
        }
        mallas->open(g == Grid::CutMesh);
        return *mallas;
    }
    void typeRow(Grid g, const Typed& t) {
        ItemGrid& grid = g == Grid::Stock ? static_cast<ItemGrid&>(*stock) : *mallas;
        const int code = g == Grid::Stock ? StockCol::Codigo : MeshCol::Codigo;
        const int quantity = g == Grid::Stock ? StockCol::Cantidad : MeshCol::Cantidad;
        // The order of typing is what the cases test, so the quantity goes first or last according
        // to quantityFirst.
        if (t.quantityFirst) type(grid, quantity, t.row, t.quantity);
        // An empty code skips the code cell and leaves a row with only a quantity.
        if (*t.code) type(grid, code, t.row, t.code);
        if (*t.length) type(grid, MeshCol::Longitud, t.row, t.length);
        if (*t.width) type(grid, MeshCol::Ancho, t.row, t.width);
        if (!t.quantityFirst) type(grid, quantity, t.row, t.quantity);
    }
    QString quantity(Grid g, int row) {
        return g == Grid::Stock ? stock->line(row).cantidad : mallas->line(row).cantidad;
    }
    // Every column of a row a user types or the code fills, run together.
    QString emptied(Grid g, int row) {
        if (g == Grid::Stock) {
            const StockLine l = stock->line(row);
            // This is empty only when the merge cleared every typed and filled column, not just
            // the quantity.
            return l.codigo + l.nombre + l.unidad + l.cantidad + l.pesoU + l.pesoT + l.calidad;
        }
        const MeshLine l = mallas->line(row);
        return l.codigo + l.nombre + l.longitud + l.ancho + l.area + l.unidad + l.cantidad +
               l.pesoU + l.pesoT + l.calidad;
    }
};

TEST_F(ItemRows, StockSaleRuleAsksForTheMinimumAndItsMultiples) {
    const struct {
        const char* code;
        const char* typed;
        const char* message; // "" = accepted
        const char* weight;  // the row's, when accepted
    } cases[] = {
        {"T-CLAVO", "20", "La Cantidad minima es de 25 kilos", ""},
        {"T-CLAVO", "30",
         "Este producto solo se vende en multiplos de 25 kilos, con minimo de 25 kilos", ""},
        {"T-CLAVO", "50", "", "50"},
        {"T-CLAVO", "25", "", "25"},
        {"T-ALAMB", "7.3", "", "7.3"}, // no minimum nor multiple: any quantity
        // No product: no sale rule, and the empty rows below are no repeat of it.
        {"", "3", "", ""},
    };
    // Each case reopens the grid and clears the prompts, so only its own messages count.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.typed);
        open(Grid::Stock);
        prompter.clear();
        typeRow(Grid::Stock, {1, c.code, c.typed});
        // T-CLAVO's 20 is below the minimum of 25, and 30 is above it but not a multiple of 25, so
        // each is refused with one critical prompt. 25 and 50 pass and weigh their quantity at
        // unit weight 1.
        if (*c.message) {
            ASSERT_EQ(prompter.prompts().size(), 1);
            EXPECT_EQ(prompter.prompts()[0].text, c.message);
            EXPECT_EQ(prompter.prompts()[0].icon, ui::Icon::Critical);
            // A refused quantity is cleared, and the cursor stays on it so a new one can be typed.
            EXPECT_EQ(stock->line(1).cantidad, "") << "the quantity is emptied";
            EXPECT_EQ(stock->sheet().activeCol(), StockCol::Cantidad);
            EXPECT_EQ(stock->sheet().activeRow(), 1);
        } else {
            EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.texts().join("|").toStdString();
            EXPECT_EQ(stock->line(1).cantidad, c.typed);
            EXPECT_EQ(stock->line(1).pesoT, c.weight);
            // An accepted quantity moves the cursor to the next row.
            EXPECT_EQ(stock->sheet().activeRow(), 2) << "on to the next row";
        }
    }
}

TEST_F(ItemRows, ARepeatedRowJoinsTheLastEarlierRowOfTheSameItem) {
    const struct {
        const char* name;
        Grid grid;
        std::vector<Typed> rows; // the last one is the repeat, or not
        int intoRow;             // 0: no merge
        const char* joined;      // quantity of intoRow afterwards
        const char* weight;      // element weight afterwards
    } cases[] = {
        {"a repeated code",
         Grid::Stock,
         {{1, "T-VARIL", "2"}, {2, "T-ALAMB", "30"}, {3, "T-ALAMB", "20"}},
         2,
         "50",
         "65"},
        // Row 2 typed quantity first does not merge, so the code is in two rows.
        {"the last earlier row with the code",
         Grid::Stock,
         {{1, "T-VARIL", "1"}, {2, "T-VARIL", "2", "", "", true}, {3, "T-VARIL", "1"}},
         2,
         "3",
         "30"},
        {"a later row, when row 1 is typed again",
         Grid::Stock,
         {{1, "T-VARIL", "1"},
          {2, "T-ALAMB", "10"},
          {3, "T-VARIL", "2", "", "", true},
          {1, "T-VARIL", "4"}},
         3,
         "6",
         "55"},
        {"another code", Grid::Stock, {{1, "T-VARIL", "2"}, {2, "T-ALAMB", "10"}}, 0, "", "25"},
        {"a mesh of equal code and sizes",
         Grid::CutMesh,
         {{1, "T-M1", "2", "3", "2"}, {2, "T-M1", "4", "3", "2"}},
         1,
         "6",
         "108"},
        {"a mesh of another length",
         Grid::CutMesh,
         {{1, "T-M1", "1", "6", "2"}, {2, "T-M1", "1", "3", "2"}},
         0,
         "",
         "54"},
        {"a mesh of another width",
         Grid::CutMesh,
         {{1, "T-M1", "1", "3", "2"}, {2, "T-M1", "2", "3", "1.5"}},
         0,
         "",
         "45"},
        // Only the last earlier row with the code is a candidate.
        {"a mesh whose last earlier row has other sizes",
         Grid::CutMesh,
         {{1, "T-M1", "1", "3", "2"}, {2, "T-M1", "1", "2", "2"}, {3, "T-M1", "4", "3", "2"}},
         0,
         "",
         "102"},
        {"a mesh equal to the last earlier row",
         Grid::CutMesh,
         {{1, "T-M1", "1", "3", "2"},
          {2, "T-M1", "1", "2", "2"},
          {3, "T-M1", "4", "3", "2"},
          {4, "T-M1", "1", "3", "2"}},
         3,
         "5",
         "120"},
    };
    // Cases share the fixture, so each reopens its grid. Prompts are cleared before every typed
    // row, so only the last row's prompt remains to check.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ItemGrid& grid = open(c.grid);
        for (const Typed& t : c.rows) {
            prompter.clear();
            typeRow(c.grid, t);
        }
        // The last typed row is the candidate repeat, even when it is row 1 typed again.
        const int row = c.rows.back().row;
        const bool stockGrid = c.grid == Grid::Stock;
        if (c.intoRow) {
            // The prompt starts with this grid-specific phrase and names the row that absorbed the
            // quantity.
            const QString what = stockGrid ? "Esta Producto de Stock" : "Esta Malla";
            ASSERT_EQ(prompter.prompts().size(), 1);
            EXPECT_EQ(prompter.texts()[0],
                      what + QString(" ya existe en la fila numero %1 sera sumada a la Cantidad")
                                 .arg(c.intoRow));
            EXPECT_EQ(prompter.prompts()[0].icon, ui::Icon::Warning);
            EXPECT_EQ(quantity(c.grid, c.intoRow), c.joined);
            EXPECT_EQ(emptied(c.grid, row), "") << "the repeat's row is emptied";
            // The cursor stays on the emptied row, ready for another item, instead of moving on.
            EXPECT_EQ(grid.sheet().activeRow(), row) << "the emptied row takes the next item";
            // The emptied row keeps its formulas, row 1 the element's total.
            if (stockGrid) {
                EXPECT_EQ(grid.sheet().formula(StockCol::PesoT, row), "If(D#*E#=0,\"\",D#*E#)");
                EXPECT_EQ(grid.sheet().formula(StockGrid::kTotalCol, 1), kStockWeightSum);
            } else {
                EXPECT_EQ(grid.sheet().formula(MeshCol::Area, row), "If(C#*D#=0,\"\",C#*D#)");
                EXPECT_EQ(grid.sheet().formula(MeshGrid::kTotalCol, 1), kMeshWeightSum);
            }
        } else {
            EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.texts().join("|").toStdString();
            EXPECT_EQ(quantity(c.grid, row), c.rows.back().quantity);
            // Without a merge, the row keeps what was typed and the cursor moves on one row.
            EXPECT_EQ(grid.sheet().activeRow(), row + 1);
        }
        // In the first case the rows weigh 2 × 7.5 = 15 and 30 + 20 = 50 after the merge,
        // totalling 65. In the last mesh case, rows 1 to 3 weigh 18, 12 and 4 × 18 = 72; the
        // repeat adds one piece to row 3, giving 18 + 12 + 90 = 120.
        EXPECT_EQ(grid.elementWeight(), c.weight);
    }
}

TEST_F(ItemRows, MeshSheetSizesAreCutToTheLimits) {
    const struct {
        int col;
        const char *typed, *kept, *message;
    } cases[] = {
        {MeshCol::Longitud, "7", "6", "La longitud de la malla no puede ser mayor a 6 metros"},
        {MeshCol::Longitud, "6.5", "6", "La longitud de la malla no puede ser mayor a 6 metros"},
        {MeshCol::Longitud, "6", "6", ""},
        {MeshCol::Ancho, "2.4", "2.35", "El Ancho de la malla no puede ser mayor a 2.35 metros"},
        {MeshCol::Ancho, "2.35", "2.35", ""},
    };
    // A code is typed first so the size cells belong to a known mesh.
    open(Grid::CutMesh);
    type(*mallas, MeshCol::Codigo, 1, "T-M1");
    for (const auto& c : cases) {
        prompter.clear();
        // Typing 1 first gives each case an in-limit starting value, whatever the previous case
        // left. Then 7 and 6.5 are cut to 6 and 2.4 to 2.35, each with a warning, while values at
        // the limit pass silently.
        type(*mallas, c.col, 1, "1");
        type(*mallas, c.col, 1, c.typed);
        EXPECT_EQ(mallas->sheet().text(c.col, 1), c.kept) << c.typed;
        EXPECT_EQ(prompter.texts(), *c.message ? QStringList{c.message} : QStringList{}) << c.typed;
        if (*c.message) { EXPECT_EQ(prompter.prompts()[0].icon, ui::Icon::Warning) << c.typed; }
    }
}

TEST_F(ItemRows, RowsSaveAndLoadBackThroughTheCodeRule) {
    const struct {
        const char* name;
        Grid grid;
        const char *elemento, *numero;
        LoadMode mode;
        std::vector<Typed> rows;
        // Stored columns of the first row.
        std::vector<std::pair<const char*, QVariant>> stored;
        // Loaded again: row 2's quantity, its sizes and area (meshes) and the weight.
        const char *quantity2, *length2, *width2, *area2, *weight;
    } cases[] = {
        {"stock products",
         Grid::Stock,
         "Productos Stock",
         "PS001",
         LoadMode::Stock,
         {{1, "T-ALAMB", "5"}, {2, "T-CLAVO", "50"}},
         // The name is cut to the column's 20 characters.
         {{"Tipo", "PS"},
          {"Marca", "T-ALAMB"},
          {"MarcaL", "Alambre de prueba re"},
          {"Cantidad", 5},
          {"Total", 5},
          {"PesoU", 1},
          {"PesoT", 5},
          {"Calidad", "W60"}},
         "50",
         "",
         "",
         "",
         "55"},
        {"standard meshes",
         Grid::StandardMesh,
         "Malla Estandar",
         "MA001",
         LoadMode::StandardMeshes,
         {{1, "T-M1", "2"}, {2, "T-M2", "3"}},
         {{"Tipo", "MA"},
          {"Marca", "T-M1"},
          {"Figura", "T-M1"},
          {"Diametro", "M"},
          {"MarcaL", "T-M1    Malla de pru"},
          {"Longitud", "6"},
          {"L13", 6},
          {"L14", 2.35},
          {"L15", 14.1},
          {"NFigura", "UN"},
          {"Total", 2},
          {"PesoU", 42.3},
          {"Calidad", "A485"}},
         "3",
         "2.5",
         "2",
         "5",
         "115"},
        {"cut meshes",
         Grid::CutMesh,
         "Malla Cortada",
         "MC001",
         LoadMode::CutMeshes,
         {{1, "T-M1", "2", "3", "2"}, {2, "T-M1", "1", "1.5", "2"}},
         {{"Tipo", "MA"},
          {"Marca", "T-M1"},
          {"Longitud", "3"},
          {"L13", 3},
          {"L14", 2},
          {"L15", 6},
          {"Total", 2}},
         "1",
         "1.5",
         "2",
         "3",
         "45"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The element and number come from the case, so each grid's rows are saved and read back
        // under its own element.
        header.key.elemento = c.elemento;
        header.key.numero = c.numero;
        ItemGrid& grid = open(c.grid);
        for (const Typed& t : c.rows) typeRow(c.grid, t);
        // Cleared here, so the final empty-prompt check covers both saving and loading.
        prompter.clear();
        SaveInput in;
        in.key = header.key;
        in.cantidadE = "1";
        in.pesoE = grid.elementWeight();
        in.visible = c.grid == Grid::Stock ? LineKind::Stock : LineKind::Mesh;
        if (c.grid == Grid::Stock) in.stock = stock->lines();
        else in.meshes = mallas->lines();
        in.bars = {BarLine{}};
        ASSERT_TRUE(grabaLista(*db, in).saved);

        // Rows are selected by element name; exactly two must be stored, one per typed row.
        const QString where = "Elemento = '" + QString(c.elemento) + "'";
        EXPECT_EQ(db->scalar("Select count(*) From ListaD Where " + where).toInt(), 2);
        store::Cursor row1 = db->query("Select * From ListaD Where " + where + " Order By Fila");
        ASSERT_TRUE(row1.next());
        // Expectations held as int or double are compared numerically through number(), and the
        // rest as text.
        for (const auto& [column, value] : c.stored) {
            const QString col = QString::fromLatin1(column);
            if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int)
                EXPECT_DOUBLE_EQ(row1.number(col), value.toDouble()) << column;
            else EXPECT_EQ(row1.text(col), value.toString()) << column;
        }

        // Rows come back with their code, sizes and quantity; name and
        // weights are the catalogue's, as the code rule fills them.
        db->execute("Update ListaD Set MarcaL = 'viejo', PesoU = 9 Where " + where);
        // The grid is opened again, so the load goes into a fresh grid of the same kind.
        open(c.grid);
        QString shown;
        // This records the last weight the grid signals while loading; it must agree with
        // elementWeight afterwards.
        const auto connection = QObject::connect(&grid, &ItemGrid::elementWeightChanged,
                                                 [&](const QString& w) { shown = w; });
        // The element is read under the header key and the case's load mode.
        const LoadedElement loaded = traerLista(*db, header.key, c.mode);
        if (c.grid == Grid::Stock) {
            stock->load(loaded.stock);
            EXPECT_EQ(stock->line(1).nombre, "Alambre de prueba recocido calibre 18");
            EXPECT_EQ(stock->line(2).calidad, "SAE");
            EXPECT_EQ(stock->sheet().rowCount(), StockGrid::kRows);
        } else {
            // The second argument says whether these are cut meshes, matching how the grid was
            // opened.
            mallas->load(loaded.meshes, c.grid == Grid::CutMesh);
            EXPECT_EQ(mallas->line(1).nombre, "T-M1    Malla de prueba");
            EXPECT_EQ(mallas->line(2).longitud, c.length2);
            EXPECT_EQ(mallas->line(2).ancho, c.width2);
            EXPECT_EQ(mallas->line(2).area, c.area2);
            // Only two rows were stored, so row 3 stays an empty entry row.
            EXPECT_EQ(mallas->line(3).codigo, "");
        }
        // Disconnecting here keeps later signals from changing shown.
        QObject::disconnect(connection);
        EXPECT_EQ(quantity(c.grid, 2), c.quantity2);
        // For standard meshes, T-M1 gives 2 × 42.3 = 84.6 and T-M2 gives an area of 5, a unit
        // weight of 10 and 3 pieces = 30, so 114.6 shows as 115. This only holds if loading
        // replaced the unit weights overwritten with 9 above.
        EXPECT_EQ(grid.elementWeight(), c.weight);
        EXPECT_EQ(shown, c.weight);
        EXPECT_TRUE(prompter.prompts().isEmpty()) << "loading asks nothing";
    }
}

TEST_F(ItemRows, MoreStoredRowsThanTheGridStartsWithAreAllLoaded) {
    // Every stored row gets a row, an entry row follows; a code no longer in
    // the catalogue keeps its row and quantity.
    std::vector<StockLine> stockRows(25, StockLine{"T-ALAMB", "", "", "2", "", "", ""});
    stockRows.back().codigo = "RETIRADO";
    stock->load(stockRows);
    // 25 stored rows plus one empty entry row make 26.
    EXPECT_EQ(stock->sheet().rowCount(), 26);
    EXPECT_EQ(stock->line(25).codigo, "RETIRADO");
    EXPECT_EQ(stock->line(25).cantidad, "2");
    EXPECT_EQ(stock->line(26).codigo, "");
    // Only the 24 T-ALAMB rows add weight, 24 × 2 × 1 = 48, since RETIRADO is not in Items and
    // contributes nothing.
    EXPECT_EQ(stock->elementWeight(), "48");

    std::vector<MeshLine> meshRows(10, MeshLine{"T-M2", "", "", "", "", "", "1", "", "", ""});
    mallas->load(meshRows, false);
    EXPECT_EQ(mallas->sheet().rowCount(), 11);
    EXPECT_EQ(mallas->line(10).longitud, "2.5");
    EXPECT_EQ(mallas->line(11).codigo, "");
    // Each T-M2 row loads the catalogue sizes 2.5 × 2, giving a unit weight of 5 × 2 = 10, so ten
    // single pieces weigh 100.
    EXPECT_EQ(mallas->elementWeight(), "100");
    EXPECT_TRUE(prompter.prompts().isEmpty());
}

} // namespace
} // namespace editor_items
