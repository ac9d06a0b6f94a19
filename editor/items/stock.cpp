/*
 * Catalogue lookups and row rules behind the stock and mesh grids, free of any widget: items are
 * read from the Items table by kind and code, and the grids hand these functions their rows as
 * StockLine or MeshLine vectors, row 1 at index 0. The checks return a message, empty when all is
 * well, or an optional Merge or a Limited value, and leave showing and applying them to the
 * caller.
 */
#include "editor/items/stock.h"

#include "store/numbers.h"

#include <cmath>

namespace editor {

namespace {

Item readItem(const store::Cursor& c) {
    Item i;
    i.tipo = c.text(u"Tipo"), i.codigo = c.text(u"Codigo"), i.nombre = c.text(u"Nombre");
    i.unidad = c.text(u"Unidad"), i.calidad = c.text(u"Calidad");
    i.pesoUnitario = c.number(u"PesoUnitario");
    // Length and width stay unset when NULL; for stock items they hold the minimum and the
    // multiple that saleRuleProblem applies.
    if (!c.isNull(u"Longitud")) i.longitud = c.number(u"Longitud");
    if (!c.isNull(u"Ancho")) i.ancho = c.number(u"Ancho");
    return i;
}

std::optional<Item> findItem(store::Database& db, const QString& tipo, const QString& column,
                             const QString& value) {
    // column is one of our own names, never user text.
    store::Cursor c = db.queryWith(
        QStringLiteral("SELECT * FROM Items WHERE Tipo = ? AND %1 = ?").arg(column), {tipo, value});
    // Only the first matching row is read; no match gives nullopt.
    if (!c.next()) return std::nullopt;
    return readItem(c);
}

QString num(double v) { return store::formatNumber(v); }

template <typename Line> QString previousRow(const std::vector<Line>& grid, int row) {
    // Row 1 has no row above, and a row beyond the grid is not checked. Otherwise the row above
    // (index row - 2) must have its Peso Total, which stays empty until its weight factors are
    // filled.
    if (row <= 1 || row - 1 > int(grid.size()) || !grid[size_t(row - 2)].pesoT.isEmpty())
        return QString();
    return QStringLiteral("No se he terminado de llenar la linea anterior");
}

// The last row other than `row` with the same code; 0 when none.
template <typename Line> int lastWithCode(const std::vector<Line>& grid, int row) {
    const QString& code = grid[size_t(row - 1)].codigo;
    int found = 0;
    if (code.isEmpty()) return 0;
    // Scans all rows and keeps the last match: with the code in rows 2 and 5, editing row 7 gives
    // 5, editing row 5 gives 2.
    for (int r = 1; r <= int(grid.size()); ++r)
        if (r != row && grid[size_t(r - 1)].codigo == code) found = r;
    return found;
}

template <typename Line>
Merge merged(const std::vector<Line>& grid, int row, int into, const char* what) {
    // Only the leading numbers of the two quantities are added.
    const double sum = store::leadingNumber(grid[size_t(into - 1)].cantidad) +
                       store::leadingNumber(grid[size_t(row - 1)].cantidad);
    return {into, num(sum),
            QStringLiteral("%1 ya existe en la fila numero %2 sera sumada a la Cantidad")
                .arg(QString::fromUtf8(what))
                .arg(into)};
}

Limited limit(const QString& value, double most, const char* message) {
    // Only values above the limit change; the returned value is then the limit itself.
    if (store::leadingNumber(value) > most) return {num(most), QString::fromUtf8(message)};
    return {value, QString()};
}

} // namespace

std::vector<Item> offeredItems(store::Database& db) {
    std::vector<Item> out;
    store::Cursor c =
        db.query(QStringLiteral("SELECT * FROM Items WHERE Mostrar = -1 ORDER BY Orden DESC"));
    while (c.next()) out.push_back(readItem(c));
    return out;
}

std::optional<Item> stockByCode(store::Database& db, const QString& codigo) {
    return findItem(db, QStringLiteral("PS"), QStringLiteral("Codigo"), codigo);
}
std::optional<Item> stockByName(store::Database& db, const QString& nombre) {
    return findItem(db, QStringLiteral("PS"), QStringLiteral("Nombre"), nombre);
}
std::optional<Item> meshByCode(store::Database& db, const QString& codigo) {
    return findItem(db, QStringLiteral("MA"), QStringLiteral("Codigo"), codigo);
}
std::optional<Item> meshByEntry(store::Database& db, const QString& entry) {
    // The code is the first space-separated word of the entry meshEntry builds.
    return meshByCode(db, entry.section(QLatin1Char(' '), 0, 0));
}

QString meshEntry(const Item& item) { return item.codigo + QStringLiteral("    ") + item.nombre; }

void fillStock(StockLine& line, const Item& item) {
    line.codigo = item.codigo, line.nombre = item.nombre, line.unidad = item.unidad;
    line.pesoU = num(item.pesoUnitario), line.calidad = item.calidad;
}

QString fillMesh(MeshLine& line, const Item& item, bool cutMesh) {
    line.codigo = item.codigo, line.nombre = meshEntry(item), line.unidad = item.unidad;
    line.calidad = item.calidad;
    if (!cutMesh) {
        // Cut meshes keep the sizes already in the line; a standard mesh takes the catalogue
        // sizes, or empty text when the item has none.
        line.longitud = item.longitud ? num(*item.longitud) : QString();
        line.ancho = item.ancho ? num(*item.ancho) : QString();
    }
    // The unit-weight formula multiplies the row's area column E by the catalogue unit weight.
    return QStringLiteral("E#*") + num(item.pesoUnitario);
}

QString gridHeaderProblem(const ElementKey& k, const QString& cantidad) {
    const std::pair<const QString*, const char*> required[] = {
        {&k.obra, "Falta Seleccionar la Obra"},
        {&k.frente, "Identifique el frente de trabajo"},
        {&k.lista, "Falta Digitar el Nombre de la Lista de Hierros"},
        {&k.elemento, "Falta Seleccionar El Elemento"},
        {&k.numero, "Falta Digitar la Identificación del Elemento"},
        {&cantidad, "Falta Digitar la Cantidad de Elementos"},
        {&k.plano, "Falta digitar identificción del Plano. \r\r\nDe no necesitarla digite '1'"},
    };
    // Fields are checked in the listed order and only the first missing one is reported.
    for (const auto& [value, message] : required)
        if (value->isEmpty()) return QString::fromUtf8(message);
    return QString();
}

QString previousRowProblem(const std::vector<StockLine>& grid, int row) {
    return previousRow(grid, row);
}
QString previousRowProblem(const std::vector<MeshLine>& grid, int row) {
    return previousRow(grid, row);
}

QString saleRuleProblem(const std::optional<Item>& item, const QString& cantidad) {
    // Items without a width have no sale rule.
    if (!item || !item->ancho) return QString();
    const double q = store::leadingNumber(cantidad);
    const double minimum = item->longitud.value_or(0), multiple = *item->ancho;
    // With minimum 100 and multiple 50: 80 fails the minimum, 120 gives 2.4 times and fails the
    // multiple, 150 passes.
    if (q < minimum) return QStringLiteral("La Cantidad minima es de %1 kilos").arg(num(minimum));
    // A multiple of 0 would sell nothing; only the minimum applies then.
    if (multiple != 0) {
        const double times = q / multiple;
        // The tolerance lets a quotient that floating division leaves a hair off a whole number
        // still count as whole.
        if (std::fabs(times - std::round(times)) > 1e-9)
            return QStringLiteral("Este producto solo se vende en multiplos de %1 kilos, con "
                                  "minimo de %2 kilos")
                .arg(num(multiple), num(minimum));
    }
    return QString();
}

std::optional<Merge> stockMerge(const std::vector<StockLine>& grid, int row) {
    if (row < 1 || row > int(grid.size())) return std::nullopt;
    const int into = lastWithCode(grid, row);
    if (into == 0) return std::nullopt;
    return merged(grid, row, into, "Esta Producto de Stock");
}

std::optional<Merge> meshMerge(const std::vector<MeshLine>& grid, int row) {
    if (row < 1 || row > int(grid.size())) return std::nullopt;
    const int into = lastWithCode(grid, row);
    if (into == 0) return std::nullopt;
    const MeshLine &a = grid[size_t(into - 1)], &b = grid[size_t(row - 1)];
    // A mesh merges only with a row of the same code, name and both sizes; a stock product needs
    // only the code.
    if (a.nombre != b.nombre || a.longitud != b.longitud || a.ancho != b.ancho) return std::nullopt;
    return merged(grid, row, into, "Esta Malla");
}

Limited limitMeshLength(const QString& value) {
    return limit(value, 6, "La longitud de la malla no puede ser mayor a 6 metros");
}
Limited limitMeshWidth(const QString& value) {
    return limit(value, 2.35, "El Ancho de la malla no puede ser mayor a 2.35 metros");
}

bool growsGrid(const StockLine& l, int row, int rowCount) {
    return row == rowCount && !l.codigo.isEmpty() && !l.nombre.isEmpty() && !l.unidad.isEmpty();
}
bool growsGrid(const MeshLine& l, int row, int rowCount) {
    // Only the last row grows the grid; meshes need a length where stock products need a unit.
    return row == rowCount && !l.codigo.isEmpty() && !l.nombre.isEmpty() && !l.longitud.isEmpty();
}

} // namespace editor
