#pragma once
// The weight summary of a list (ResumenListaD): derived from ListaD and the
// list's special meshes, emptied and rebuilt for every sector of a list name
// after each save.

#include "editor/model/lines.h"
#include "store/Database.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace editor {

// Rebuilds the summary of the list (client, project, list name) across all
// its sectors. Runs inside the caller's transaction when there is one.
void rebuildSummary(store::Database& db, const QString& cliente, const QString& obra,
                    const QString& lista);

// The summary kept up to date through a change of one element's lines (a
// save, a delete, a copy into it) without regrouping the whole list: made
// before the change, it notes the summary rows the element's lines fall in;
// apply(), after the change and in the same transaction, makes those rows
// and the ones its new lines fall in again, each from all of its lines.
// What cannot be told apart row by row (meshes, an element named like the
// summary's own stock rows) rebuilds the whole list.
class SummaryChange {
public:
    SummaryChange(store::Database& db, const ElementKey& element);
    ~SummaryChange();
    SummaryChange(const SummaryChange&) = delete;
    SummaryChange& operator=(const SummaryChange&) = delete;
    void apply();

private:
    struct Touched;
    store::Database& db_;
    ElementKey element_;
    std::unique_ptr<Touched> touched_;
};

// The supplier's item code for a straight stock bar's mark ("41200R" and
// "412R" -> "110000477"); empty when the mark is none of them.
QString stockBarItemCode(const QString& marca);
// The 44 marks that have an item code, long forms first of each pair.
QStringList stockBarMarks();

} // namespace editor
