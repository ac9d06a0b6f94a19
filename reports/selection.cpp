/*
 * Turns a Selection into a ListaD WHERE clause whose "?" placeholders line up one to one with the
 * values appended alongside them. Empty keys add no condition. The ticked elements, expanded with
 * the stock pairs, become one parenthesised OR group. Problem flags are compared against fixed
 * literals, so they add no bound values.
 */
#include "reports/selection.h"

#include <QStringList>

namespace reports {

std::vector<ElementPick> Selection::pairs() const {
    static const QString stock = QStringLiteral("Productos Stock");
    std::vector<ElementPick> out;
    for (const ElementPick& e : elements) {
        out.push_back(e);
        // The ticked pair is kept; "Productos Stock" also brings (Productos Stock, PS002), and
        // "Malla Estandar" brings MA002 under the stock element's name, not its own.
        if (e.elemento == stock) out.push_back({stock, QStringLiteral("PS002")});
        else if (e.elemento == QLatin1String("Malla Estandar"))
            out.push_back({stock, QStringLiteral("MA002")});
    }
    return out;
}

Problem problemOf(const QString& answer) {
    // Trimmed, so " 2 " still picks Fabricacion; "4" or "12" fall to Any.
    const QString a = answer.trimmed();
    if (a == QLatin1String("1")) return Problem::Codigo;
    if (a == QLatin1String("2")) return Problem::Fabricacion;
    if (a == QLatin1String("3")) return Problem::Transporte;
    return Problem::Any;
}

Condition conditionOf(const Selection& selection, std::optional<Problem> problem,
                      const QString& alias) {
    Condition c;
    QStringList parts;
    auto col = [&](const char* column) { return alias + QLatin1String(column); };
    auto key = [&](const char* column, const QString& value) {
        // An empty value adds neither SQL nor a value, leaving that column unfiltered and the
        // placeholders still in step.
        if (value.isEmpty()) return;
        parts << col(column) + QStringLiteral(" = ?");
        c.values << value;
    };
    key("Cliente", selection.cliente);
    key("Obra", selection.obra);
    // With every list selected, no Lista condition is added, so all lists of the sector match.
    if (!selection.everyList()) key("Lista", selection.lista);
    key("Frente", selection.frente);

    const std::vector<ElementPick> pairs = selection.pairs();
    if (!pairs.empty()) {
        QStringList alternatives;
        for (const ElementPick& p : pairs) {
            // Two pairs give "(Elemento = ? AND Numero = ?) OR (Elemento = ? AND Numero = ?)" and
            // four values, in pair order.
            alternatives
                << QStringLiteral("(%1 = ? AND %2 = ?)").arg(col("Elemento"), col("Numero"));
            c.values << p.elemento << p.numero;
        }
        // The parentheses keep the OR group from binding with the surrounding ANDs.
        parts << QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    if (problem) {
        switch (*problem) {
        case Problem::Codigo: parts << col("Codigo") + QStringLiteral(" = 1"); break;
        case Problem::Fabricacion: parts << col("Fabricacion") + QStringLiteral(" = 2"); break;
        case Problem::Transporte: parts << col("Transporte") + QStringLiteral(" = 3"); break;
        // Any means any one of the three flags set.
        case Problem::Any:
            parts << QStringLiteral("(%1 = 1 OR %2 = 2 OR %3 = 3)")
                         .arg(col("Codigo"), col("Fabricacion"), col("Transporte"));
            break;
        }
    }
    // With nothing given, "1" keeps the WHERE valid and matches every row.
    c.sql = parts.isEmpty() ? QStringLiteral("1") : parts.join(QStringLiteral(" AND "));
    return c;
}

} // namespace reports
