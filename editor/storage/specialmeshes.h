#pragma once
// A list's special meshes (DigitaMallas headers, DigitaDMallas lines) where
// the rest of the list meets them: the list's weight, its weight summary,
// and deleting, copying and renaming a whole list. Designing them is the
// meshes subsystem's.

#include "editor/model/lines.h"
#include "store/Database.h"

#include <QString>

namespace editor {

// The summary's element for special meshes, one row per mesh element
// (its name in Numero and Marca) and sector.
inline const QString kSpecialMeshElement = QStringLiteral("Mallas Especiales");

// Kilograms of the special meshes of a list (client, project, front, list).
double specialMeshWeight(store::Database& db, const ElementKey& list);
// Whether the list has a special-mesh header or line.
bool hasSpecialMeshes(store::Database& db, const ElementKey& list);

// The summary rows of the special meshes of every sector of a list name;
// the rebuild of the summary writes them after emptying it.
void writeSpecialMeshSummary(store::Database& db, const QString& cliente, const QString& obra,
                             const QString& lista);
// The summary row of one mesh element, after its lines were written or
// deleted: made again from its lines alone, gone when it has none.
void refreshSpecialMeshSummary(store::Database& db, const ElementKey& list, const QString& numero);

// A list's special meshes go, are copied or renamed with it; inside the
// caller's transaction.
void deleteSpecialMeshes(store::Database& db, const ElementKey& list);
void copySpecialMeshes(store::Database& db, const ElementKey& from, const QString& lista);
void renameSpecialMeshes(store::Database& db, const ElementKey& from, const QString& lista);

} // namespace editor
