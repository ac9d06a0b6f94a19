#include "store/files.h"

#include "store/messages.h"

#include <QFile>
#include <QFileInfo>

namespace store {

std::unique_ptr<Database> createDatabase(const QString& path, const std::vector<Table>& tables,
                                         int userVersion) {
    // Any file already at the path is removed first, so the new database starts empty.
    QFile::remove(path);
    auto db = Database::open(path, Database::Mode::Create);
    auto tx = db->transaction();
    for (const Table& t : tables) db->executeScript(createStatement(t));
    if (userVersion == kWorkingVersion)
        for (const QString& index : indexStatements()) db->executeScript(index);
    db->executeScript(
        QStringLiteral("PRAGMA application_id=%1").arg(applicationIdFor(userVersion)));
    db->executeScript(QStringLiteral("PRAGMA user_version=%1").arg(userVersion));
    tx.commit();
    return db;
}

namespace {

// Every table with exactly its columns, in order: positional inserts of the
// exchange files depend on the order, and a missing column would only show
// later, window by window. Empty text when the shapes are right.
QString shapeProblem(Database& db, const std::vector<Table>& tables) {
    // Checks run table by table: a missing table, then a missing column, an extra column, and the
    // column order. Names are compared case-insensitively, and the first problem found is
    // returned.
    for (const Table& t : tables) {
        const QStringList found = db.columnNames(t.name);
        if (found.isEmpty()) return QStringLiteral("falta la tabla %1.").arg(t.name);
        const QStringList expected = t.columnNames();
        for (const QString& column : expected)
            if (!found.contains(column, Qt::CaseInsensitive))
                return QStringLiteral("falta la columna %1 de la tabla %2.").arg(column, t.name);
        for (const QString& column : found)
            if (!expected.contains(column, Qt::CaseInsensitive))
                return QStringLiteral("la tabla %1 tiene la columna %2, que no es suya.")
                    .arg(t.name, column);
        for (qsizetype i = 0; i < expected.size(); ++i)
            if (found[i].compare(expected[i], Qt::CaseInsensitive) != 0)
                return QStringLiteral("las columnas de la tabla %1 no están en su orden.")
                    .arg(t.name);
    }
    return QString();
}

} // namespace

QString checkOurs(Database& db, int expectedVersion) {
    try {
        // Cheapest checks first: id, version, quick check, then shapes, and the first failure is
        // the reason returned.
        if (db.applicationId() != applicationIdFor(expectedVersion))
            return QStringLiteral("El archivo no es una base de datos de Zafro.");
        if (db.userVersion() != expectedVersion)
            return QStringLiteral("La versión de la base de datos no corresponde a este programa.");
        const QString check = db.quickCheck();
        if (check != QLatin1String("ok"))
            return QStringLiteral("La base de datos está dañada: ") + sentence(check);
        const QString shape =
            shapeProblem(db, expectedVersion == kExchangeVersion ? exchangeTables() : allTables());
        if (!shape.isEmpty()) return QStringLiteral("La base de datos está dañada: ") + shape;
    } catch (const Error& e) {
        return QStringLiteral("El archivo no es una base de datos válida: ") +
               sentence(e.message());
    }
    return QString();
}

} // namespace store
