#pragma once
// Elements of another list copied into the list open in the editor: what
// the "Importar Elementos" window offers and the copy of one element.

#include "editor/model/lines.h"
#include "store/Database.h"
#include "ui/Prompter.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace editor {

// The lists of a front that have rows; the target list itself is left out
// (equally named lists of other fronts, projects or clients are offered).
QStringList sourceLists(store::Database& db, const QString& client, const QString& project,
                        const QString& front, const ElementKey& target);

struct ListedElement {
    QString elemento;
    QString numero;
};
// The elements of a list (client, project, front and list of `list`), one
// per element name and number.
std::vector<ListedElement> listedElements(store::Database& db, const ElementKey& list);

// The message shown after one element: refused because the target list
// already has that element and number, or imported.
struct ElementImport {
    bool imported = false;
    QString message;
    ui::Icon icon = ui::Icon::None;
};
// Copies every row of element `elemento` number `numero` (all plans and
// kinds) of the source list into the target list, in one transaction; the
// rows keep element, number, plan, marks and weights, with the null
// replacements of an imported list. A target list without its header gets
// one.
ElementImport importarElemento(store::Database& db, const ElementKey& source,
                               const ElementKey& target, const QString& elemento,
                               const QString& numero);

} // namespace editor
