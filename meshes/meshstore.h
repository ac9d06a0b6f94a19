#pragma once
// Special-mesh elements of a list in the store: a DigitaMallas header per
// element (its name in Numero) and a DigitaDMallas row per line.

#include "editor/model/lines.h"
#include "meshes/SpecialMeshLine.h"
#include "store/Database.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace meshes {

// "Cliente <name> · Obra <name> · Sector <front> · Cartilla <list>", the
// names as the user knows them.
QString listTitle(store::Database& db, const editor::ElementKey& list);

// The list's mesh elements by name, from headers and lines alike: an
// exchange file carries one header per list, the lines of every element.
// `list` gives client, project, front and list name.
QStringList meshElementNames(store::Database& db, const editor::ElementKey& list);

// The element's lines in Fila order, every column as stored.
std::vector<SpecialMeshLine> loadMeshElement(store::Database& db, const editor::ElementKey& list,
                                             const QString& numero);

// A mesh element with its lines.
struct MeshElement {
    QString numero;
    std::vector<SpecialMeshLine> lines;
    double meshes() const;
    double kilos() const;
    double area() const;
};
// Every mesh element of the list with its lines, by name.
std::vector<MeshElement> readMeshElements(store::Database& db, const editor::ElementKey& list);

// Kilograms of the element before and after a save or delete.
struct WeightMove {
    double before = 0, after = 0;
    double moved() const { return after - before; }
};

// In one transaction: the list header and the element's header when
// missing, the element's lines replaced by `lines` (Fila 1, 2, ...) and
// its row of the list's weight summary. Throws store::Error; on an error
// nothing changes.
WeightMove saveMeshElement(store::Database& db, const editor::ElementKey& list,
                           const QString& numero, const std::vector<SpecialMeshLine>& lines);

// In one transaction: the element's header, lines and summary row, and the
// list header when nothing else of the list is left.
WeightMove deleteMeshElement(store::Database& db, const editor::ElementKey& list,
                             const QString& numero);

} // namespace meshes
