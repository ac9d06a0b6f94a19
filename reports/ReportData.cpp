#include "reports/ReportData.h"

#include <QStringList>

#include <algorithm>

namespace reports {

namespace {

QString lineColumns() {
    static const QString columns = [] {
        QStringList c{QStringLiteral("d.Tipo"), QStringLiteral("d.Frente"), QStringLiteral("d.Lista"),
                      QStringLiteral("d.Elemento"), QStringLiteral("d.Numero"), QStringLiteral("d.Plano"),
                      QStringLiteral("d.CantidadE"), QStringLiteral("d.Marca"), QStringLiteral("d.MarcaL"),
                      QStringLiteral("d.Cantidad"), QStringLiteral("d.Total"), QStringLiteral("d.Calidad"),
                      QStringLiteral("d.Diametro"), QStringLiteral("d.Figura"), QStringLiteral("d.NFigura"),
                      QStringLiteral("d.Longitud"), QStringLiteral("d.PesoU"), QStringLiteral("d.PesoT"),
                      QStringLiteral("round(d.PesoT, 3) AS PesoT3"),
                      QStringLiteral("d.Codigo"), QStringLiteral("d.Fabricacion"), QStringLiteral("d.Transporte"),
QStringLiteral("i.Nombre AS Descripcion"), QStringLiteral("i.Unidad")};
        for (int k = 1; k <= editor::kDimensionSlots; ++k)
            c << QStringLiteral("d.M%1").arg(k) << QStringLiteral("d.T%1").arg(k) << QStringLiteral("d.L%1").arg(k);
        return c.join(QStringLiteral(", "));
    }();
    return columns;
}

QString flagText(const store::Cursor& c, QStringView column) {
    if (c.isNull(column)) return QString();
    const double v = c.number(column);
    return v == 0 ? QString() : QString::number(v, 'g', 6);
}

ReportLine lineOf(const store::Cursor& c) {
    ReportLine l;
    l.tipo = c.text(u"Tipo").toUpper();
    l.marca = c.text(u"Marca");
    l.marcaL = c.text(u"MarcaL");
    l.diametro = c.text(u"Diametro");
    l.calidad = c.text(u"Calidad");
    l.figura = c.text(u"Figura");
    l.nFigura = c.text(u"NFigura");
    l.descripcion = c.text(u"Descripcion");
    l.unidad = c.text(u"Unidad");
    l.cantidad = c.number(u"Cantidad");
    l.total = c.number(u"Total");
    l.longitud = c.number(u"Longitud");
    l.pesoU = c.number(u"PesoU");
    l.pesoT = c.number(u"PesoT");
    l.pesoT3 = c.number(u"PesoT3");
    for (int k = 1; k <= editor::kDimensionSlots; ++k) {
        const QString letter = c.text(QStringLiteral("M%1").arg(k)).trimmed();
        if (letter.isEmpty()) continue;
        editor::Dimension d;
        d.letter = letter;
        d.type = c.text(QStringLiteral("T%1").arg(k)).trimmed().left(1).toUpper();
        const QString value = QStringLiteral("L%1").arg(k);
        if (!c.isNull(value)) d.value = c.number(value);
        l.dims.push_back(d);
    }
    l.flags.codigo = flagText(c, u"Codigo");
    l.flags.fabricacion = flagText(c, u"Fabricacion");
    l.flags.transporte = flagText(c, u"Transporte");
    return l;
}

bool sameElement(const ReportElement& e, const store::Cursor& c) {
    return e.frente == c.text(u"Frente") && e.lista == c.text(u"Lista") && e.elemento == c.text(u"Elemento") &&
           e.numero == c.text(u"Numero") && e.plano == c.text(u"Plano");
}

int compareText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive); }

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
    return a.size() - i < b.size() - j;
}

void refreshShapeCodes(store::Database& db) {
    auto tx = db.transaction();
    db.execute(QStringLiteral("UPDATE ListaD SET Figura = f.Codigo FROM Figuras AS f "
                              "WHERE ListaD.NFigura = f.Nombre AND ListaD.Figura <> f.Codigo"));
    tx.commit();
}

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
    h.clienteNombre = db.scalar(QStringLiteral("SELECT Nombre FROM Empresas WHERE Codigo = ?"), {selection.cliente})
                          .toString();
    h.obraNombre = db.scalar(QStringLiteral("SELECT Nombre FROM Obras WHERE Empresa = ? AND Codigo = ?"),
                             {selection.cliente, selection.obra})
                       .toString();

    const Condition where = conditionOf(selection, problem, QStringLiteral("d."));
    store::Cursor c = db.queryWith(
        QStringLiteral("SELECT ") + lineColumns() +
            // A product's catalogue name and unit; a code listed twice must
            // not repeat the line.
            QStringLiteral(" FROM ListaD AS d LEFT JOIN (SELECT Tipo, Codigo, min(Nombre) AS Nombre, "
                           "min(Unidad) AS Unidad FROM Items GROUP BY Tipo, Codigo) AS i "
                           "ON d.Tipo IN ('PS', 'MA') AND i.Tipo = d.Tipo AND i.Codigo = d.Marca WHERE ") +
            where.sql +
            QStringLiteral(" ORDER BY d.Frente, d.Lista, d.Elemento, d.Numero, d.Plano, "
                           "CASE upper(d.Tipo) WHEN 'FI' THEN 0 WHEN 'PS' THEN 1 ELSE 2 END, d.Fila"),
        where.values);
    int rows = 0;
    while (c.next()) {
        if (data.elements.empty() || !sameElement(data.elements.back(), c)) {
            ReportElement e;
            e.frente = c.text(u"Frente");
            e.lista = c.text(u"Lista");
            e.elemento = c.text(u"Elemento");
            e.numero = c.text(u"Numero");
            e.plano = c.text(u"Plano");
            e.cantidadE = c.number(u"CantidadE");
            data.elements.push_back(std::move(e));
        }
        data.elements.back().lines.push_back(lineOf(c));
        if (progress && ++rows % 500 == 0 && !progress(rows)) throw Cancelled{};
    }
    std::stable_sort(data.elements.begin(), data.elements.end(), [](const ReportElement& a, const ReportElement& b) {
        if (int r = compareText(a.frente, b.frente)) return r < 0;
        if (int r = compareText(a.lista, b.lista)) return r < 0;
        if (int r = compareText(a.elemento, b.elemento)) return r < 0;
        if (a.numero.compare(b.numero, Qt::CaseInsensitive) != 0) return numberBefore(a.numero, b.numero);
        return numberBefore(a.plano, b.plano);
    });
    return data;
}

bool hasProblems(store::Database& db, const Selection& selection) {
    const Condition where = conditionOf(selection, Problem::Any);
    return db.scalar(QStringLiteral("SELECT 1 FROM ListaD WHERE ") + where.sql + QStringLiteral(" LIMIT 1"),
                     where.values)
        .isValid();
}

} // namespace reports
