#include "exchange/listexport/listrows.h"

#include "store/numbers.h"

#include <QHash>

#include <algorithm>
#include <map>

namespace exchange {

namespace {

// Bar lines first, stock and meshes after; elements by name, then by number
// with "2" before "10"; then the grid row.
const QString kRowsSql = QStringLiteral(
    "SELECT * FROM ListaD WHERE Cliente = ? AND Obra = ? AND Frente = ? AND Lista = ? "
    "ORDER BY Tipo <> 'FI', Tipo, Elemento, length(Numero), Numero, Plano, Fila");

struct SlotColumns {
    QString letter[editor::kDimensionSlots], type[editor::kDimensionSlots],
        value[editor::kDimensionSlots];
    SlotColumns() {
        for (int k = 0; k < editor::kDimensionSlots; ++k) {
            letter[k] = QStringLiteral("M%1").arg(k + 1);
            type[k] = QStringLiteral("T%1").arg(k + 1);
            value[k] = QStringLiteral("L%1").arg(k + 1);
        }
    }
};

ListRow rowOf(const store::Cursor& c, const SlotColumns& slotNames) {
    ListRow r;
    r.tipo = c.text(u"Tipo");
    r.elemento = c.text(u"Elemento");
    r.numero = c.text(u"Numero");
    r.plano = c.text(u"Plano");
    r.marca = c.text(u"Marca");
    r.marcaL = c.text(u"MarcaL");
    r.fila = int(c.number(u"Fila"));
    r.cantidadE = c.number(u"CantidadE");
    r.cantidad = c.number(u"Cantidad");
    r.total = c.number(u"Total");
    r.calidad = c.text(u"Calidad");
    r.diametro = c.text(u"Diametro");
    r.figura = c.text(u"Figura");
    r.nFigura = c.text(u"NFigura");
    r.longitud = c.number(u"Longitud");
    r.pesoU = c.number(u"PesoU");
    r.pesoT = c.number(u"PesoT");
    for (int k = 0; k < editor::kDimensionSlots; ++k) {
        const QString letter = c.text(slotNames.letter[k]);
        if (letter.isEmpty()) continue;
        std::optional<double> value;
        if (!c.isNull(slotNames.value[k])) value = c.number(slotNames.value[k]);
        r.dims.push_back({letter, c.text(slotNames.type[k]), value});
    }
    r.codigo = c.number(u"Codigo") == 1;
    r.fabricacion = c.number(u"Fabricacion") == 2;
    r.transporte = c.number(u"Transporte") == 3;
    return r;
}

// Numbered bar sizes by number, ribbed wire ("5mm") after them by diameter.
bool sizeBefore(const QString& a, const QString& b) {
    const bool wireA = a.contains(QLatin1String("mm"), Qt::CaseInsensitive);
    const bool wireB = b.contains(QLatin1String("mm"), Qt::CaseInsensitive);
    if (wireA != wireB) return wireB;
    const double na = store::leadingNumber(a), nb = store::leadingNumber(b);
    return na != nb ? na < nb : a < b;
}

} // namespace

ListNames listNames(store::Database& db, const ListKey& key) {
    ListNames names;
    names.cliente =
        db.scalar(QStringLiteral("SELECT Nombre FROM Empresas WHERE Codigo = ?"), {key.cliente})
            .toString();
    names.obra =
        db.scalar(QStringLiteral("SELECT Nombre FROM Obras WHERE Empresa = ? AND Codigo = ?"),
                  {key.cliente, key.obra})
            .toString();
    return names;
}

std::vector<ElementRef> listElements(store::Database& db, const ListKey& key) {
    std::vector<ElementRef> out;
    auto c = db.query(
        QStringLiteral("SELECT Elemento, Numero FROM ListaD WHERE Cliente = ? AND Obra = ? AND "
                       "Frente = ? AND Lista = ? GROUP BY Elemento, Numero "
                       "ORDER BY Elemento, length(Numero), Numero"),
        key.cliente, key.obra, key.frente, key.lista);
    while (c.next())
        out.push_back({c.text(u"Elemento"), c.text(u"Numero")});
    return out;
}

std::vector<ListRow> readListRows(store::Database& db, const ListKey& key,
                                  const std::vector<ElementRef>& elements,
                                  const std::function<bool(int)>& progress) {
    static const SlotColumns slotNames;
    std::vector<ListRow> rows;
    auto c = db.query(kRowsSql, key.cliente, key.obra, key.frente, key.lista);
    while (c.next()) {
        if (!elements.empty()) {
            const ElementRef e{c.text(u"Elemento"), c.text(u"Numero")};
            if (std::find(elements.begin(), elements.end(), e) == elements.end()) continue;
        }
        rows.push_back(rowOf(c, slotNames));
        if (progress && rows.size() % 500 == 0 && !progress(int(rows.size()))) break;
    }
    return rows;
}

std::vector<SummaryLine> summarize(const std::vector<ListRow>& rows) {
    struct Key {
        int order;
        QString diametro, calidad;
    };
    auto before = [](const Key& a, const Key& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.diametro != b.diametro)
            return a.order == 0 ? sizeBefore(a.diametro, b.diametro) : a.diametro < b.diametro;
        return a.calidad < b.calidad;
    };
    std::map<Key, SummaryLine, decltype(before)> groups(before);
    for (const ListRow& r : rows) {
        const bool bar = r.tipo == QLatin1String("FI");
        const int order = bar ? 0 : r.tipo == QLatin1String("PS") ? 1 : 2;
        const QString what = bar ? r.diametro : r.marca;
        SummaryLine& line = groups[{order, what, r.calidad}];
        if (line.kind.isEmpty()) {
            line.kind = order == 0   ? QStringLiteral("Barras")
                        : order == 1 ? QStringLiteral("Productos stock")
                                     : QStringLiteral("Mallas");
            line.diametro = what;
            line.calidad = r.calidad;
        }
        line.piezas += r.total;
        if (bar) line.metros += r.total * r.longitud / 100;
        // As the list summary adds them: each line's weight to the gram.
        line.peso = store::roundHalfEven(line.peso + store::roundHalfEven(r.pesoT, 3), 3);
    }
    std::vector<SummaryLine> out;
    for (auto& [key, line] : groups)
        out.push_back(line);
    return out;
}

} // namespace exchange
