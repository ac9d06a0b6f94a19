#pragma once
// The shape catalogue as the shape pages, the catalogue grid and the custom
// hooks read it: the shapes in code order, the paging of the pages, and the
// user's hook lengths (GanchoP).

#include "store/Database.h"
#include "store/ProgramFolder.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace editor {

struct ShapeEntry {
    QString code;
    QString name;
    QString image; // file name under "Catalogo/"; empty when Imagen is Null
};

inline constexpr int kShapesPerPage = 15;

// Every shape, in code order.
std::vector<ShapeEntry> allShapes(store::Database& db);
// The first page.
std::vector<ShapeEntry> firstPage(store::Database& db);
// The page after the one ending with `lastCode`; empty when no shape follows.
std::vector<ShapeEntry> pageAfter(store::Database& db, const QString& lastCode);
// The up to 15 shapes just before `firstCode`, or the first page when none
// comes before it.
std::vector<ShapeEntry> pageBefore(store::Database& db, const QString& firstCode);

// The picture file of a shape, or "" when it has none or the file is missing.
QString shapePicture(const store::ProgramFolder& folder, const QString& image);

// "Salir" of the pages on a row without a shape asks this.
inline const QString kNoShapeChosen =
    QStringLiteral("No ha seleccionado figura, desea que la fila se borre");

// ---- custom hooks

// Bar sizes that may carry a custom hook, in the grid's order.
const QStringList& hookSizes();

struct CustomHook {
    QString size;
    double length = 0;
};

std::vector<CustomHook> loadCustomHooks(store::Database& db);

// Checks typed lengths ({size, typed text}, empty text = no custom hook):
// the message for the first bad one, or "" when all can be stored.
QString checkHookLengths(const std::vector<std::pair<QString, QString>>& typed);
// Replaces GanchoP with the typed lengths in one transaction; checks first
// and writes nothing when checkHookLengths complains (the message is returned).
QString saveCustomHooks(store::Database& db, const std::vector<std::pair<QString, QString>>& typed);

} // namespace editor
