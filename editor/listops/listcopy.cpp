/*
 * Copies and renames lists and elements held in the Lista, ListaD and DigitaMallas tables using
 * set statements. Each public operation first checks that the source has rows and that the target
 * name is free, and returns a refusal message if not. Only then does it open a transaction, run
 * its INSERT ... SELECT or UPDATE, carry special meshes and summaries along, and commit. Every
 * where clause and value list follows one key order: client, project, front, list, then element,
 * number and plan. A parameter list must follow that order after any values bound earlier in its
 * statement.
 */
#include "editor/listops/listcopy.h"

#include "editor/storage/summary.h"

#include "editor/storage/specialmeshes.h"

#include <QVariantList>

namespace editor {

namespace {

// Taken from the function-local static of listKeyWhere, so its value does not depend on the order
// in which file-scope statics are initialised.
const QString kListWhere = listKeyWhere();
const QString kElementWhere =
    kListWhere + QStringLiteral(" AND Elemento = ? AND Numero = ? AND Plano = ?");

// Values in the order of kElementWhere's placeholders: the four list key values, then element,
// number and plan.
QVariantList elementValues(const ElementKey& k) {
    return {k.cliente, k.obra, k.frente, k.lista, k.elemento, k.numero, k.plano};
}

// "INSERT INTO ListaD (columns) SELECT columns FROM ListaD" + where, with the
// columns named in `bound` taken from parameters placed before the where's.
QString copyStatement(const QStringList& bound, const QString& where) {
    // Each copied column selects itself, except the bound ones, which become placeholders. With
    // bound {"Lista"}, the fifth selected column turns into "?", so every copied row takes the new
    // list name and keeps all its other columns. The values for these placeholders must come
    // first, in their copiedColumns order, before the where's values.
    QStringList selected;
    for (const QString& c : copiedColumns())
        selected << (bound.contains(c) ? QStringLiteral("?") : c);
    return QStringLiteral("INSERT INTO ListaD (%1) SELECT %2 FROM ListaD")
               .arg(copiedColumns().join(QStringLiteral(", ")),
                    selected.join(QStringLiteral(", "))) +
           where;
}

// Rows under the new name that are not the rows being renamed: the same
// column comparison decides both, so a change of letter case alone is no
// clash.
bool otherListNamed(store::Database& db, const ElementKey& from, const QString& name) {
    // Position 3 of the list key values is the list name, so the where searches for the new name.
    // The old name, appended last, fills the NOT (Lista = ?) test.
    QVariantList values = listKeyValues(from);
    values[3] = name;
    values << from.lista;
    // A name counts as taken when any of the three tables has a row under it, even if that is only
    // a header or only special meshes. The first table that matches ends the search.
    for (const char* table : {"Lista", "ListaD", "DigitaMallas"})
        if (!db.scalar(QStringLiteral("SELECT 1 FROM %1").arg(QLatin1String(table)) + kListWhere +
                           QStringLiteral(" AND NOT (Lista = ?) LIMIT 1"),
                       values)
                 .isNull())
            return true;
    return false;
}

} // namespace

const QString& listKeyWhere() {
    static const QString where =
        QStringLiteral(" WHERE Cliente = ? AND Obra = ? AND Frente = ? AND Lista = ?");
    return where;
}

QVariantList listKeyValues(const ElementKey& k) { return {k.cliente, k.obra, k.frente, k.lista}; }

const QStringList& copiedColumns() {
    static const QStringList columns = [] {
        // This single order gives both the INSERT column list and the SELECT list, so the two
        // always line up. The loop adds the groups M1, L1, T1, M2, ... up to kSlots between Imagen
        // and Codigo.
        QStringList c{"Tipo",    "Cliente",  "Obra",  "Frente",  "Lista",    "Elemento",
                      "Numero",  "Plano",    "Marca", "Fila",    "MarcaL",   "CantidadE",
                      "PesoE",   "Cantidad", "Total", "Calidad", "Diametro", "Figura",
                      "NFigura", "Longitud", "PesoU", "PesoT",   "Imagen"};
        for (int k = 1; k <= kSlots; ++k)
            c << QStringLiteral("M%1").arg(k) << QStringLiteral("L%1").arg(k)
              << QStringLiteral("T%1").arg(k);
        c << "Codigo"
          << "Fabricacion"
          << "Transporte"
          << "LongitudR"
          << "PesoTR";
        return c;
    }();
    return columns;
}

QString listTakenMessage(const QString& name) {
    return QStringLiteral("Ya se Encuentra una Lista de Hierros con el Mismo Nombre ") + name;
}

QString elementTakenMessage(const QString& elemento, const QString& numero) {
    return QStringLiteral("Ya se Encuentra un Elemento con el Mismo Nombre ") + elemento +
           QStringLiteral(" Numero ") + numero;
}

QString nothingStoredMessage(const ElementKey& from, bool wholeList) {
    if (wholeList)
        return QStringLiteral("No hay filas grabadas de la Lista de Hierros ") + from.lista;
    return QStringLiteral("No hay filas grabadas del Elemento ") + from.elemento +
           QStringLiteral(" Numero ") + from.numero + QStringLiteral(" Plano ") + from.plano;
}

QString planTakenMessage(const ElementKey& from, const QString& plan) {
    return QStringLiteral("Ya se Encuentra el Elemento ") + from.elemento +
           QStringLiteral(" Numero ") + from.numero + QStringLiteral(" en el Plano ") + plan;
}

bool elementStored(store::Database& db, const ElementKey& element) {
    // The scalar is null when no row matches, so a non-null result means the element has rows in
    // that plan.
    return !db.scalar(QStringLiteral("SELECT 1 FROM ListaD") + kElementWhere +
                          QStringLiteral(" LIMIT 1"),
                      elementValues(element))
                .isNull();
}

bool listExists(store::Database& db, const ElementKey& list) {
    // The same three-table probe as otherListNamed, but no name is excluded, so the source's own
    // rows count.
    for (const char* table : {"Lista", "ListaD", "DigitaMallas"})
        if (!db.scalar(QStringLiteral("SELECT 1 FROM %1").arg(QLatin1String(table)) + kListWhere +
                           QStringLiteral(" LIMIT 1"),
                       listKeyValues(list))
                 .isNull())
            return true;
    return false;
}

bool elementExists(store::Database& db, const ElementKey& list, const QString& elemento,
                   const QString& numero) {
    // Plan is not part of this where, so an element and number count as taken if they have rows in
    // any plan.
    QVariantList values = listKeyValues(list);
    values << elemento << numero;
    return !db.scalar(QStringLiteral("SELECT 1 FROM ListaD") + kListWhere +
                          QStringLiteral(" AND Elemento = ? AND Numero = ? LIMIT 1"),
                      values)
                .isNull();
}

CopyResult renombrarLista(store::Database& db, const ElementKey& from, const QString& name) {
    // The source is checked before the name. A missing source is reported even when the name is
    // also taken.
    if (!listExists(db, from)) return {false, nothingStoredMessage(from, true)};
    if (otherListNamed(db, from, name)) return {false, listTakenMessage(name)};
    // The transaction opens only after both checks pass, so a refusal never starts one.
    auto tx = db.transaction();
    // The new name fills SET Lista; the old key fills the where.
    QVariantList values{name};
    values << listKeyValues(from);
    db.executeWith(QStringLiteral("UPDATE Lista SET Lista = ?") + kListWhere, values);
    db.executeWith(QStringLiteral("UPDATE ListaD SET Lista = ?") + kListWhere, values);
    renameSpecialMeshes(db, from, name);
    // Summaries are rebuilt under both names, so the old name's summary loses the rows that left
    // it. The rebuild takes client, project and list but no front.
    rebuildSummary(db, from.cliente, from.obra, from.lista);
    rebuildSummary(db, from.cliente, from.obra, name);
    tx.commit();
    return {true, {}};
}

CopyResult copiarLista(store::Database& db, const ElementKey& from, const QString& name) {
    ElementKey to = from;
    to.lista = name;
    if (!listExists(db, from)) return {false, nothingStoredMessage(from, true)};
    if (listExists(db, to)) return {false, listTakenMessage(name)};
    auto tx = db.transaction();
    // The header is inserted explicitly, because the copy statement carries only ListaD rows.
    db.executeWith(
        QStringLiteral("INSERT INTO Lista (Cliente, Obra, Frente, Lista) VALUES (?, ?, ?, ?)"),
        listKeyValues(to));
    QVariantList values{name};
    values << listKeyValues(from);
    db.executeWith(copyStatement({QStringLiteral("Lista")}, kListWhere), values);
    copySpecialMeshes(db, from, name);
    rebuildSummary(db, to.cliente, to.obra, to.lista);
    tx.commit();
    return {true, {}};
}

CopyResult copiarElemento(store::Database& db, const ElementKey& from, const QString& name) {
    if (!elementStored(db, from)) return {false, nothingStoredMessage(from, false)};
    // A copied or renamed element always gets number "1", whatever the source's number is.
    const QString numero = QStringLiteral("1");
    if (elementExists(db, from, name, numero)) return {false, elementTakenMessage(name, numero)};
    auto tx = db.transaction();
    ElementKey to = from;
    to.elemento = name;
    to.numero = numero;
    // The target's SummaryChange is created before the rows are inserted and applied after them,
    // all inside the transaction.
    SummaryChange summary(db, to);
    // name and numero fill the Elemento and Numero placeholders, in copiedColumns order; the
    // source's element key fills the where.
    QVariantList values{name, numero};
    values << elementValues(from);
    db.executeWith(
        copyStatement({QStringLiteral("Elemento"), QStringLiteral("Numero")}, kElementWhere),
        values);
    summary.apply();
    tx.commit();
    return {true, {}};
}

CopyResult renombrarElemento(store::Database& db, const ElementKey& from, const QString& name) {
    if (!elementStored(db, from)) return {false, nothingStoredMessage(from, false)};
    const QString numero = QStringLiteral("1");
    QVariantList taken = listKeyValues(from);
    // The last three values feed the NOT clause, so the element's own rows are not counted as a
    // clash. Renaming "V1" number "1" plan "P" to "V1" is allowed. Rows of "V1" number "1" in
    // another plan still refuse it.
    taken << name << numero << from.elemento << from.numero << from.plano;
    if (!db.scalar(QStringLiteral("SELECT 1 FROM ListaD") + kListWhere +
                       QStringLiteral(
                           " AND Elemento = ? AND Numero = ? AND NOT (Elemento = ? AND Numero = ? "
                           "AND Plano = ?) LIMIT 1"),
                   taken)
             .isNull())
        return {false, elementTakenMessage(name, numero)};
    auto tx = db.transaction();
    ElementKey to = from;
    to.elemento = name;
    to.numero = numero;
    // The old key loses rows and the new key gains them. Both summaries are created before the
    // UPDATE and applied after it.
    SummaryChange left(db, from), reached(db, to);
    QVariantList values{name, numero};
    values << elementValues(from);
    // Only the rows of the given plan are renamed; other plans of the same element keep their name
    // and number.
    db.executeWith(QStringLiteral("UPDATE ListaD SET Elemento = ?, Numero = ?") + kElementWhere,
                   values);
    left.apply();
    reached.apply();
    tx.commit();
    return {true, {}};
}

CopyResult cambiarPlano(store::Database& db, const ElementKey& from, const QString& plan) {
    if (!elementStored(db, from)) return {false, nothingStoredMessage(from, false)};
    ElementKey to = from;
    to.plano = plan;
    // The target key with the new plan, then the old plan for NOT (Plano = ?). Moving an element
    // to the plan it already has is therefore not refused. Moving it from "A" to "B" is refused if
    // the element and number already have rows in plan "B".
    QVariantList taken = elementValues(to);
    taken << from.plano;
    if (!db.scalar(QStringLiteral("SELECT 1 FROM ListaD") + kElementWhere +
                       QStringLiteral(" AND NOT (Plano = ?) LIMIT 1"),
                   taken)
             .isNull())
        return {false, planTakenMessage(from, plan)};
    auto tx = db.transaction();
    QVariantList values{plan};
    values << elementValues(from);
    // Only Plano changes here; no summary is touched.
    db.executeWith(QStringLiteral("UPDATE ListaD SET Plano = ?") + kElementWhere, values);
    tx.commit();
    return {true, {}};
}

} // namespace editor
