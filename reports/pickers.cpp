/*
 * Looks up, through store::Database queries with bound values, what the report pickers need from
 * the Obras and ListaD tables. Projects are found by client plus name or by client plus code. A
 * list's element pairs are read grouped and then sorted in memory. The mark check only asks
 * whether a single matching line exists.
 */
#include "reports/pickers.h"

#include "reports/ReportData.h"

#include <algorithm>

namespace reports {

std::optional<ProjectInfo> findProjectInfo(store::Database& db, const QString& client,
                                           const QString& name) {
    store::Cursor c = db.query(
        QStringLiteral("SELECT Codigo, Frentes FROM Obras WHERE Nombre = ? AND Empresa = ?"), name,
        client);
    // No project with that name for the client gives nullopt; with several, the cursor's first row
    // is used.
    if (!c.next()) return std::nullopt;
    // Several fronts only when Frentes is present and exactly 1; a null Frentes counts as a single
    // front.
    return ProjectInfo{c.text(u"Codigo"), !c.isNull(u"Frentes") && c.number(u"Frentes") == 1};
}

QString projectName(store::Database& db, const QString& client, const QString& code) {
    return db
        .scalar(QStringLiteral("SELECT Nombre FROM Obras WHERE Empresa = ? AND Codigo = ?"),
                {client, code})
        .toString();
}

std::vector<ElementPick> listElements(store::Database& db, const QString& client,
                                      const QString& project, const QString& front,
                                      const QString& list) {
    std::vector<ElementPick> out;
    // The GROUP BY returns each (Elemento, Numero) pair once, however many lines share it.
    store::Cursor c = db.query(
        QStringLiteral("SELECT Elemento, Numero FROM ListaD WHERE Cliente = ? AND Obra = ? "
                       "AND Frente = ? AND Lista = ? "
                       "GROUP BY Cliente, Obra, Frente, Lista, Elemento, Numero"),
        client, project, front, list);
    while (c.next()) out.push_back({c.text(u"Elemento"), c.text(u"Numero")});
    // Elements compare case-insensitively, so "viga" and "Viga" sort together; ties on the element
    // fall to numberBefore on the numbers, and stable_sort keeps the query's order where both
    // compare equal.
    std::stable_sort(out.begin(), out.end(), [](const ElementPick& a, const ElementPick& b) {
        if (const int r = a.elemento.compare(b.elemento, Qt::CaseInsensitive)) return r < 0;
        return numberBefore(a.numero, b.numero);
    });
    return out;
}

bool lacksMark01(store::Database& db, const QString& client, const QString& project,
                 const QString& list) {
    // "SELECT 1 … LIMIT 1" yields a value only when some line carries the mark, so an invalid
    // result means the list lacks it.
    return !db.scalar(QStringLiteral(
                          "SELECT 1 FROM ListaD WHERE Cliente = ? AND Obra = ? AND Lista = ? "
                          "AND Marca = '01' LIMIT 1"),
                      {client, project, list})
                .isValid();
}

} // namespace reports
