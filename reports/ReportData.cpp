/*
 * Reads the rows a report shows from the store and shapes them into a ReportData. gatherReport
 * runs one query whose column list comes from lineColumns in the order of Col. Row converts each
 * cursor value, and lineOf turns a row into a ReportLine. Consecutive rows with the same five keys
 * become one ReportElement; the elements are then re-sorted with numberBefore, given machine
 * positions per whole list, and joined by the list's special meshes. refreshShapeCodes and
 * hasProblems are separate entry points that work on the same ListaD table.
 */
#include "reports/ReportData.h"

#include "editor/shapes/client/clientshapestore.h"
#include "editor/storage/summary.h"
#include "exchange/listexport/positions.h"
#include "store/numbers.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <map>

namespace reports {

namespace {

// The columns a report reads, in the order the reader below takes them.
enum Col {
    Tipo,
    Frente,
    Lista,
    Elemento,
    Numero,
    Plano,
    CantidadE,
    Marca,
    MarcaL,
    Cantidad,
    Total,
    Calidad,
    Diametro,
    Figura,
    NFigura,
    Longitud,
    PesoU,
    PesoT,
    PesoT3,
    Codigo,
    Fabricacion,
    Transporte,
    Descripcion,
    Unidad,
    // FirstSlot is 24, the index of d.M1: dimension slot k (from 0) has its letter at 24 + 3k, its
    // type at +1 and its value at +2.
    FirstSlot
};

// Built once by the static lambda; its order must stay in step with Col, because every read below
// is by position, not by name.
QString lineColumns() {
    static const QString columns = [] {
        QStringList c{QStringLiteral("d.Tipo"),
                      QStringLiteral("d.Frente"),
                      QStringLiteral("d.Lista"),
                      QStringLiteral("d.Elemento"),
                      QStringLiteral("d.Numero"),
                      QStringLiteral("d.Plano"),
                      QStringLiteral("d.CantidadE"),
                      QStringLiteral("d.Marca"),
                      QStringLiteral("d.MarcaL"),
                      QStringLiteral("d.Cantidad"),
                      QStringLiteral("d.Total"),
                      QStringLiteral("d.Calidad"),
                      QStringLiteral("d.Diametro"),
                      QStringLiteral("d.Figura"),
                      QStringLiteral("d.NFigura"),
                      QStringLiteral("d.Longitud"),
                      QStringLiteral("d.PesoU"),
                      QStringLiteral("d.PesoT"),
                      QStringLiteral("round(d.PesoT, 3)"),
                      QStringLiteral("d.Codigo"),
                      QStringLiteral("d.Fabricacion"),
                      QStringLiteral("d.Transporte"),
                      QStringLiteral("i.Nombre"),
                      QStringLiteral("i.Unidad")};
        // Each dimension slot adds three columns (M, T, L) after the 24 fixed ones, in the triple
        // order FirstSlot arithmetic expects.
        for (int k = 1; k <= editor::kDimensionSlots; ++k)
            c << QStringLiteral("d.M%1").arg(k) << QStringLiteral("d.T%1").arg(k)
              << QStringLiteral("d.L%1").arg(k);
        return c.join(QStringLiteral(", "));
    }();
    return columns;
}

// Values of the current row by position, read as the cursor reads them by
// name: a number as its shortest text, text as a leading number.
class Row {
public:
    // Holds only a reference to the cursor, so one Row follows the cursor as next() moves it and
    // always reads the current row.
    explicit Row(const store::Cursor& c) : c_(c) {}
    QVariant value(int i) const { return c_.value(i); }
    QString text(int i) const {
        const QVariant v = c_.value(i);
        if (v.isNull()) return QString();
        // A double goes through store::formatNumber, so numeric columns read as text take the
        // store's own number format.
        if (v.typeId() == QMetaType::Double) return store::formatNumber(v.toDouble());
        return v.toString();
    }
    double number(int i) const {
        const QVariant v = c_.value(i);
        if (v.isNull()) return 0.0;
        // Text in a numeric place counts only by its leading number, as store::leadingNumber reads
        // it.
        if (v.typeId() == QMetaType::QString) return store::leadingNumber(v.toString());
        return v.toDouble();
    }
    // Null or zero gives an empty flag; any other value gives up to 6 significant digits, so 2.0
    // becomes "2".
    QString flag(int i) const {
        const QVariant v = c_.value(i);
        if (v.isNull()) return QString();
        const double n = number(i);
        return n == 0 ? QString() : QString::number(n, 'g', 6);
    }

private:
    const store::Cursor& c_;
};

ReportLine lineOf(const Row& r) {
    ReportLine l;
    // Upper-cased so isBar, summaryWeight and the "MA" tests below match however the store spelled
    // the type.
    l.tipo = r.text(Tipo).toUpper();
    l.marca = r.text(Marca);
    l.marcaL = r.text(MarcaL);
    l.diametro = r.text(Diametro);
    l.calidad = r.text(Calidad);
    l.figura = r.text(Figura);
    l.nFigura = r.text(NFigura);
    l.descripcion = r.text(Descripcion);
    l.unidad = r.text(Unidad);
    l.cantidad = r.number(Cantidad);
    l.total = r.number(Total);
    l.longitud = r.number(Longitud);
    l.pesoU = r.number(PesoU);
    l.pesoT = r.number(PesoT);
    l.pesoT3 = r.number(PesoT3);
    for (int k = 0; k < editor::kDimensionSlots; ++k) {
        const int at = FirstSlot + 3 * k;
        // A slot with no letter is skipped rather than ending the loop, so dims keeps the filled
        // slots in slot order even across gaps.
        const QString letter = r.text(at).trimmed();
        if (letter.isEmpty()) continue;
        editor::Dimension d;
        d.letter = letter;
        // Only the first character of the type column is kept, upper-cased.
        d.type = r.text(at + 1).trimmed().left(1).toUpper();
        // A null value column leaves the Dimension's own default instead of the 0.0 that number()
        // would give.
        if (!r.value(at + 2).isNull()) d.value = r.number(at + 2);
        l.dims.push_back(d);
    }
    // For a mesh, index 24 + 39 + 2 = 65 is the value column of slot k = 13, the fourteenth
    // triple.
    if (l.tipo == QLatin1String("MA")) l.ancho = r.number(FirstSlot + 3 * 13 + 2); // L14
    l.flags.codigo = r.flag(Codigo);
    l.flags.fabricacion = r.flag(Fabricacion);
    l.flags.transporte = r.flag(Transporte);
    return l;
}

// Exact, case-sensitive comparison of the five keys, so rows join one element only while they
// arrive next to each other; this relies on the query's ORDER BY.
bool sameElement(const ReportElement& e, const Row& r) {
    return e.frente == r.text(Frente) && e.lista == r.text(Lista) &&
           e.elemento == r.text(Elemento) && e.numero == r.text(Numero) && e.plano == r.text(Plano);
}

int compareText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive); }

// Builds the ListRow handed to Positions::of from the element's sheet and the line's own fields.
exchange::ListRow machineLine(const ReportElement& e, const ReportLine& l) {
    exchange::ListRow r;
    r.tipo = l.tipo;
    r.plano = e.plano;
    r.marca = l.marca;
    r.diametro = l.diametro;
    r.calidad = l.calidad;
    r.figura = l.figura;
    r.longitud = l.longitud;
    r.ancho = l.ancho;
    r.dims = l.dims;
    return r;
}

// Over each whole list, as the machine file and the tags number them, even
// when the report shows some elements only.
void assignPositions(store::Database& db, const ReportHeader& h, ReportData& data) {
    // One Positions per (sector, list), loaded from the store the first time an element of that
    // list appears and reused for the rest.
    std::map<std::pair<QString, QString>, exchange::Positions> lists;
    for (ReportElement& e : data.elements) {
        auto list = lists.find({e.frente, e.lista});
        if (list == lists.end())
            list = lists
                       .emplace(std::pair{e.frente, e.lista},
                                exchange::listPositions(
                                    db, {h.clienteCodigo, h.obraCodigo, e.frente, e.lista}))
                       .first;
        // Only bars and meshes get a position; stock products keep an empty one.
        for (ReportLine& l : e.lines)
            if (l.tipo == QLatin1String("FI") || l.tipo == QLatin1String("MA"))
                l.posicion = list->second.of(machineLine(e, l));
    }
}

} // namespace

double ReportElement::weight() const {
    double sum = 0;
    for (const ReportLine& l : lines) sum += l.summaryWeight();
    return sum;
}

int ReportData::lineCount() const {
    int n = 0;
    for (const ReportElement& e : elements) n += int(e.lines.size());
    return n;
}

// Walks both strings in step: digit runs compare by value, any other characters compare one by
// one, ignoring case. For "2" against "10", the runs have lengths 1 and 2, so "2" comes first.
// "007" and "7" strip to the same run and are equal both ways.
bool numberBefore(const QString& a, const QString& b) {
    int i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            int ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit()) ++ei;
            while (ej < b.size() && b[ej].isDigit()) ++ej;
            // Compare the digit runs by value without converting: strip
            // leading zeros, then a longer run is larger.
            QStringView da = QStringView(a).mid(i, ei - i), db = QStringView(b).mid(j, ej - j);
            while (da.size() > 1 && da.front() == u'0') da = da.mid(1);
            while (db.size() > 1 && db.front() == u'0') db = db.mid(1);
            if (da.size() != db.size()) return da.size() < db.size();
            if (const int c = da.compare(db); c != 0) return c < 0;
            i = ei;
            j = ej;
            continue;
        }
        const int c = QString(a[i]).compare(QString(b[j]), Qt::CaseInsensitive);
        if (c != 0) return c < 0;
        ++i;
        ++j;
    }
    // When one string is a prefix of the other, the shorter comes first, so "A" comes before "A1".
    return a.size() - i < b.size() - j;
}

// Both statements match rows whose code differs from their shape name's catalogue code, leaving
// out codes that start with the client-shape prefix. The affected lists are read before the
// UPDATE, because afterwards no row differs any more.
void refreshShapeCodes(store::Database& db) {
    auto tx = db.transaction();
    // A shape code decides a line's summary row: the lists changed are summed again.
    std::vector<std::array<QString, 3>> lists;
    const QString clientShapes = editor::kClientShapePrefix + QLatin1Char('%');
    store::Cursor c = db.query(
        QStringLiteral(
            "SELECT DISTINCT l.Cliente, l.Obra, l.Lista FROM ListaD AS l JOIN Figuras AS f "
            "ON l.NFigura = f.Nombre AND l.Figura <> f.Codigo AND l.Figura NOT LIKE ?"),
        clientShapes);
    while (c.next()) lists.push_back({c.text(0), c.text(1), c.text(2)});
    if (lists.empty()) return;
    db.execute(QStringLiteral("UPDATE ListaD SET Figura = f.Codigo FROM Figuras AS f "
                              "WHERE ListaD.NFigura = f.Nombre AND ListaD.Figura <> f.Codigo "
                              "AND ListaD.Figura NOT LIKE ?"),
               clientShapes);
    // Each changed list's summary is rebuilt inside the same transaction as the update.
    for (const auto& [cliente, obra, lista] : lists)
        editor::rebuildSummary(db, cliente, obra, lista);
    tx.commit();
}

namespace {

// The sector filter is added only when a sector is chosen, and the list filter only when a single
// list is; the values are appended in the same order as their placeholders.
std::vector<ReportMeshes> gatherMeshes(store::Database& db, const Selection& selection) {
    QString sql =
        QStringLiteral("SELECT DISTINCT Frente, Lista FROM DigitaDMallas WHERE Cliente = ? "
                       "AND Obra = ?");
    QVariantList values{selection.cliente, selection.obra};
    if (!selection.frente.isEmpty()) {
        sql += QStringLiteral(" AND Frente = ?");
        values << selection.frente;
    }
    if (!selection.everyList()) {
        sql += QStringLiteral(" AND Lista = ?");
        values << selection.lista;
    }
    std::vector<std::pair<QString, QString>> lists;
    for (store::Cursor c = db.queryWith(sql + QStringLiteral(" ORDER BY Frente, Lista"), values);
         c.next();)
        lists.emplace_back(c.text(0), c.text(1));
    std::vector<ReportMeshes> out;
    // Each list's mesh elements are read separately and moved into the result, keeping the Frente,
    // Lista order of the query.
    for (const auto& [frente, lista] : lists)
        for (meshes::MeshElement& e : meshes::readMeshElements(
                 db, {selection.cliente, selection.obra, frente, lista, {}, {}, {}}))
            out.push_back({frente, lista, std::move(e)});
    return out;
}

} // namespace

ReportData gatherReport(store::Database& db, const Selection& selection, const QDate& today,
                        std::optional<Problem> problem, const std::function<bool(int)>& progress) {
    ReportData data;
    ReportHeader& h = data.header;
    h.clienteCodigo = selection.cliente;
    h.obraCodigo = selection.obra;
    h.frente = selection.frente;
    h.lista = selection.everyList() ? kAllLists : selection.lista;
    h.fecha = today;
    h.problem = problem;
    // A client or project that is not found leaves its name empty.
    h.clienteNombre = db.scalar(QStringLiteral("SELECT Nombre FROM Empresas WHERE Codigo = ?"),
                                {selection.cliente})
                          .toString();
    h.obraNombre =
        db.scalar(QStringLiteral("SELECT Nombre FROM Obras WHERE Empresa = ? AND Codigo = ?"),
                  {selection.cliente, selection.obra})
            .toString();

    // The condition carries the "d." prefix because ListaD is joined under that alias here.
    const Condition where = conditionOf(selection, problem, QStringLiteral("d."));
    // Lines come in grid order within an element: bars (0), then stock products (1), then
    // everything else (2), and by Fila inside each group.
    store::Cursor c = db.queryWith(
        QStringLiteral("SELECT ") + lineColumns() +
            // A product's catalogue name and unit; a code listed twice must
            // not repeat the line.
            QStringLiteral(
                " FROM ListaD AS d LEFT JOIN (SELECT Tipo, Codigo, min(Nombre) AS Nombre, "
                "min(Unidad) AS Unidad FROM Items GROUP BY Tipo, Codigo) AS i "
                "ON d.Tipo IN ('PS', 'MA') AND i.Tipo = d.Tipo AND i.Codigo = d.Marca WHERE ") +
            where.sql +
            QStringLiteral(
                " ORDER BY d.Frente, d.Lista, d.Elemento, d.Numero, d.Plano, "
                "CASE upper(d.Tipo) WHEN 'FI' THEN 0 WHEN 'PS' THEN 1 ELSE 2 END, d.Fila"),
        where.values);
    int rows = 0;
    const Row row(c);
    editor::ClientShapeBook shapes(db, selection.cliente);
    while (c.next()) {
        // A new element starts whenever any of the five keys differs from the last element's.
        if (data.elements.empty() || !sameElement(data.elements.back(), row)) {
            ReportElement e;
            e.frente = row.text(Frente);
            e.lista = row.text(Lista);
            e.elemento = row.text(Elemento);
            e.numero = row.text(Numero);
            e.plano = row.text(Plano);
            e.cantidadE = row.number(CantidadE);
            data.elements.push_back(std::move(e));
        }
        ReportLine& line = data.elements.back().lines.emplace_back(lineOf(row));
        if (line.isBar()) line.clientShape = shapes.find(line.figura);
        // Progress is reported every 500 rows (500, 1000, …); a false answer throws Cancelled and
        // the partly read data is dropped.
        if (progress && ++rows % 500 == 0 && !progress(rows)) throw Cancelled{};
    }
    // The query orders keys as plain text, so elements are re-sorted: numbers that differ
    // (ignoring case) go by numberBefore, otherwise the sheet decides. The sort is stable, so ties
    // keep the query's order.
    std::stable_sort(data.elements.begin(), data.elements.end(),
                     [](const ReportElement& a, const ReportElement& b) {
                         if (int r = compareText(a.frente, b.frente)) return r < 0;
                         if (int r = compareText(a.lista, b.lista)) return r < 0;
                         if (int r = compareText(a.elemento, b.elemento)) return r < 0;
                         if (a.numero.compare(b.numero, Qt::CaseInsensitive) != 0)
                             return numberBefore(a.numero, b.numero);
                         return numberBefore(a.plano, b.plano);
                     });
    // Positions are assigned once every element and line has been read.
    assignPositions(db, h, data);
    data.meshes = gatherMeshes(db, selection);
    return data;
}

// LIMIT 1 stops at the first flagged row; any value returned means the selection has a problem.
bool hasProblems(store::Database& db, const Selection& selection) {
    const Condition where = conditionOf(selection, Problem::Any);
    return db
        .scalar(QStringLiteral("SELECT 1 FROM ListaD WHERE ") + where.sql +
                    QStringLiteral(" LIMIT 1"),
                where.values)
        .isValid();
}

} // namespace reports
