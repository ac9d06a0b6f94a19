#include "import/WorkingCopy.h"

#include "store/Database.h"

#include <QFile>
#include <QFileInfo>

namespace import {

namespace {

const char* const kSideFiles[] = {"-wal", "-journal", "-shm"};

bool copyPrivately(const QString& from, const QString& to) {
    QFile::remove(to);
    if (!QFile::copy(from, to)) return false;
    // A copy of a read-only file is read-only too; ours must be writable by us only.
    return QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

// Byte 18 and 19 of the header say whether the file is in write-ahead-log
// mode (2) or uses a rollback journal (1).
bool walHeader(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(20);
    return head.size() == 20 && head.startsWith("SQLite format 3") &&
           (head[18] == 2 || head[19] == 2);
}

// With no log left, the file is a plain rollback-journal database: saying so
// in its header lets a read-only connection open it without a shared-memory
// file. The header layout makes this a two-byte change.
void clearWalHeader(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite) || !f.seek(18)) return;
    f.write(QByteArray("\x01\x01", 2));
}

} // namespace

WorkingCopy::WorkingCopy(const QString& source, const QString& target) : target_(target) {
    if (!QFileInfo(source).isFile()) {
        problem_ = QStringLiteral("No se encontró el archivo %1.").arg(source);
        return;
    }
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target_).absoluteFilePath()) {
        // Our own working copy chosen as a source: copying it would delete it.
        problem_ = QStringLiteral("El archivo %1 es la copia de trabajo del programa.").arg(source);
        return;
    }
    made_ = true;
    removeAll();
    if (!copyPrivately(source, target_)) {
        problem_ = QStringLiteral("No se pudo copiar el archivo %1.").arg(source);
        return;
    }
    // Changes still in the sender's log or a journal belong to the file: copy
    // them beside ours and let SQLite fold them in, on our copy only.
    bool sideFiles = false;
    for (const char* side : {"-wal", "-journal"}) {
        const QString s = source + QLatin1String(side);
        if (QFileInfo(s).isFile() && QFileInfo(s).size() > 0) {
            if (!copyPrivately(s, target_ + QLatin1String(side))) {
                problem_ = QStringLiteral("No se pudo copiar el archivo %1.").arg(s);
                return;
            }
            sideFiles = true;
        }
    }
    if (sideFiles) {
        try {
            auto db = store::Database::open(target_, store::Database::Mode::ReadWrite);
            db->executeScript(QStringLiteral("PRAGMA journal_mode=DELETE"));
        } catch (const store::Error&) {
            // What cannot be folded in is judged by the checks that follow.
        }
        for (const char* side : kSideFiles) QFile::remove(target_ + QLatin1String(side));
    }
    if (walHeader(target_)) clearWalHeader(target_);
}

WorkingCopy::~WorkingCopy() {
    if (made_) removeAll();
}

void WorkingCopy::removeAll() {
    QFile::remove(target_);
    for (const char* side : kSideFiles) QFile::remove(target_ + QLatin1String(side));
}

} // namespace import
