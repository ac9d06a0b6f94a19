/*
 * Keeps the special-mesh tables (DigitaMallas headers and DigitaDMallas lines) in step with list
 * operations: their total weight, whether any exist, their 'MA' summary rows in ResumenListaD, and
 * their deletion, copying and renaming. Every operation except writeSpecialMeshSummary selects
 * rows by the four-field list key. The summary rows always come from the same grouped insert, so a
 * full rebuild and a single-number refresh give matching rows.
 */
#include "editor/storage/specialmeshes.h"

#include "editor/model/barrow.h"
#include "store/schema.h"

#include <QStringList>
#include <QVariantList>

namespace editor {

namespace {

// The placeholder order matches listValues.
const QString kListWhere =
    QStringLiteral(" WHERE Cliente = ? AND Obra = ? AND Frente = ? AND Lista = ?");

QVariantList listValues(const ElementKey& k) { return {k.cliente, k.obra, k.frente, k.lista}; }

// The summary rows of the mesh elements the condition picks, one per sector
// and element; grouped by SQL in both uses, so an element's row is the same
// value whether the list was rebuilt or only the element changed.
QString summaryInsert(const QString& where) {
    // The first two placeholders, Elemento and Calidad, come before any in the condition. Numero
    // also fills Marca, Diametro is '', and each Frente and Numero pair gives one row with its
    // summed mesh weight.
    return QStringLiteral("INSERT INTO ResumenListaD (Tipo, Cliente, Obra, Frente, Lista, "
                          "Elemento, Numero, Diametro, Calidad, Marca, Peso) "
                          "SELECT 'MA', Cliente, Obra, Frente, Lista, ?, Numero, '', ?, Numero, "
                          "Sum(PesoTotalMallas) FROM DigitaDMallas") +
           where + QStringLiteral(" GROUP BY Frente, Numero ORDER BY Frente, Numero");
}

// These two values must be bound ahead of the condition's values.
QVariantList summaryValues() { return {kSpecialMeshElement, gradeOfSize(QStringLiteral("mm"))}; }

// "INSERT INTO table (columns) SELECT columns FROM table" + the list key,
// with the list name bound first.
QString copyStatement(const QString& table) {
    // Lista is replaced by a placeholder in the select list, so the copies take the new name bound
    // first. For columns (Cliente, Lista, X) this gives "SELECT Cliente, ?, X FROM T WHERE ...".
    const QStringList columns = store::findTable(table)->columnNames();
    QStringList selected = columns;
    selected[columns.indexOf(QStringLiteral("Lista"))] = QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1")
               .arg(table, columns.join(QStringLiteral(", ")),
                    selected.join(QStringLiteral(", "))) +
           kListWhere;
}

const QString kHeaders = QStringLiteral("DigitaMallas");
const QString kLines = QStringLiteral("DigitaDMallas");

} // namespace

double specialMeshWeight(store::Database& db, const ElementKey& list) {
    return db
        .scalar(QStringLiteral("SELECT Sum(PesoTotalMallas) FROM DigitaDMallas") + kListWhere,
                listValues(list))
        .toDouble();
}

bool hasSpecialMeshes(store::Database& db, const ElementKey& list) {
    // The function returns true at the first table holding any row of the list. LIMIT 1 stops each
    // probe after one row.
    for (const QString& table : {kHeaders, kLines})
        if (!db.scalar(QStringLiteral("SELECT 1 FROM ") + table + kListWhere +
                           QStringLiteral(" LIMIT 1"),
                       listValues(list))
                 .isNull())
            return true;
    return false;
}

void writeSpecialMeshSummary(store::Database& db, const QString& cliente, const QString& obra,
                             const QString& lista) {
    // The condition has no Frente, so rows are added for every sector of the list name. Nothing is
    // deleted first.
    db.executeWith(summaryInsert(QStringLiteral(" WHERE Cliente = ? AND Obra = ? AND Lista = ?")),
                   summaryValues() << cliente << obra << lista);
}

void refreshSpecialMeshSummary(store::Database& db, const ElementKey& list, const QString& numero) {
    // The delete and re-insert run in one transaction, so the element's summary row for this
    // number is replaced as a unit.
    auto tx = db.transaction();
    db.executeWith(QStringLiteral("DELETE FROM ResumenListaD") + kListWhere +
                       QStringLiteral(" AND Tipo = 'MA' AND Elemento = ? AND Numero = ?"),
                   listValues(list) << kSpecialMeshElement << numero);
    db.executeWith(summaryInsert(kListWhere + QStringLiteral(" AND Numero = ?")),
                   summaryValues() << listValues(list) << numero);
    tx.commit();
}

void deleteSpecialMeshes(store::Database& db, const ElementKey& list) {
    for (const QString& table : {kHeaders, kLines})
        db.executeWith(QStringLiteral("DELETE FROM ") + table + kListWhere, listValues(list));
}

void copySpecialMeshes(store::Database& db, const ElementKey& from, const QString& lista) {
    // The new list name is bound first, for the placeholder in the select list, and the source
    // list's key follows for the WHERE.
    for (const QString& table : {kHeaders, kLines})
        db.executeWith(copyStatement(table), QVariantList{lista} << listValues(from));
}

void renameSpecialMeshes(store::Database& db, const ElementKey& from, const QString& lista) {
    // The new name fills the SET placeholder, followed by the old list's key.
    for (const QString& table : {kHeaders, kLines})
        db.executeWith(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Lista = ?") +
                           kListWhere,
                       QVariantList{lista} << listValues(from));
}

} // namespace editor
