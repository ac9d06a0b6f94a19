#include "store/files.h"

#include <QFile>
#include <QFileInfo>

namespace store {

std::unique_ptr<Database> createDatabase(const QString& path, const std::vector<Table>& tables,
                                         int userVersion) {
    QFile::remove(path);
    auto db = Database::open(path, Database::Mode::Create);
    auto tx = db->transaction();
    for (const Table& t : tables) db->executeScript(createStatement(t));
    if (userVersion == kWorkingVersion)
        for (const QString& index : indexStatements()) db->executeScript(index);
    db->executeScript(QStringLiteral("PRAGMA application_id=%1").arg(applicationIdFor(userVersion)));
    db->executeScript(QStringLiteral("PRAGMA user_version=%1").arg(userVersion));
    tx.commit();
    return db;
}

QString checkOurs(Database& db, int expectedVersion) {
    try {
        if (db.applicationId() != applicationIdFor(expectedVersion))
            return QStringLiteral("El archivo no es una base de datos de Zafro.");
        if (db.userVersion() != expectedVersion)
            return QStringLiteral("La versión de la base de datos no corresponde a este programa.");
        const QString check = db.quickCheck();
        if (check != QLatin1String("ok"))
            return QStringLiteral("La base de datos está dañada: ") + check;
    } catch (const Error& e) {
        return QStringLiteral("El archivo no es una base de datos válida: ") + e.message();
    }
    return QString();
}

bool copyFileSafely(const QString& from, const QString& to) {
    const QString partial = to + QStringLiteral(".parcial");
    QFile::remove(partial);
    if (!QFile::copy(from, partial)) return false;
    QFile(partial).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                  QFile::ReadOther);
    QFile::remove(to);
    if (!QFile::rename(partial, to)) {
        QFile::remove(partial);
        return false;
    }
    return true;
}

} // namespace store
