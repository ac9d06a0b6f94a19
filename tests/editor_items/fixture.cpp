/*
 * Builds a fresh working database with six known catalogue rows, a complete element header, and
 * one stock grid and one mesh grid wired to both, so each test starts from the same state. The
 * order in SetUp matters: the rows are inserted before offeredItems reads them, and the context is
 * filled before the grids are built from it.
 */
#include "fixture.h"

namespace editor_items {

void GridTest::SetUp() {
    db = folder.openWorking();
    db->execute("DELETE FROM Items"); // only our own items, whatever the shipped catalogue holds
    const char* insert =
        "INSERT INTO Items (Tipo, Codigo, Nombre, Unidad, PesoUnitario, Calidad, Longitud, Ancho, "
        "Mostrar, Orden) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    const QVariant none;
    // T-CLAVO's 25 in both size columns drives the stock sale rule, and -1 in Mostrar keeps a row
    // offered while 0 keeps it out.
    db->execute(insert, "PS", "T-CLAVO", "Clavo de prueba", "KG", 1, "SAE", 25, 25, -1, 9001);
    db->execute(insert, "PS", "T-ALAMB", "Alambre de prueba recocido calibre 18", "KG", 1, "W60",
                none, none, -1, 9002);
    db->execute(insert, "PS", "T-VARIL", "Varilla de prueba", "UN", 7.5, "W60", none, none, -1,
                9003);
    db->execute(insert, "PS", "T-OCULTO", "Producto retirado", "UN", 2, "W60", none, none, 0, 9004);
    db->execute(insert, "MA", "T-M1", "Malla de prueba", "UN", 3, "A485", 6, 2.35, -1, 9005);
    db->execute(insert, "MA", "T-M2", "Malla chica", "UN", 2, "A485", 2.5, 2, -1, 9000);

    context.folder = folder.folder();
    context.db = db.get();
    context.prompter = &prompter;
    header.key = {"900", "9002", "Unico", "Losa 1", "Productos Stock", "PS001", "001"};
    header.cantidad = "1";
    stock = std::make_unique<editor::StockGrid>(context);
    mallas = std::make_unique<editor::MeshGrid>(context);
    // The lambda returns the fixture's header on every call, so a test that edits header later
    // changes what both grids check.
    for (editor::ItemGrid* g : {static_cast<editor::ItemGrid*>(stock.get()),
                                static_cast<editor::ItemGrid*>(mallas.get())})
        g->setHeaderSource([this] { return header; });
    const auto items = editor::offeredItems(*db);
    stock->setChoices(items);
    mallas->setChoices(items);
}

void GridTest::stockRow(int row, const QString& code, const QString& quantity) {
    type(*stock, editor::StockCol::Codigo, row, code);
    type(*stock, editor::StockCol::Cantidad, row, quantity);
}

} // namespace editor_items
