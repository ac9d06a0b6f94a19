#include "store/bootstrap.h"

#include "store/OutputFile.h"
#include "store/files.h"
#include "store/messages.h"
#include "store/schema.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace store {

namespace {

int deleteOldPictures(const ProgramFolder& folder) {
    int deleted = 0;
    for (int n = 1; n <= 83; ++n) {
        const QString number = n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n);
        const QString name = folder.file(QStringLiteral("Imagenes/CorvantesSelvinos0") + number +
                                         QStringLiteral(".jpg"));
        if (QFile::exists(name) && QFile::remove(name)) ++deleted;
    }
    return deleted;
}

// Never overwrite or delete the user's data: say so, and the program goes on
// without it.
QString damagedMessage(const QString& working, const QString& problem) {
    return QStringLiteral(
               "No se puede abrir %1. %2 El archivo no se ha modificado; consulte a soporte.")
        .arg(working, sentence(problem));
}

} // namespace

StartupResult bootstrapStore(const ProgramFolder& folder) {
    StartupResult result;
    const QString working = folder.file(kWorkingFile);

    if (!QFile::exists(working)) {
        const QString templ = folder.file(kTemplateFile);
        if (!QFile::exists(templ)) {
            result.errors << QStringLiteral("No se encontró el archivo %1. El programa sigue sin "
                                            "base de datos; reinstale el programa.")
                                 .arg(templ);
            return result;
        }
        QString problem;
        try {
            auto t = Database::open(templ, Database::Mode::ReadOnlyUntrusted);
            problem = checkOurs(*t, kWorkingVersion);
        } catch (const Error& e) { problem = e.message(); }
        if (!problem.isEmpty()) {
            result.errors << QStringLiteral("La plantilla %1 no se puede usar. %2")
                                 .arg(templ, sentence(problem));
            return result;
        }
        const WriteOutcome copied = copyFile(templ, working, OutputFile::Owner::Program);
        if (!copied.written) {
            result.errors << QStringLiteral("No se pudo copiar %1 en %2. %3")
                                 .arg(templ, working, copied.error);
            return result;
        }
        result.created = true;
        result.picturesDeleted = deleteOldPictures(folder);
    }

    try {
        auto db = Database::open(working, Database::Mode::ReadWrite);
        const QString problem = checkOurs(*db, kWorkingVersion);
        if (!problem.isEmpty()) {
            result.errors << damagedMessage(working, problem);
        } else {
            prepareWorkingConnection(*db);
            result.db = std::move(db);
        }
    } catch (const Error& e) {
        result.errors << damagedMessage(
            working,
            QStringLiteral("La base de datos está dañada o no es de Zafro: ") + e.message());
    }

    const QString patch = folder.file(kPatchFile);
    // Without a store every line would fail: keep the script for the next start.
    if (result.db && QFile::exists(patch)) {
        result.patch = runPatchScript(result.db.get(), patch);
        if (!result.patch.notice.isEmpty()) result.errors << result.patch.notice;
    }
    return result;
}

void prepareWorkingConnection(Database& db) {
    const Table* marks = findTable(QStringLiteral("ValidaMarca"));
    QString create = createStatement(*marks);
    create.replace(QStringLiteral("CREATE TABLE"),
                   QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS"));
    db.executeScript(create);
    db.executeScript(QStringLiteral(
        "CREATE INDEX IF NOT EXISTS temp.ValidaMarca_Uso ON ValidaMarca (Cliente, Obra, Marca)"));
    // Files made before an index was added get it once, here.
    for (const QString& index : indexStatements()) db.executeScript(index);
    sizePageCache(db);
    keepStatisticsCurrent(db);
}

void sizePageCache(Database& db) {
    // SQLite's default of 2 MB makes every statement over a large list read
    // its pages again from the system; a cache that holds the whole file
    // (within reason) keeps them. Pages are only allocated as they are used.
    constexpr qint64 kMinKiB = 8 * 1024, kMaxKiB = 256 * 1024;
    const qint64 fileKiB = QFileInfo(db.path()).size() / 1024;
    const qint64 kib = std::clamp(fileKiB + fileKiB / 4, kMinKiB, kMaxKiB);
    db.executeScript(QStringLiteral("PRAGMA cache_size=-%1").arg(kib));
}

void keepStatisticsCurrent(Database& db) {
    // The planner's statistics of the list lines, refreshed when the table
    // has grown well past what they describe. A bounded sample keeps it to
    // milliseconds on any size of file.
    // Below a few thousand rows the planner's defaults serve, and figures of
    // a near-empty table would mislead it once the table fills.
    constexpr qint64 kWorthIt = 5000;
    const qint64 rows =
        db.scalar(QStringLiteral("SELECT coalesce(max(rowid), 0) FROM ListaD")).toLongLong();
    if (rows < kWorthIt) return;
    QVariant described;
    if (!db.scalar(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE name = 'sqlite_stat1'"))
             .isNull())
        described = db.scalar(QStringLiteral(
            "SELECT CAST(stat AS INTEGER) FROM sqlite_stat1 WHERE tbl = 'ListaD' LIMIT 1"));
    if (!described.isNull() && rows <= 2 * described.toLongLong()) return;
    db.executeScript(QStringLiteral("PRAGMA analysis_limit=1000"));
    db.executeScript(QStringLiteral("ANALYZE ListaD"));
}

bool decimalSeparatorIsPoint(const QLocale& locale) {
    bool ok = false;
    const float v = locale.toFloat(QStringLiteral("3.5"), &ok);
    return ok && v == 3.5f;
}

void renameOldBoard(const ProgramFolder& folder) {
    const QString board = folder.file(QStringLiteral("Tablero.exe"));
    const QString old = folder.file(QStringLiteral("TableroOld.exe"));
    if (QFile::exists(board) && !QFile::exists(old)) QFile::rename(board, old);
}

} // namespace store
