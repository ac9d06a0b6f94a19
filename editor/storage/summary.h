#pragma once
// The weight summary of a list (ResumenListaD): derived from ListaD and the
// list's special meshes, emptied and rebuilt for every sector of a list name
// after each save.

#include "store/Database.h"

#include <QString>
#include <QStringList>

namespace editor {

// Rebuilds the summary of the list (client, project, list name) across all
// its sectors. Runs inside the caller's transaction when there is one.
void rebuildSummary(store::Database& db, const QString& cliente, const QString& obra,
                    const QString& lista);

// The supplier's item code for a straight stock bar's mark ("41200R" and
// "412R" -> "110000477"); empty when the mark is none of them.
QString stockBarItemCode(const QString& marca);
// The 44 marks that have an item code, long forms first of each pair.
QStringList stockBarMarks();

} // namespace editor
