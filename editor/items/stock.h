#pragma once
// Row rules of the stock grid `AStock` and the mesh grid `Mallas` that do not
// depend on the window: catalogue lookups, the sale rule of a stock product,
// merging a repeated row into an earlier one, and the mesh size limits.
// Rows are given as the whole grid, row 1 first; row numbers are 1-based.

#include "editor/model/lines.h"
#include "store/Database.h"

#include <QString>
#include <optional>
#include <vector>

namespace editor {

// A row of Items as the two grids use it.
struct Item {
    QString tipo, codigo, nombre, unidad, calidad;
    double pesoUnitario = 0;
    std::optional<double> longitud, ancho; // sale minimum and multiple, or sheet size (m)
};

// Pick lists: items offered (Mostrar = -1), in Orden descending.
std::vector<Item> offeredItems(store::Database& db);

std::optional<Item> stockByCode(store::Database& db, const QString& codigo);
std::optional<Item> stockByName(store::Database& db, const QString& nombre);
std::optional<Item> meshByCode(store::Database& db, const QString& codigo);
// Column 2 of the mesh grid: the code is the text before the first blank.
std::optional<Item> meshByEntry(store::Database& db, const QString& entry);
// What column 2 of the mesh grid shows: code, four blanks, name.
QString meshEntry(const Item& item);

// Fills a stock row from its item: name, unit, weight per unit and grade
// (code too, for a lookup by name).
void fillStock(StockLine& line, const Item& item);
// Fills a mesh row: name entry, unit, grade and, except for cut meshes,
// length and width. Returns the formula of the weight column ("E#*" + weight
// per square metre).
QString fillMesh(MeshLine& line, const Item& item, bool cutMesh);

// Header check of both grids; empty when the header is complete.
QString gridHeaderProblem(const ElementKey& key, const QString& cantidad);
// The row above has no weight yet; empty when row may be typed.
QString previousRowProblem(const std::vector<StockLine>& grid, int row);
QString previousRowProblem(const std::vector<MeshLine>& grid, int row);

// Sale rule of a stock product: empty when the quantity is accepted, else
// the message (error icon; the quantity is emptied).
QString saleRuleProblem(const std::optional<Item>& item, const QString& cantidad);

// A repeated row: the row its quantity joins, the joined quantity and the
// message (warning icon). The window empties the repeated row.
struct Merge {
    int intoRow = 0;
    QString cantidad;
    QString message;
};
std::optional<Merge> stockMerge(const std::vector<StockLine>& grid, int row);
std::optional<Merge> meshMerge(const std::vector<MeshLine>& grid, int row);

// Mesh sheet limits: the value to keep and, when it was cut, the message
// (warning icon).
struct Limited {
    QString value;
    QString message;
};
Limited limitMeshLength(const QString& value);
Limited limitMeshWidth(const QString& value);

// True when filling this row calls for a new empty row below it.
bool growsGrid(const StockLine& line, int row, int rowCount);
bool growsGrid(const MeshLine& line, int row, int rowCount);

} // namespace editor
