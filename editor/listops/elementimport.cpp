/*
 * Store side of the element import: lists a front's lists and a list's elements for the pickers,
 * and copies one element's `ListaD` rows into another list with a single INSERT … SELECT. The
 * statement is built once from `copiedColumns()`, with the key columns turned into placeholders
 * for the target and empty source cells given defaults. An import runs in one transaction that
 * also creates the target's `Lista` row when missing and rebuilds the list's summary.
 */
#include "editor/listops/elementimport.h"

#include "editor/storage/summary.h"

#include "editor/listops/listcopy.h"

#include <QVariantList>

namespace editor {

namespace {

// The copied columns as an imported row carries them: the target's key, and
// what an empty source cell becomes.
QString importedColumn(const QString& column) {
    static const QStringList key{"Cliente", "Obra", "Frente", "Lista"};
    static const QStringList blank{"Calidad", "Diametro", "Figura",
                                   "NFigura", "Longitud", "Imagen"};
    static const QStringList zero{"Codigo", "Fabricacion", "Transporte", "LongitudR", "PesoTR"};
    // Key columns become placeholders, filled with the target's key.
    if (key.contains(column)) return QStringLiteral("?");
    const QChar slot = column.at(0);
    // A slot column is a letter then a digit: "T1" gets ' ', "M2" gets '' and "L3" gets 0;
    // "Longitud" is no slot, since its second character is a letter.
    const bool isSlot = column.size() > 1 && column.at(1).isDigit();
    if (blank.contains(column) || (isSlot && slot == QLatin1Char('T')))
        return QStringLiteral("COALESCE(%1, ' ')").arg(column);
    if (isSlot && slot == QLatin1Char('M')) return QStringLiteral("COALESCE(%1, '')").arg(column);
    if (zero.contains(column) || (isSlot && slot == QLatin1Char('L')))
        return QStringLiteral("COALESCE(%1, 0)").arg(column);
    // Any other column is copied as it stands.
    return column;
}

const QString& importStatement() {
    // Built once on first use, so `copiedColumns()` must not change after that.
    static const QString sql = [] {
        QStringList selected;
        for (const QString& c : copiedColumns()) selected << importedColumn(c);
        return QStringLiteral("INSERT INTO ListaD (%1) SELECT %2 FROM ListaD")
                   .arg(copiedColumns().join(QStringLiteral(", ")),
                        selected.join(QStringLiteral(", "))) +
               listKeyWhere() + QStringLiteral(" AND Elemento = ? AND Numero = ?");
    }();
    return sql;
}

} // namespace

QStringList sourceLists(store::Database& db, const QString& client, const QString& project,
                        const QString& front, const ElementKey& target) {
    // True only when client, project and front all match the target's.
    const bool targetFront =
        client == target.cliente && project == target.obra && front == target.frente;
    QStringList out;
    store::Cursor c = db.query(
        QStringLiteral("SELECT Lista FROM ListaD WHERE Cliente = ? AND Obra = ? AND Frente = ? "
                       "GROUP BY Cliente, Obra, Frente, Lista"),
        client, project, front);
    while (c.next()) {
        const QString list = c.text(u"Lista");
        // The target list is dropped ignoring case; a list of the same name on another front
        // stays.
        if (!(targetFront && list.compare(target.lista, Qt::CaseInsensitive) == 0)) out << list;
    }
    return out;
}

std::vector<ListedElement> listedElements(store::Database& db, const ElementKey& list) {
    std::vector<ListedElement> out;
    store::Cursor c =
        db.queryWith(QStringLiteral("SELECT Elemento, Numero FROM ListaD") + listKeyWhere() +
                         QStringLiteral(" GROUP BY Cliente, Obra, Frente, Lista, Elemento, Numero"),
                     listKeyValues(list));
    while (c.next()) out.push_back({c.text(u"Elemento"), c.text(u"Numero")});
    return out;
}

ElementImport importarElemento(store::Database& db, const ElementKey& source,
                               const ElementKey& target, const QString& elemento,
                               const QString& numero) {
    // An element already in the target is refused before any transaction starts, with nothing
    // written.
    if (elementExists(db, target, elemento, numero))
        return {false, elementTakenMessage(elemento, numero), ui::Icon::Critical};
    auto tx = db.transaction();
    // The `Lista` row is made when the first element goes into a list that has none.
    if (!listExists(db, target))
        db.executeWith(
            QStringLiteral("INSERT INTO Lista (Cliente, Obra, Frente, Lista) VALUES (?, ?, ?, ?)"),
            listKeyValues(target));
    QVariantList values = listKeyValues(target);
    // Value order: the target key for the selected columns' placeholders, then the source key for
    // the WHERE, then element and number.
    values << listKeyValues(source) << elemento << numero;
    db.executeWith(importStatement(), values);
    // Every sheet of the element comes: the list's summary is made again.
    rebuildSummary(db, target.cliente, target.obra, target.lista);
    // A store error before this line leaves the transaction uncommitted.
    tx.commit();
    return {true,
            QStringLiteral("Se Importo el Elemento ") + elemento + QStringLiteral(" Numero ") +
                numero,
            ui::Icon::Information};
}

} // namespace editor
