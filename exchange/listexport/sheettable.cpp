/*
 * Turns list lines and summary lines into rows of Cell values for the spreadsheet writers.
 * dimensionColumns() fixes how many letter and value pairs the list table has. listHeadings() and
 * listCells() must be called with that same count so that every row lines up under its headings.
 * summaryTable() builds one row per summary line with Cell values, adds the list's identification,
 * and ends with a total row.
 */
#include "exchange/listexport/sheettable.h"

#include "store/numbers.h"

#include <algorithm>

namespace exchange {

namespace {

// Only the three known type codes get a readable name; any other code is shown as stored.
QString kindName(const QString& tipo) {
    if (tipo == QLatin1String("FI")) return QStringLiteral("Figurado");
    if (tipo == QLatin1String("PS")) return QStringLiteral("Producto stock");
    if (tipo == QLatin1String("MA")) return QStringLiteral("Malla estándar");
    return tipo;
}

// A false flag gives an empty text, which Cell::of turns into an Empty cell rather than a blank
// string.
Cell flag(bool set) { return Cell::of(set ? QStringLiteral("Sí") : QString()); }

} // namespace

// An empty list gives 0, so the table then has no dimension columns at all.
int dimensionColumns(const std::vector<ListRow>& rows) {
    size_t most = 0;
    for (const ListRow& r : rows) most = std::max(most, r.dims.size());
    return int(most);
}

QStringList listHeadings(int dimensionColumns) {
    QStringList h = {
        QStringLiteral("Tipo"),
        QStringLiteral("Elemento"),
        QStringLiteral("Número"),
        QStringLiteral("Plano"),
        QStringLiteral("Fila"),
        QStringLiteral("Marca"),
        QStringLiteral("Marca Zafro"),
        QStringLiteral("Posición"),
        QStringLiteral("Diámetro"),
        QStringLiteral("Calidad"),
        QStringLiteral("Código figura"),
        QStringLiteral("Figura"),
        QStringLiteral("Cantidad elementos"),
        QStringLiteral("Cantidad unitaria"),
        QStringLiteral("Cantidad total"),
        QStringLiteral("Longitud corte (cm)"),
        QStringLiteral("Peso unidad (kg)"),
        QStringLiteral("Peso total (kg)"),
    };
    // Each slot adds two headings, so a count of 2 gives 18 fixed columns, then "Cota 1", "Valor 1
    // (cm / °)", "Cota 2", "Valor 2 (cm / °)", then the three problem columns.
    for (int k = 1; k <= dimensionColumns; ++k)
        h << QStringLiteral("Cota %1").arg(k) << QStringLiteral("Valor %1 (cm / °)").arg(k);
    h << QStringLiteral("Problema código") << QStringLiteral("Problema fabricación")
      << QStringLiteral("Problema transporte");
    return h;
}

void listCells(const ListRow& r, int dimensionColumns, std::vector<Cell>& out) {
    // The vector is cleared rather than rebuilt, so a caller can reuse one buffer for every row.
    out.clear();
    out.push_back(Cell::of(kindName(r.tipo)));
    out.push_back(Cell::of(r.elemento));
    out.push_back(Cell::of(r.numero));
    out.push_back(Cell::of(r.plano));
    out.push_back(Cell::of(r.fila, 0));
    out.push_back(Cell::of(r.marca));
    out.push_back(Cell::of(r.marcaL));
    out.push_back(Cell::of(r.posicion));
    out.push_back(Cell::of(r.diametro));
    out.push_back(Cell::of(r.calidad));
    out.push_back(Cell::of(r.figura));
    out.push_back(Cell::of(r.nFigura));
    out.push_back(Cell::of(r.cantidadE));
    out.push_back(Cell::of(r.cantidad));
    out.push_back(Cell::of(r.total));
    // Only FI lines show a cut length. Other kinds still get an empty cell, so the columns after
    // it keep their place.
    out.push_back(r.tipo == QLatin1String("FI") ? Cell::of(r.longitud, 0) : Cell{});
    out.push_back(Cell::of(r.pesoU, 3));
    out.push_back(Cell::of(r.pesoT, 3));
    // Slots past the row's own dimensions are filled with two empty cells each, so every row has
    // the same width. Dimensions beyond dimensionColumns are left out.
    for (int k = 0; k < dimensionColumns; ++k) {
        if (k < int(r.dims.size())) {
            const editor::Dimension& d = r.dims[size_t(k)];
            out.push_back(Cell::of(d.letter));
            // A dimension letter without a value leaves its value cell empty, not zero.
            out.push_back(d.value ? Cell::of(*d.value) : Cell{});
        } else {
            out.push_back({});
            out.push_back({});
        }
    }
    out.push_back(flag(r.codigo));
    out.push_back(flag(r.fabricacion));
    out.push_back(flag(r.transporte));
}

SummaryTable summaryTable(const ListKey& key, const ListNames& names,
                          const std::vector<SummaryLine>& lines) {
    SummaryTable t;
    // When a name is missing, the stored client or project code is shown in its place.
    t.identification = {
        {QStringLiteral("Cliente"), names.cliente.isEmpty() ? key.cliente : names.cliente},
        {QStringLiteral("Obra"), names.obra.isEmpty() ? key.obra : names.obra},
        {QStringLiteral("Sector"), key.frente},
        {QStringLiteral("Cartilla"), key.lista}};
    t.title = QStringLiteral("Resumen por diámetro y calidad");
    t.headings = {QStringLiteral("Tipo"),         QStringLiteral("Diámetro o código"),
                  QStringLiteral("Calidad"),      QStringLiteral("Piezas"),
                  QStringLiteral("Longitud (m)"), QStringLiteral("Vendido por kilo (kg)"),
                  QStringLiteral("Peso (kg)")};
    double piezas = 0, metros = 0, kilos = 0, peso = 0;
    // A line that is not counted in pieces, metres or kilos leaves that cell empty instead of
    // showing a zero.
    auto shown = [](bool has, double v, int decimals = -1) {
        return has ? Cell::of(v, decimals) : Cell{};
    };
    for (const SummaryLine& s : lines) {
        t.lines.push_back({Cell::of(s.kind), Cell::of(s.diametro), Cell::of(s.calidad),
                           shown(s.enPiezas, s.piezas), shown(s.enMetros, s.metros, 2),
                           shown(s.enKilos, s.kilos), Cell::of(s.peso, 3)});
        piezas += s.piezas;
        metros += s.metros;
        kilos += s.kilos;
        // The running weight is rounded half-even to three decimals after each addition, so drift
        // such as 0.1 + 0.2 becoming 0.30000000000000004 never builds up in the total.
        peso = store::roundHalfEven(peso + s.peso, 3);
    }
    // The total row is always appended, even when there are no lines. Its type and grade columns
    // are left empty.
    t.lines.push_back({Cell::of(QStringLiteral("Total")),
                       {},
                       {},
                       Cell::of(piezas),
                       Cell::of(metros, 2),
                       Cell::of(kilos),
                       Cell::of(peso, 3)});
    return t;
}

} // namespace exchange
