/*
 * Reads a list's lines from ListaD with one query whose column order the Col enum mirrors, builds
 * a ListRow from each and attaches the client's own shape to bars. forEachListRow streams the
 * rows, readListRows collects them, and rowsOf replays a collected vector as a RowSource.
 * SummaryTally groups rows by kind, by size or code and by grade. It adds quantities by the way
 * each line is sold, keeps weights rounded, and sorts the groups when asked.
 */
#include "exchange/listexport/listrows.h"

#include "editor/shapes/client/clientshapestore.h"
#include "store/numbers.h"

#include <QHash>

#include <algorithm>

namespace exchange {

namespace {

// The columns read, in this order; the slots' letter, type and value after them.
enum Col {
    // Positions must match the SELECT list in rowsSql one for one. ItemNombre and ItemUnidad are
    // the two subqueries, Ancho reads L14, and FirstSlot is where slot 1's M, T, L triple begins.
    Tipo,
    Elemento,
    Numero,
    Plano,
    Marca,
    MarcaL,
    Fila,
    CantidadE,
    Cantidad,
    Total,
    Calidad,
    Diametro,
    Figura,
    NFigura,
    Longitud,
    PesoU,
    PesoT,
    Codigo,
    Fabricacion,
    Transporte,
    ItemNombre,
    ItemUnidad,
    Ancho,
    FirstSlot
};

// Bar lines first, stock and meshes after; elements by name, then by number
// with "2" before "10"; then the grid row.
QString rowsSql() {
    // min() makes each subquery yield a single value even when Items holds several rows for one
    // type and code. No catalogue row gives null, which reads as empty text.
    QString columns =
        QStringLiteral("Tipo, Elemento, Numero, Plano, Marca, MarcaL, Fila, CantidadE, Cantidad, "
                       "Total, Calidad, Diametro, Figura, NFigura, Longitud, PesoU, PesoT, Codigo, "
                       "Fabricacion, Transporte, "
                       // A product's catalogue name and unit; bars need neither.
                       "CASE WHEN Tipo <> 'FI' THEN (SELECT min(i.Nombre) FROM Items AS i "
                       "WHERE i.Tipo = ListaD.Tipo AND i.Codigo = ListaD.Marca) END, "
                       "CASE WHEN Tipo <> 'FI' THEN (SELECT min(i.Unidad) FROM Items AS i "
                       "WHERE i.Tipo = ListaD.Tipo AND i.Codigo = ListaD.Marca) END, "
                       "L14");
    // Each slot adds three columns, so slot k's letter sits at FirstSlot + 3·(k−1), which is the
    // layout rowOf reads.
    for (int k = 1; k <= editor::kDimensionSlots; ++k)
        columns += QStringLiteral(", M%1, T%1, L%1").arg(k);
    // Tipo <> 'FI' is 0 for bars and 1 otherwise, so bars sort first. Sorting on length(Numero)
    // before Numero is what puts "2" ahead of "10".
    return QStringLiteral(
               "SELECT %1 FROM ListaD WHERE Cliente = ? AND Obra = ? AND Frente = ? AND Lista = ? "
               "ORDER BY Tipo <> 'FI', Tipo, Elemento, length(Numero), Numero, Plano, Fila")
        .arg(columns);
}

// A number stored where a text is expected reads as its shortest decimal, a
// text where a number is expected by its leading number, null as empty or 0.
QString text(const store::Cursor& c, int i) { return c.text(i); }

// Keeps null apart from 0 so that a slot's value can stay unset.
std::optional<double> maybeNumber(const store::Cursor& c, int i) {
    if (c.isNull(i)) return std::nullopt;
    return c.number(i);
}

double number(const store::Cursor& c, int i) { return c.number(i); }

ListRow rowOf(const store::Cursor& c) {
    ListRow r;
    r.tipo = text(c, Tipo);
    r.elemento = text(c, Elemento);
    r.numero = text(c, Numero);
    r.plano = text(c, Plano);
    r.marca = text(c, Marca);
    r.marcaL = text(c, MarcaL);
    // The stored row number is truncated to an int.
    r.fila = int(number(c, Fila));
    r.cantidadE = number(c, CantidadE);
    r.cantidad = number(c, Cantidad);
    r.total = number(c, Total);
    r.calidad = text(c, Calidad);
    r.diametro = text(c, Diametro);
    r.figura = text(c, Figura);
    r.nFigura = text(c, NFigura);
    r.longitud = number(c, Longitud);
    r.pesoU = number(c, PesoU);
    r.pesoT = number(c, PesoT);
    // These flags are stored as the codes 1, 2 and 3. Any other value, null included, reads false.
    r.codigo = number(c, Codigo) == 1;
    r.fabricacion = number(c, Fabricacion) == 2;
    r.transporte = number(c, Transporte) == 3;
    r.nombre = text(c, ItemNombre);
    r.unidad = text(c, ItemUnidad);
    // Only mesh lines read Ancho from L14. Other lines keep ancho at 0.
    if (r.isMesh()) {
        r.ancho = number(c, Ancho);
        // The mesh grid keeps the unit it showed in NFigura.
        if (r.unidad.isEmpty()) r.unidad = r.nFigura;
    }
    for (int k = 0; k < editor::kDimensionSlots; ++k) {
        const int at = FirstSlot + 3 * k;
        QString letter = text(c, at);
        // A slot with no letter is skipped, so dims holds only filled slots and later slots are
        // still read after a gap.
        if (letter.isEmpty()) continue;
        r.dims.push_back({std::move(letter), text(c, at + 1), maybeNumber(c, at + 2)});
    }
    return r;
}

// Numbered bar sizes by number, ribbed wire ("5mm") after them by diameter.
bool sizeBefore(const QString& a, const QString& b) {
    // Wire sizes sort after numbered ones: when exactly one of the two is wire, a comes first only
    // if b is the wire. Sizes of the same kind compare by leading number ("5mm" before "8mm").
    // Equal numbers fall back to text order, so the order stays strict.
    const bool wireA = a.contains(QLatin1String("mm"), Qt::CaseInsensitive);
    const bool wireB = b.contains(QLatin1String("mm"), Qt::CaseInsensitive);
    if (wireA != wireB) return wireB;
    const double na = store::leadingNumber(a), nb = store::leadingNumber(b);
    return na != nb ? na < nb : a < b;
}

} // namespace

// Bars and meshes always count by the piece, whatever their unit. Other lines go by the trimmed,
// upper-cased unit, so " kg" reads ByKilo. An unknown or empty unit gives Other.
Sale saleOf(const QString& tipo, const QString& unidad) {
    if (tipo == QLatin1String("FI") || tipo == QLatin1String("MA")) return Sale::ByUnit;
    const QString u = unidad.trimmed().toUpper();
    if (u == QLatin1String("UN") || u == QLatin1String("UND") || u == QLatin1String("U"))
        return Sale::ByUnit;
    if (u == QLatin1String("M") || u == QLatin1String("ML")) return Sale::ByMetre;
    if (u == QLatin1String("KG") || u == QLatin1String("KGS")) return Sale::ByKilo;
    return Sale::Other;
}

ListNames listNames(store::Database& db, const ListKey& key) {
    ListNames names;
    names.cliente =
        db.scalar(QStringLiteral("SELECT Nombre FROM Empresas WHERE Codigo = ?"), {key.cliente})
            .toString();
    // A project is looked up by client and code together, since its code is matched within its
    // Empresa.
    names.obra =
        db.scalar(QStringLiteral("SELECT Nombre FROM Obras WHERE Empresa = ? AND Codigo = ?"),
                  {key.cliente, key.obra})
            .toString();
    return names;
}

// Grouping yields each element and number once, in the same name-then-numeric order rowsSql uses,
// so the choices follow the export order.
std::vector<ElementRef> listElements(store::Database& db, const ListKey& key) {
    std::vector<ElementRef> out;
    auto c = db.query(
        QStringLiteral("SELECT Elemento, Numero FROM ListaD WHERE Cliente = ? AND Obra = ? AND "
                       "Frente = ? AND Lista = ? GROUP BY Elemento, Numero "
                       "ORDER BY Elemento, length(Numero), Numero"),
        key.cliente, key.obra, key.frente, key.lista);
    while (c.next()) out.push_back({c.text(u"Elemento"), c.text(u"Numero")});
    return out;
}

int forEachListRow(store::Database& db, const ListKey& key, const std::vector<ElementRef>& elements,
                   const std::function<bool(ListRow&)>& each) {
    // The SQL is built once, on the first call.
    static const QString sql = rowsSql();
    int handed = 0;
    auto c = db.query(sql, key.cliente, key.obra, key.frente, key.lista);
    editor::ClientShapeBook shapes(db, key.cliente);
    while (c.next()) {
        // An empty choice means the whole list. Otherwise each row is matched by a linear search
        // of the chosen elements.
        if (!elements.empty()) {
            const ElementRef e{text(c, Elemento), text(c, Numero)};
            if (std::find(elements.begin(), elements.end(), e) == elements.end()) continue;
        }
        // Counts every row passed to `each`, including the one whose false return stops the loop.
        ++handed;
        ListRow r = rowOf(c);
        // Only bars look up a client shape, by their figura. The shape's name fills NFigura only
        // when the line has none of its own.
        if (r.isBar()) r.clientShape = shapes.find(r.figura);
        if (r.clientShape && r.nFigura.isEmpty()) r.nFigura = r.clientShape->nombre;
        if (!each(r)) break;
    }
    return handed;
}

RowSource rowsOf(const std::vector<ListRow>& rows, const std::function<bool(int, int)>& progress) {
    // The source keeps `rows` by reference, so the vector must outlive every call of it. Progress
    // is asked before rows 0, 250, 500 and so on; stopping at row i leaves row i and later unsent.
    // The final report's answer is ignored.
    return [&rows, progress](const RowSink& sink) {
        const int total = int(rows.size());
        for (int i = 0; i < total; ++i) {
            if (progress && i % 250 == 0 && !progress(i, total)) return false;
            sink(rows[size_t(i)]);
        }
        if (progress) progress(total, total);
        return true;
    };
}

std::vector<ListRow> readListRows(store::Database& db, const ListKey& key,
                                  const std::vector<ElementRef>& elements,
                                  const std::function<bool(int)>& progress) {
    std::vector<ListRow> rows;
    forEachListRow(db, key, elements, [&](const ListRow& r) {
        rows.push_back(r);
        // Progress is asked after every 500th row kept. A false answer stops the read, and the row
        // just added stays in the result.
        return !(progress && rows.size() % 500 == 0 && !progress(int(rows.size())));
    });
    return rows;
}

void SummaryTally::add(const ListRow& r) {
    const bool bar = r.tipo == QLatin1String("FI");
    // PS is stock (order 1). Every other non-bar type counts as mesh (order 2).
    const int order = bar ? 0 : r.tipo == QLatin1String("PS") ? 1 : 2;
    const QString what = bar ? r.diametro : r.marca;
    // The 0x1f separator keeps fields from running together: order 1 with code "2A" and order 12
    // with "A" get different keys.
    const QString key = QString::number(order) + QChar(0x1f) + what + QChar(0x1f) + r.calidad;
    auto found = index_.constFind(key);
    if (found == index_.cend()) {
        SummaryLine fresh;
        fresh.kind = order == 0   ? QStringLiteral("Barras")
                     : order == 1 ? QStringLiteral("Productos stock")
                                  : QStringLiteral("Mallas");
        fresh.diametro = what;
        fresh.calidad = r.calidad;
        // The group's position is taken before the push, so groups keep first-seen order until
        // lines() sorts them.
        found = index_.insert(key, groups_.size());
        groups_.push_back({order, std::move(fresh)});
    }
    SummaryLine& line = groups_[*found].line;
    if (bar) {
        line.enPiezas = line.enMetros = true;
        line.piezas += r.total;
        // Bar length is in cm, so 12 pieces of 250 cm add 12 × 250 / 100 = 30 m.
        line.metros += r.total * r.longitud / 100;
    } else {
        switch (saleOf(r.tipo, r.unidad)) {
        case Sale::ByUnit:
            line.enPiezas = true;
            line.piezas += r.total;
            break;
        case Sale::ByMetre:
            line.enMetros = true;
            line.metros += r.total;
            break;
        case Sale::ByKilo:
            line.enKilos = true;
            line.kilos += r.total;
            break;
        // Other adds no quantity, but the line's weight below still counts.
        case Sale::Other: break;
        }
    }
    // As the list summary adds them: each line's weight to the gram.
    line.peso = store::roundHalfEven(line.peso + store::roundHalfEven(r.pesoT, 3), 3);
}

std::vector<SummaryLine> SummaryTally::lines() const {
    // Sorts pointers, so each SummaryLine is copied only once, into out.
    std::vector<const Group*> sorted;
    for (const Group& g : groups_) sorted.push_back(&g);
    std::sort(sorted.begin(), sorted.end(), [](const Group* a, const Group* b) {
        if (a->order != b->order) return a->order < b->order;
        const QString &da = a->line.diametro, &db = b->line.diametro;
        // Bars order by sizeBefore; stock and meshes order by code text. Grade breaks ties.
        if (da != db) return a->order == 0 ? sizeBefore(da, db) : da < db;
        return a->line.calidad < b->line.calidad;
    });
    std::vector<SummaryLine> out;
    out.reserve(sorted.size());
    for (const Group* g : sorted) out.push_back(g->line);
    return out;
}

// Gives the same result as streaming the rows through a SummaryTally one by one.
std::vector<SummaryLine> summarize(const std::vector<ListRow>& rows) {
    SummaryTally tally;
    for (const ListRow& r : rows) tally.add(r);
    return tally.lines();
}

} // namespace exchange
