#pragma once
// The questions and input boxes of the editor's list buttons (copy or rename
// the list, copy, import or rename an element, change the plan), and what
// the editor reloads afterwards. Every failure is shown through the
// prompter; nothing is thrown.

#include "editor/model/lines.h"
#include "store/Database.h"
#include "ui/Prompter.h"

#include <QString>

namespace editor {

// What the editor shows once an operation is over.
enum class Reload {
    None,    // nothing changed
    Front,   // the front's lists, as choosing the front
    Project, // the project's fronts and lists, as choosing the project
    List,    // the list's elements, as choosing the list
};

struct ListOperation {
    Reload reload = Reload::None;
    QString lista;             // the list to show: the renamed or copied one
    bool importWindow = false; // "Importar Elementos" is to be shown
};

// The name of a project, by client and project code.
QString projectNameOf(store::Database& db, const QString& client, const QString& project);

// "Copiar Lista de Hierros" (`Command7`): rename or copy the current list.
ListOperation copyOrRenameList(store::Database& db, ui::Prompter& prompter,
                               const ElementKey& current);
// "Copiar Elementos a Lista de Hierros" (`ImportarEle`): copy the current
// element, import elements of another list, or rename the element.
ListOperation copyImportOrRenameElement(store::Database& db, ui::Prompter& prompter,
                                        const ElementKey& current);
// "Cambiar el Plano de la Lista" (`Command12`).
ListOperation changeElementPlan(store::Database& db, ui::Prompter& prompter,
                                const ElementKey& current);

} // namespace editor
