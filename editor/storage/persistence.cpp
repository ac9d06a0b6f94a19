/*
 * Saves, loads and deletes one element's rows in ListaD and builds the prompt texts around those
 * actions. A save validates the input and converts the visible grid into bound rows before its
 * transaction begins. Inside the transaction it may create the Lista header, wraps the delete of
 * the element's rows of that Tipo and their re-insertion in a SummaryChange, and commits. A load
 * reads the element and list weights, then reads the rows of the mode's Tipo, looking up the
 * column positions once through Columns. The delete paths use SummaryChange or rebuildSummary
 * together with the special-mesh helpers, so the summary and the mesh tables follow the rows.
 */
#include "editor/storage/persistence.h"

#include "editor/storage/specialmeshes.h"
#include "editor/storage/summary.h"
#include "store/Builder.h"
#include "store/numbers.h"

#include <QVariantList>

#include <array>
#include <span>
#include <vector>
#include <utility>

namespace editor {

namespace {

// The seven placeholders are in the order elementValues binds them, and the four of kListKey are
// in the order listValues binds them.
const QString kKey = QStringLiteral(
    " WHERE Cliente = ? AND Obra = ? AND Frente = ? AND Lista = ? AND Elemento = ? AND Numero = ? "
    "AND Plano = ?");
const QString kListKey =
    QStringLiteral(" WHERE Cliente = ? AND Obra = ? AND Frente = ? AND Lista = ?");

QVariantList elementValues(const ElementKey& k) {
    return {k.cliente, k.obra, k.frente, k.lista, k.elemento, k.numero, k.plano};
}
QVariantList listValues(const ElementKey& k) { return {k.cliente, k.obra, k.frente, k.lista}; }

// Every column a save writes, in ListaD order of the save. Empty cells are
// bound as Null, which is what leaving them out of the insert gives.
const QString& insertStatement() {
    // The list has 23 named columns, then M, T and L for each slot, then the three flag columns,
    // so its length is kInsertColumns. Slot k, counted from zero, sits at FirstDimension + 3k. The
    // Slot enum below indexes into this order.
    static const QString sql = [] {
        QStringList cols{"Tipo",    "Cliente",  "Obra",     "Frente",  "Lista",     "Elemento",
                         "Fila",    "Numero",   "Plano",    "PesoE",   "CantidadE", "Marca",
                         "MarcaL",  "Diametro", "Longitud", "NFigura", "Cantidad",  "Total",
                         "Calidad", "Figura",   "PesoU",    "PesoT",   "Imagen"};
        for (int k = 1; k <= kSlots; ++k)
            cols << QStringLiteral("M%1").arg(k) << QStringLiteral("T%1").arg(k)
                 << QStringLiteral("L%1").arg(k);
        cols << "Codigo"
             << "Fabricacion"
             << "Transporte";
        QStringList marks;
        // Each column gets exactly one placeholder, so every row must hold kInsertColumns values.
        for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
        return QStringLiteral("INSERT INTO ListaD (%1) VALUES (%2)")
            .arg(cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }();
    return sql;
}
// Must stay equal to the number of names built above, or the insert gets the wrong number of bound
// values.
constexpr int kInsertColumns = 23 + 3 * kSlots + 3;
// Positions in the insert row: Marca = 11 is the twelfth name above, and Flags is the index of
// Codigo, followed by Fabricacion and Transporte.
enum Slot {
    Marca = 11,
    MarcaL,
    Diametro,
    Longitud,
    NFigura,
    Cantidad,
    Total,
    Calidad,
    Figura,
    PesoU,
    PesoT,
    Imagen,
    FirstDimension,
    Flags = FirstDimension + 3 * kSlots
};

// The values as they are stored, converted once: a save binds a thousand
// rows of seventy-odd columns.
using Row = std::vector<store::Bound>;

// Key fields are stored as text even when empty ("" for no sector), so a
// save's delete finds them again; other empty cells are left null.
store::Bound keyText(const QString& field) {
    // The type is always Text, even for an empty field. A stored "" then matches `Frente = ?`
    // bound to "", which a NULL never would.
    store::Bound b;
    b.type = store::Bound::Text;
    store::assignUtf8(b.text, field);
    return b;
}
// An empty cell gives a default Bound, which the comment on insertStatement binds as Null.
store::Bound text(const QString& cell) { return cell.isEmpty() ? store::Bound() : keyText(cell); }
// Kept whole when it is whole, as the statement builder keeps numbers.
store::Bound numberBound(double v) {
    store::Bound b;
    store::setNumber(b, v);
    return b;
}
store::Bound number(const QString& cell) {
    return cell.isEmpty() ? store::Bound() : numberBound(store::leadingNumber(cell));
}
store::Bound wholeNumber(const QString& cell) {
    return cell.isEmpty() ? store::Bound()
                          : numberBound(store::roundHalfEven(store::leadingNumber(cell), 0));
}
// Both an integer 0 and a real 0.0 become null, so a dimension of "0" is stored the same way as an
// empty one.
store::Bound nonZero(const QString& cell) {
    store::Bound v = number(cell);
    const bool zero = (v.type == store::Bound::Integer && v.integer == 0) ||
                      (v.type == store::Bound::Real && v.real == 0.0);
    return zero ? store::Bound() : v;
}

// A number cell for a statement of few values.
QVariant numberValue(const QString& cell) { return store::variantOf(number(cell)); }

// The values every row of the element shares, with the row's own Fila and Marca.
Row rowStart(const SaveInput& in, int row, const QString& marca) {
    // Positions 0 to 10 follow the insert column order. Fila is stored as a number, and an empty
    // mark falls back to the row number, so row 3 with no mark stores Marca "3".
    Row v(kInsertColumns);
    const ElementKey& k = in.key;
    v[0] = keyText(tipoOf(in.visible));
    v[1] = keyText(k.cliente), v[2] = keyText(k.obra), v[3] = keyText(k.frente),
    v[4] = keyText(k.lista);
    v[5] = keyText(k.elemento), v[6] = numberBound(row), v[7] = keyText(k.numero),
    v[8] = keyText(k.plano);
    v[9] = number(in.pesoE), v[10] = number(in.cantidadE);
    v[Marca] = keyText(marca.isEmpty() ? QString::number(row) : marca);
    return v;
}

Row barRow(const SaveInput& in, int row, const BarLine& b) {
    Row v = rowStart(in, row, b.marca);
    v[MarcaL] = text(b.marcaL), v[Diametro] = text(b.diametro),
    v[Longitud] = wholeNumber(b.longitud);
    v[NFigura] = text(b.nFigura), v[Cantidad] = number(b.cantidad), v[Total] = number(b.total);
    v[Calidad] = text(b.calidad), v[Figura] = text(b.figura), v[PesoU] = number(b.pesoU);
    v[PesoT] = number(b.pesoT), v[Imagen] = text(b.imagen);
    // Each slot writes its letter, its type and its value into three consecutive columns, the
    // value as null when it is zero.
    for (int k = 0; k < kSlots; ++k) {
        v[FirstDimension + 3 * k] = text(b.dims[size_t(k)].letra);
        v[FirstDimension + 3 * k + 1] = text(b.dims[size_t(k)].tipo);
        v[FirstDimension + 3 * k + 2] = nonZero(b.dims[size_t(k)].valor);
    }
    v[Flags] = number(b.codigo), v[Flags + 1] = number(b.fabricacion),
    v[Flags + 2] = number(b.transporte);
    return v;
}

// The stock code goes into Marca, the name is cut to 20 characters, and the quantity fills both
// Cantidad and Total.
Row stockRow(const SaveInput& in, int row, const StockLine& s) {
    Row v = rowStart(in, row, s.codigo);
    v[MarcaL] = text(s.nombre.left(20));
    v[Cantidad] = v[Total] = number(s.cantidad);
    v[PesoU] = number(s.pesoU), v[PesoT] = number(s.pesoT), v[Calidad] = text(s.calidad);
    return v;
}

// Diametro is the fixed text "M". Length, width and area also go into L13 to L15, the slots
// traerLista reads back from l[12], l[13] and l[14].
Row meshRow(const SaveInput& in, int row, const MeshLine& m) {
    Row v = rowStart(in, row, m.codigo);
    v[Diametro] = keyText(QStringLiteral("M"));
    v[Figura] = text(m.codigo), v[MarcaL] = text(m.nombre.left(20));
    v[Longitud] = v[FirstDimension + 3 * 12 + 2] = number(m.longitud); // L13
    v[FirstDimension + 3 * 13 + 2] = number(m.ancho);                  // L14
    v[FirstDimension + 3 * 14 + 2] = number(m.area);                   // L15
    v[NFigura] = text(m.unidad), v[Cantidad] = v[Total] = number(m.cantidad);
    v[PesoU] = number(m.pesoU), v[PesoT] = number(m.pesoT), v[Calidad] = text(m.calidad);
    return v;
}

// The rows of the visible grid that are saved, as insert values.
std::vector<Row> rowsToSave(const SaveInput& in) {
    std::vector<Row> out;
    // The condition i + 1 < size skips the last entry, which is the grid's entry row, and does
    // nothing for an empty grid. Fila is the grid position, so skipped rows leave gaps: keeping
    // rows 1 and 3 stores Fila 1 and 3.
    auto walk = [&](const auto& lines, auto keep, auto convert) {
        for (size_t i = 0; i + 1 < lines.size(); ++i)
            if (keep(lines[i])) out.push_back(convert(in, int(i) + 1, lines[i]));
    };
    // Only the visible grid is converted. The other grids are ignored here.
    switch (in.visible) {
    case LineKind::Bars: walk(in.bars, isStoredBar, barRow); break;
    case LineKind::Stock:
        walk(
            in.stock,
            [](const StockLine& s) { return !s.codigo.isEmpty() && !s.cantidad.isEmpty(); },
            stockRow);
        break;
    case LineKind::Mesh:
        walk(
            in.meshes,
            [](const MeshLine& m) { return !m.codigo.isEmpty() && !m.cantidad.isEmpty(); },
            meshRow);
        break;
    }
    return out;
}

SaveResult refused(const QString& message, ui::Icon icon) {
    SaveResult r;
    r.message = message;
    r.icon = icon;
    return r;
}

} // namespace

bool isStoredBar(const BarLine& b) {
    return !b.diametro.isEmpty() && !b.longitud.isEmpty() && !b.nFigura.isEmpty() &&
           !b.cantidad.isEmpty();
}

SaveResult grabaLista(store::Database& db, const SaveInput& in) {
    // This check covers every bar row, the entry row included, whichever grid is visible. A row
    // with a mark and a length that reads as 0 stops the save, and the message gives its 1-based
    // row.
    for (size_t i = 0; i < in.bars.size(); ++i) {
        const BarLine& b = in.bars[i];
        // An empty length is an unfinished row, which is simply not saved.
        if (!b.marca.isEmpty() && !b.longitud.isEmpty() && store::leadingNumber(b.longitud) == 0.0)
            return refused(
                QStringLiteral("La Longitud de corte es 0 en la fila %1 Ingrese el valor")
                    .arg(i + 1),
                ui::Icon::None);
    }
    const ElementKey& k = in.key;
    // The fields are checked in this order and the first empty one decides the message. Frente is
    // not required and is stored as "" when empty.
    const std::pair<const QString*, const char*> required[] = {
        {&k.cliente, "Para poder grabar es necesario que el Cliente este selecionado"},
        {&k.obra, "Para poder grabar es necesario que la Obra este selecionada"},
        {&k.lista, "Para poder grabar es necesario que la Lista de Hierros este digitada"},
        {&k.elemento, "Para poder grabar es necesario que el Elemento este digitado"},
        {&k.numero, "Para poder grabar es necesario que el Numero este digitado"},
        {&k.plano, "Para poder grabar es necesario que el Plano este digitado"},
    };
    for (const auto& [value, message] : required)
        if (value->isEmpty()) return refused(QString::fromUtf8(message), ui::Icon::Critical);

    SaveResult result;
    try {
        // All rows are converted before the transaction starts.
        const std::vector<Row> rows = rowsToSave(in);
        auto tx = db.transaction();
        // The header is created only when the list has none, and its Pesop comes from restOfList.
        if (db.scalar(QStringLiteral("SELECT 1 FROM Lista") + kListKey, listValues(k)).isNull()) {
            db.executeWith(QStringLiteral("INSERT INTO Lista (Cliente, Obra, Lista, Frente, Pesop) "
                                          "VALUES (?, ?, ?, ?, ?)"),
                           {k.cliente, k.obra, k.lista, k.frente, numberValue(in.restOfList)});
            result.headerCreated = true;
        }
        // The summary change is created before the delete and applied after the inserts but before
        // the commit, so rows and summary are committed together.
        SummaryChange summary(db, k);
        // Only rows of the visible Tipo are replaced. The element's rows of other kinds stay.
        db.executeWith(QStringLiteral("DELETE FROM ListaD") + kKey +
                           QStringLiteral(" AND Tipo = ?"),
                       elementValues(k) << tipoOf(in.visible));
        for (const Row& values : rows)
            db.executeWith(insertStatement(), std::span<const store::Bound>(values));
        summary.apply();
        tx.commit();
        result.saved = true;
        result.rowsSaved = int(rows.size());
    } catch (const store::Error& e) { result = refused(e.described(), ui::Icon::Critical); }
    return result;
}

LoadMode loadModeOf(const QString& elemento) {
    // The checks are case-sensitive and run in this order, so a name containing both "Productos
    // Stock" and "Malla Cortada" loads as Stock.
    if (elemento.contains(QLatin1String("Productos Stock"))) return LoadMode::Stock;
    if (elemento.contains(QLatin1String("Malla Cortada"))) return LoadMode::CutMeshes;
    if (elemento.contains(QLatin1String("Malla Estandar"))) return LoadMode::StandardMeshes;
    return LoadMode::Bars;
}

LineKind kindOf(LoadMode mode) {
    switch (mode) {
    case LoadMode::Stock: return LineKind::Stock;
    case LoadMode::StandardMeshes:
    case LoadMode::CutMeshes: return LineKind::Mesh;
    case LoadMode::Bars: break;
    }
    return LineKind::Bars;
}

namespace {

// The columns a load reads, looked up once per load rather than per cell.
struct Columns {
    // Each index is looked up once when the cursor opens. Every name must also appear in
    // loadColumns.
    explicit Columns(const store::Cursor& c) {
        auto at = [&](const char* name) { return c.indexOf(QString::fromLatin1(name)); };
        marca = at("Marca"), marcaL = at("MarcaL"), cantidad = at("Cantidad"),
        diametro = at("Diametro");
        calidad = at("Calidad"), figura = at("Figura"), nFigura = at("NFigura"),
        longitud = at("Longitud");
        imagen = at("Imagen"), pesoU = at("PesoU"), codigo = at("Codigo"),
        fabricacion = at("Fabricacion");
        transporte = at("Transporte"), cantidadE = at("CantidadE"), pesoE = at("PesoE");
        for (int k = 1; k <= kSlots; ++k) {
            m[k - 1] = c.indexOf(QStringLiteral("M%1").arg(k));
            t[k - 1] = c.indexOf(QStringLiteral("T%1").arg(k));
            l[k - 1] = c.indexOf(QStringLiteral("L%1").arg(k));
        }
    }
    int marca, marcaL, cantidad, diametro, calidad, figura, nFigura, longitud, imagen, pesoU,
        codigo, fabricacion, transporte, cantidadE, pesoE;
    std::array<int, kSlots> m, t, l;
};

// Every column the load reads, bars, stock and meshes alike.
const QString& loadColumns() {
    // These names must match those that Columns looks up. Tipo is not selected because the query
    // filters on it.
    static const QString text = [] {
        QString s =
            QStringLiteral("Marca, MarcaL, Cantidad, Diametro, Calidad, Figura, NFigura, Longitud, "
                           "Imagen, PesoU, Codigo, Fabricacion, Transporte, CantidadE, PesoE");
        for (int k = 1; k <= kSlots; ++k) s += QStringLiteral(", M%1, T%1, L%1").arg(k);
        return s;
    }();
    return text;
}

LoadedBar loadBar(const store::Cursor& c, const Columns& at) {
    LoadedBar out;
    BarLine& b = out.line;
    b.marca = c.text(at.marca), b.marcaL = c.text(at.marcaL), b.cantidad = c.text(at.cantidad);
    b.diametro = c.text(at.diametro), b.calidad = c.text(at.calidad), b.figura = c.text(at.figura);
    b.nFigura = c.text(at.nFigura), b.longitud = c.text(at.longitud), b.imagen = c.text(at.imagen);
    // A length of zero or less leaves pesoUFormula empty and avoids dividing by zero. For example,
    // pesoU 1.5 and length 300 give 1.5 / 3 = 0.5, multiplied by (D#/100).
    const double longitud = c.number(at.longitud);
    if (longitud > 0)
        // Weight per metre back from the stored piece weight, to the precision
        // of a catalogue value rather than the float remainder of a division.
        out.pesoUFormula =
            QStringLiteral("(D#/100)*") +
            store::formatNumber(store::roundHalfEven(c.number(at.pesoU) / (longitud / 100), 9));
    for (int k = 0; k < kSlots; ++k) {
        DimensionSlot& s = b.dims[size_t(k)];
        s.letra = c.text(at.m[size_t(k)]);
        s.tipo = c.text(at.t[size_t(k)]);
        s.valor = c.text(at.l[size_t(k)]);
    }
    b.codigo = c.text(at.codigo), b.fabricacion = c.text(at.fabricacion),
    b.transporte = c.text(at.transporte);
    return out;
}

QString wholeKilos(double v) { return store::formatNumber(store::roundHalfEven(v, 0)); }

} // namespace

LoadedElement traerLista(store::Database& db, const ElementKey& key, LoadMode mode) {
    LoadedElement out;
    const QVariant element =
        db.scalar(QStringLiteral("SELECT Sum(PesoT) FROM ListaD") + kKey, elementValues(key));
    const double elementKilos = store::roundHalfEven(element.toDouble(), 0);
    out.elementWeight = wholeKilos(elementKilos);
    const QVariant list =
        db.scalar(QStringLiteral("SELECT Sum(PesoT) FROM ListaD") + kListKey, listValues(key));
    // The list's special meshes weigh in the list too.
    const double meshes = specialMeshWeight(db, key);
    // Both totals are rounded before subtracting: a list of 1234.6 with an element of 234.4 gives
    // 1235 - 234 = 1001. restOfList stays empty only when the list has no rows and no mesh weight.
    if (!list.isNull() || meshes != 0)
        out.restOfList =
            wholeKilos(store::roundHalfEven(list.toDouble() + meshes, 0) - elementKilos);

    const LineKind kind = kindOf(mode);
    store::Cursor c =
        db.queryWith(QStringLiteral("SELECT ") + loadColumns() + QStringLiteral(" FROM ListaD") +
                         kKey + QStringLiteral(" AND Tipo = ? ORDER BY Fila, rowid"),
                     elementValues(key) << tipoOf(kind));
    const Columns at(c);
    while (c.next()) {
        // The element-level quantity and weight are taken from the first row only.
        if (!out.found) {
            out.found = true;
            out.cantidad = c.text(at.cantidadE);
            out.pesoE = c.text(at.pesoE);
        }
        switch (kind) {
        case LineKind::Bars: out.bars.push_back(loadBar(c, at)); break;
        case LineKind::Stock: {
            StockLine s;
            // Stock and mesh codes are read from Marca, where stockRow and meshRow stored them.
            s.codigo = c.text(at.marca), s.cantidad = c.text(at.cantidad);
            out.stock.push_back(s);
            break;
        }
        case LineKind::Mesh: {
            MeshLine m;
            m.codigo = c.text(at.marca), m.cantidad = c.text(at.cantidad);
            m.longitud = c.text(at.l[12]), m.ancho = c.text(at.l[13]), m.area = c.text(at.l[14]);
            out.meshes.push_back(m);
            break;
        }
        }
    }
    return out;
}

bool borrarElemento(store::Database& db, const ElementKey& key) {
    auto tx = db.transaction();
    SummaryChange summary(db, key);
    // The delete has no Tipo filter, so every kind of row for the element goes.
    db.executeWith(QStringLiteral("DELETE FROM ListaD") + kKey, elementValues(key));
    summary.apply();
    // The header is removed only when the list has no ListaD rows and no special-mesh headers or
    // lines left.
    const bool last =
        db.scalar(QStringLiteral("SELECT 1 FROM ListaD") + kListKey, listValues(key)).isNull() &&
        !hasSpecialMeshes(db, key);
    if (last) db.executeWith(QStringLiteral("DELETE FROM Lista") + kListKey, listValues(key));
    tx.commit();
    return last;
}

bool borrarLista(store::Database& db, const ElementKey& key) {
    // An empty list name returns before any transaction or delete.
    if (key.lista.isEmpty()) return false;
    auto tx = db.transaction();
    db.executeWith(QStringLiteral("DELETE FROM Lista") + kListKey, listValues(key));
    db.executeWith(QStringLiteral("DELETE FROM ListaD") + kListKey, listValues(key));
    deleteSpecialMeshes(db, key);
    // The list name's other sectors keep their rows.
    rebuildSummary(db, key.cliente, key.obra, key.lista);
    tx.commit();
    return true;
}

QString deleteElementQuestion(const ElementKey& k) {
    return QStringLiteral("Desea Eliminar el Elemento ") + k.elemento + QStringLiteral(" Numero ") +
           k.numero + QStringLiteral(" Plano ") + k.plano;
}

QString deleteListQuestion(const ElementKey& k) {
    return QStringLiteral("Esta seguro de Eliminar esta Lista ") + k.lista;
}

QString closeQuestion(const ElementKey& k) {
    // Lista, Frente and the header fields are not checked. Any one of these five being empty skips
    // the question.
    for (const QString* v : {&k.cliente, &k.obra, &k.elemento, &k.numero, &k.plano})
        if (v->isEmpty()) return QString();
    return QStringLiteral("Desea Guardar los Cambios efectuados en ") + k.elemento +
           QStringLiteral("  ") + k.numero;
}

QString newElementQuestion(LineKind visible) {
    const char* what = visible == LineKind::Mesh    ? "la malla"
                       : visible == LineKind::Stock ? "el articulo de stock"
                                                    : "el elemento";
    return QStringLiteral("Si no graba %1 que esta digitando la digitacion se perdera. Desea "
                          "Grabar los cambios")
        .arg(QString::fromUtf8(what));
}

QString collapseBlanks(QString text) {
    // A single replace pass halves each run of blanks, so the loop repeats until no pair is left:
    // four blanks become two, then one.
    while (text.contains(QStringLiteral("  ")))
        text.replace(QStringLiteral("  "), QStringLiteral(" "));
    return text;
}

QString elementEntry(const QString& elemento, const QString& numero) {
    // The two blanks are kept as they are, so this text differs from what collapseBlanks would
    // produce.
    return elemento + QStringLiteral("  ") + numero;
}

ElementFields limpiarLista() {
    // The values are in the order elemento, numero, plano, cantidad, pesoE: numero, plano and
    // cantidad become "1", and the other two are emptied.
    return {QString(), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QString()};
}

ElementFields afterDelete(bool wholeList) {
    ElementFields f = limpiarLista();
    // Deleting a whole list also clears plano, while deleting an element keeps it at "1".
    if (wholeList) f.plano.clear();
    return f;
}

} // namespace editor
