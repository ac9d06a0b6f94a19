#include "store/ScratchFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <mutex>

namespace store {

namespace {

const QString kPrefix = QStringLiteral("zafro-trabajo-");
const QString kOwnerFile = QStringLiteral(".en-uso");

QString templateName() { return QDir::temp().filePath(kPrefix + QStringLiteral("XXXXXX")); }

} // namespace

int removeAbandonedScratchFolders() {
    int removed = 0;
    const QDir temp = QDir::temp();
    const QStringList found = temp.entryList({kPrefix + QLatin1Char('*')},
                                             QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : found) {
        QDir dir(temp.filePath(name));
        const QString owner = dir.filePath(kOwnerFile);
        if (!QFileInfo::exists(owner)) {
            // Between its making and its lock a folder has no owner file:
            // only one that stayed so for long is abandoned.
            if (QFileInfo(dir.path()).lastModified().secsTo(QDateTime::currentDateTime()) < 3600)
                continue;
        } else {
            QLockFile lock(owner);
            lock.setStaleLockTime(0); // only a dead owner makes it stale, not its age
            if (!lock.tryLock(0)) continue;
            lock.unlock();
        }
        if (dir.removeRecursively()) ++removed;
    }
    return removed;
}

ScratchFolder::ScratchFolder() : dir_(templateName()) {
    if (!dir_.isValid()) {
        problem_ = QStringLiteral("No se pudo crear una carpeta de trabajo en %1: %2")
                       .arg(QDir::tempPath(), dir_.errorString());
        return;
    }
    owner_ = std::make_unique<QLockFile>(file(kOwnerFile));
    owner_->setStaleLockTime(0);
    if (!owner_->tryLock(0)) {
        problem_ = QStringLiteral("No se pudo usar la carpeta de trabajo %1.").arg(dir_.path());
        return;
    }
    // Once a run is enough: a folder abandoned later belongs to a run that
    // is still going, or to the next one.
    static std::once_flag swept;
    std::call_once(swept, [] { removeAbandonedScratchFolders(); });
}

ScratchFolder::~ScratchFolder() {
    if (owner_) owner_->unlock();
    owner_.reset();
}

QString ScratchFolder::file(const QString& name) const {
    Q_ASSERT(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')));
    // Without its folder a name would land wherever the process stands.
    if (!dir_.isValid()) return QString();
    return QDir(dir_.path()).filePath(name);
}

} // namespace store
