#pragma once
// Which rows of ListaD a report covers: the list's keys (a list "Todos"
// covers every list of the sector), the ticked elements and, for the
// problem report, which problem flags count.

#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

namespace reports {

inline const QString kAllLists = QStringLiteral("Todos");

struct ElementPick {
    QString elemento;
    QString numero;
    bool operator==(const ElementPick&) const = default;
};

struct Selection {
    QString cliente; // client code
    QString obra;    // project code
    QString frente;  // empty: every sector
    QString lista;   // empty or "Todos": every list
    // The ticked rows of the element grid; empty when "Todos" is ticked or
    // nothing is.
    std::vector<ElementPick> elements;

    bool everyList() const { return lista.isEmpty() || lista == kAllLists; }
    // The ticked elements with the pairs the stock pseudo-elements bring
    // along ("Productos Stock" adds its number PS002, "Malla Estandar" the
    // stock element's MA002).
    std::vector<ElementPick> pairs() const;
};

enum class Problem { Any, Codigo, Fabricacion, Transporte };

// The answer to "Para problemas de Codigo digite 1, ...": 1, 2 or 3 picks
// one flag; anything else, blank included, every flag.
Problem problemOf(const QString& answer);
inline const QString kProblemQuestion =
    QStringLiteral("Para problemas de Codigo digite 1, de Fabricacion digite 2, de Transporte 3 o "
                   "dejelo en blanco para todos");
inline const QString kNoProblems = QStringLiteral("No se Encuentran Figuras con Problemas");

// A WHERE condition over ListaD with its values bound in order; `alias`
// ("d.") qualifies the column names.
struct Condition {
    QString sql;
    QVariantList values;
};
// The header keys that are given, then the element pairs, then the problem
// flags when asked for.
Condition conditionOf(const Selection& selection, std::optional<Problem> problem = std::nullopt,
                      const QString& alias = QString());

} // namespace reports
