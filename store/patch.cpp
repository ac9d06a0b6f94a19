#include "store/patch.h"

#include <QFile>
#include <QStringDecoder>

namespace store {

namespace {

// Whether the store takes writes: a read-only file, or a folder where the
// journal cannot be made, refuses the first page written.
bool writable(Database& db) {
    try {
        const int version = db.userVersion();
        auto tx = db.transaction();
        db.executeScript(QStringLiteral("PRAGMA main.user_version=%1").arg(version));
        return true; // the guard rolls the probe back
    } catch (const Error&) { return false; }
}

QString keptNotice(const Database& db) {
    return QStringLiteral(
               "No se aplicaron las instrucciones del archivo %1 porque la base de datos %2 no "
               "se puede modificar. El archivo se conserva y se aplicará cuando el programa "
               "pueda escribir en la base de datos.")
        .arg(QStringLiteral("ZafroActual"), db.path());
}

bool runLine(Database& db, const QString& line) {
    const std::optional<QString> sql = translateStatement(line);
    if (!sql || sql->trimmed().isEmpty()) return false;
    bool ok = true;
    try {
        db.executeScript(*sql);
    } catch (const Error&) { ok = false; }
    // A line that opened a transaction or a savepoint and left it open would
    // hold every later save of the session, to be undone at the end.
    if (db.inTransaction()) {
        try {
            db.executeScript(QStringLiteral("ROLLBACK"));
        } catch (const Error&) {}
        ok = false;
    }
    return ok;
}

} // namespace

PatchReport runPatchScript(Database* db, const QString& path) {
    PatchReport report;
    if (!db) return report;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return report;
    const QByteArray raw = file.readAll();
    file.close();
    if (!writable(*db)) {
        report.notice = keptNotice(*db);
        return report;
    }

    // Scripts written on older systems may be in Latin-1 rather than UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(raw);
    if (utf8.hasError()) text = QString::fromLatin1(raw);

    for (QString line : text.split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\r'));
        if (runLine(*db, line)) ++report.ran;
        else ++report.failed;
    }
    report.deleted = QFile::remove(path);
    return report;
}

} // namespace store
