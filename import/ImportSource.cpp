/*
 * Opens a received file for import in steps, each run only if the one before worked: a private
 * scratch folder, a working copy of the file in it, the copy opened read-only as untrusted, then
 * check(). Any failure sets problem_ in Spanish and leaves db_ null, so usable() is false. check()
 * accepts the file by its application id, by the version expected for that id, by SQLite's quick
 * check, and by the tables and columns the copy plans read.
 */
#include "import/ImportSource.h"

#include "import/copyplan.h"
#include "store/schema.h"

#include <sqlite3.h>

namespace import {

ImportSource::ImportSource(const QString& path, SourceKind kind) : path_(path), kind_(kind) {
    if (!scratch_.ok()) {
        problem_ = scratch_.problem();
        return;
    }
    copy_.emplace(path, scratch_.file(QStringLiteral("recibido.mdb")));
    if (!copy_->ok()) {
        problem_ = copy_->problem();
        return;
    }
    try {
        db_ = store::Database::open(copy_->path(), store::Database::Mode::ReadOnlyUntrusted);
        problem_ = check();
    } catch (const store::Error& e) {
        // Masking the extended result code to its low byte lets every SQLITE_CORRUPT variant be
        // told as a damaged file; other errors say the file is not one of the program's databases.
        problem_ = (e.code() & 0xff) == SQLITE_CORRUPT
                       ? QStringLiteral("El archivo está dañado (%1).").arg(e.message())
                       : QStringLiteral("El archivo no es una base de datos de Zafro (%1).")
                             .arg(e.message());
    }
    // A file that opened but failed check() is closed too, so usable() stays false.
    if (!problem_.isEmpty()) db_.reset();
}

QString ImportSource::check() {
    // A single file must be an exchange file; another installation's
    // database may also be given as an exchange file (its tables are a subset).
    const int application = db_->applicationId();
    const int version = db_->userVersion();
    // A working database's id is accepted only for the Database kind, while an exchange id is
    // accepted for every kind.
    if (application == store::kApplicationId && kind_ != SourceKind::Database)
        return QStringLiteral(
            "El archivo es una base de datos de Zafro, no un archivo de envío: impórtelo con la "
            "opción 3.");
    if (application != store::kApplicationId && application != store::kExchangeApplicationId)
        return QStringLiteral("El archivo no es un archivo de Zafro.");
    // Each id has its own expected version, so the comparison depends on which id was found.
    const int expected =
        application == store::kApplicationId ? store::kWorkingVersion : store::kExchangeVersion;
    if (version != expected) return QStringLiteral("El archivo es de otra versión del programa.");
    const QString sound = db_->quickCheck();
    if (sound != QLatin1String("ok"))
        return QStringLiteral("El archivo está dañado: %1").arg(sound.left(200));

    const QStringList tables = db_->tableNames();
    auto has = [&](const QString& t) { return tables.contains(t, Qt::CaseInsensitive); };
    // Missing optional tables are skipped, extra tables and columns are allowed, and names match
    // regardless of case.
    for (const TableCopy& plan : copyPlans()) {
        if (!has(plan.table)) {
            if (plan.optional) continue;
            return QStringLiteral("Al archivo le falta la tabla %1.").arg(plan.table);
        }
        const QStringList columns = db_->columnNames(plan.table);
        for (const CopyColumn& c : plan.columns)
            if (!columns.contains(c.name, Qt::CaseInsensitive))
                return QStringLiteral("A la tabla %1 del archivo le falta la columna %2.")
                    .arg(plan.table, c.name);
    }
    hasFigurasP_ = has(QStringLiteral("FigurasP"));
    return QString();
}

} // namespace import
