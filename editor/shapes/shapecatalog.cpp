/*
 * Reads the Figuras catalogue in Codigo order, either whole or in pages of kShapesPerPage. It also
 * finds shape picture files under Catalogo and keeps the GanchoP table of custom hook lengths per
 * bar size. Pages are found from their edge codes: pageAfter reads the codes above the last one
 * shown, and pageBefore counts the codes below the first one shown and skips ahead to the last
 * page's worth. Hook lengths are checked in full before saveCustomHooks writes anything.
 */
#include "editor/shapes/shapecatalog.h"

#include <algorithm>

#include <QFileInfo>

namespace editor {

namespace {

const QString kShapes =
    QStringLiteral("Select Imagen,Codigo,Nombre From Figuras order by Codigo asc");

ShapeEntry entryOf(const store::Cursor& c) {
    return {c.text(u"Codigo"), c.text(u"Nombre"), c.text(u"Imagen")};
}

// Skips the first `skip` rows of the cursor, then keeps up to kShapesPerPage rows.
std::vector<ShapeEntry> read(store::Cursor c, qint64 skip = 0) {
    std::vector<ShapeEntry> out;
    qint64 number = 0;
    while (c.next()) {
        if (++number <= skip) continue;
        out.push_back(entryOf(c));
        if (int(out.size()) == kShapesPerPage) break;
    }
    return out;
}

} // namespace

std::vector<ShapeEntry> allShapes(store::Database& db) {
    std::vector<ShapeEntry> out;
    store::Cursor c = db.query(kShapes);
    while (c.next()) out.push_back(entryOf(c));
    return out;
}

std::vector<ShapeEntry> firstPage(store::Database& db) { return read(db.query(kShapes)); }

std::vector<ShapeEntry> pageAfter(store::Database& db, const QString& lastCode) {
    return read(
        db.query(QStringLiteral(
                     "Select Imagen,Codigo,Nombre From Figuras Where Codigo>? order by Codigo asc"),
                 lastCode));
}

std::vector<ShapeEntry> pageBefore(store::Database& db, const QString& firstCode) {
    // Counting the codes below firstCode tells how many rows to skip, so only the last page's
    // worth remains.
    const qint64 before =
        db.scalar(QStringLiteral("Select Count(Codigo) as Cantidad From Figuras Where Codigo<?"),
                  {firstCode})
            .toLongLong();
    if (before == 0) return firstPage(db);
    // Example: 40 codes before gives a skip of 25 and returns rows 26 to 40. With 7 codes before,
    // the skip is 0 and just those 7 are returned.
    return read(
        db.query(QStringLiteral(
                     "Select Imagen,Codigo,Nombre From Figuras Where Codigo<? order by Codigo asc"),
                 firstCode),
        std::max<qint64>(0, before - kShapesPerPage));
}

QString shapePicture(const store::ProgramFolder& folder, const QString& image) {
    if (image.isEmpty()) return {};
    const QString path = folder.file(QStringLiteral("Catalogo/") + image);
    // A path that does not exist, or that is not a regular file, gives an empty text.
    return QFileInfo(path).isFile() ? path : QString();
}

const QStringList& hookSizes() {
    static const QStringList sizes{"2", "3", "4", "5", "6", "7", "8", "10"};
    return sizes;
}

std::vector<CustomHook> loadCustomHooks(store::Database& db) {
    std::vector<CustomHook> out;
    store::Cursor c = db.query(QStringLiteral("Select Diametro, Medida From GanchoP"));
    while (c.next()) out.push_back({c.text(u"Diametro"), c.number(u"Medida")});
    return out;
}

QString checkHookLengths(const std::vector<std::pair<QString, QString>>& typed) {
    for (const auto& [size, text] : typed) {
        // Blank text means no custom hook for that size, so it is not checked.
        if (text.trimmed().isEmpty()) continue;
        bool ok = false;
        const double length = text.trimmed().toDouble(&ok);
        // !(length > 0) also rejects NaN. The message quotes the text exactly as typed.
        if (!ok || !(length > 0))
            return QStringLiteral(
                       "La medida del gancho para el diámetro %1 debe ser un número mayor que cero "
                       "(se digitó \"%2\"). Los ganchos no se guardaron.")
                .arg(size, text);
    }
    return {};
}

QString saveCustomHooks(store::Database& db,
                        const std::vector<std::pair<QString, QString>>& typed) {
    // Checking before the transaction opens means a bad entry leaves GanchoP as it was.
    const QString problem = checkHookLengths(typed);
    if (!problem.isEmpty()) return problem;
    auto tx = db.transaction();
    // Every existing row is removed first, so a size left blank loses its custom hook. Entries
    // with an empty size are not written.
    db.execute(QStringLiteral("Delete From GanchoP"));
    for (const auto& [size, text] : typed)
        if (!text.trimmed().isEmpty() && !size.isEmpty())
            db.execute(QStringLiteral("Insert Into GanchoP (Diametro, Medida) Values(?,?)"), size,
                       text.trimmed().toDouble());
    tx.commit();
    return {};
}

} // namespace editor
