/*
 * Builds, once, the fixed copy plans for the tables the import reads, from the local schema's
 * column lists, marking for each column what a null becomes and whether a null refuses the row.
 * copyPlans() keeps them in a function-local static in the order build() pushes them: Empresas,
 * Obras, ContactosObras, Lista, ListaD, DigitaMallas, DigitaDMallas, FigurasP. TableCopy turns a
 * plan into the SELECT and INSERT text that the row copier prepares, and indexOf maps a name to
 * its position without regard to case.
 */
#include "import/copyplan.h"

#include <QStringList>

namespace import {

namespace {

// The table's columns as the local schema orders them, up to `last` when
// given (ListaD's trailing columns never travel).
TableCopy plan(const QString& table, const QString& last = QString()) {
    const store::Table* t = store::findTable(table);
    TableCopy p{t->name, {}};
    for (const store::Column& c : t->columns) {
        p.columns.push_back({c.name, c.kind, QVariant()});
        // The stop column itself is kept: a plan up to "PesoTR" ends with PesoTR.
        if (c.name == last) break;
    }
    return p;
}

// Names are looked up through indexOf, so their case need not match the schema.
void substitute(TableCopy& p, const QStringList& columns, const QVariant& value) {
    for (const QString& c : columns) p.columns[p.indexOf(c)].ifNull = value;
}

void require(TableCopy& p, const QStringList& columns) {
    for (const QString& c : columns) p.columns[p.indexOf(c)].required = true;
}

// numbered("T") gives T1 through T15.
QStringList numbered(const QString& prefix) {
    QStringList names;
    for (int k = 1; k <= 15; ++k) names << prefix + QString::number(k);
    return names;
}

std::vector<TableCopy> build() {
    // The blank substitute is a single space; zero is integer 0.
    const QVariant blank = QStringLiteral(" ");
    const QVariant zero = 0;
    std::vector<TableCopy> v;

    TableCopy empresas = plan(QStringLiteral("Empresas"));
    require(empresas, {QStringLiteral("Codigo")});
    v.push_back(empresas);

    TableCopy obras = plan(QStringLiteral("Obras"));
    substitute(obras,
               {"DuracionE", "ConsumoT", "FacturaOb", "FacturaOf", "FacturaC", "CertOb", "CertOf",
                "CertC", "GruaDe", "Tiempo", "Frentes", "HoraLLegada"},
               zero);
    require(obras, {QStringLiteral("Empresa"), QStringLiteral("Codigo")});
    v.push_back(obras);

    TableCopy contactos = plan(QStringLiteral("ContactosObras"));
    require(contactos, {QStringLiteral("Empresa"), QStringLiteral("Obra")});
    v.push_back(contactos);

    TableCopy lista = plan(QStringLiteral("Lista"));
    substitute(lista, {"Identificacion", "Zona", "Plano"}, blank);
    substitute(lista, {"PesoE"}, zero);
    require(lista, {"Cliente", "Obra", "Frente", "Lista"});
    v.push_back(lista);

    TableCopy listaD = plan(QStringLiteral("ListaD"), QStringLiteral("PesoTR"));
    substitute(listaD,
               QStringList{"Calidad", "Diametro", "Figura", "NFigura", "Longitud", "Imagen"} +
                   numbered("T"),
               blank);
    // The M columns get an empty string rather than the single space the T columns get.
    substitute(listaD, numbered(QStringLiteral("M")), QString(QLatin1String("")));
    substitute(listaD,
               numbered(QStringLiteral("L")) +
                   QStringList{"Codigo", "Fabricacion", "Transporte", "LongitudR", "PesoTR"},
               zero);
    // Without these a line belongs to no element the editor can open.
    require(listaD, {"Tipo", "Cliente", "Obra", "Frente", "Lista", "Elemento", "Numero", "Plano"});
    v.push_back(listaD);

    TableCopy mallas = plan(QStringLiteral("DigitaMallas"), QStringLiteral("Numero"));
    substitute(mallas, {"Numero"}, blank);
    require(mallas, {"Cliente", "Obra", "Frente", "Lista"});
    v.push_back(mallas);

    TableCopy detalle = plan(QStringLiteral("DigitaDMallas"));
    // Every column from GrafilLong to the end of the plan, in schema order, turns a null into 0.
    for (size_t i = size_t(detalle.indexOf(QStringLiteral("GrafilLong")));
         i < detalle.columns.size(); ++i)
        detalle.columns[i].ifNull = zero;
    require(detalle, {"Cliente", "Obra", "Frente", "Lista"});
    v.push_back(detalle);

    TableCopy figuras = plan(QStringLiteral("FigurasP"));
    require(figuras, {QStringLiteral("Empresa"), QStringLiteral("Codigo")});
    // FigurasP is the only plan marked optional.
    figuras.optional = true;
    v.push_back(figuras);
    return v;
}

} // namespace

// The first match wins, compared without regard to case; -1 when the name is absent.
int TableCopy::indexOf(const QString& column) const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(column, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

QString TableCopy::selectText() const {
    QStringList names;
    for (const CopyColumn& c : columns) names << c.name;
    return QStringLiteral("SELECT %1 FROM %2").arg(names.join(QStringLiteral(", ")), table);
}

QString TableCopy::insertText() const {
    QStringList names, marks;
    for (const CopyColumn& c : columns) {
        names << c.name;
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

const std::vector<TableCopy>& copyPlans() {
    // The static is built on the first call only; C++ makes that initialization run once even
    // across threads.
    static const std::vector<TableCopy> plans = build();
    return plans;
}

const TableCopy& copyPlan(const QString& table) {
    for (const TableCopy& p : copyPlans())
        if (p.table.compare(table, Qt::CaseInsensitive) == 0) return p;
    // Asking for a table with no plan is a programming error, not a bad file, hence logic_error
    // rather than Refused.
    throw std::logic_error("no copy plan for " + table.toStdString());
}

} // namespace import
