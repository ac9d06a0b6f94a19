/*
 * Helpers for the inbox folder: list the names still to read, hash a file's content, read the
 * sender's note, move a file into a subfolder without overwriting, and write the reason beside a
 * refused file. Moving uses a rename that refuses to replace, so workers racing on one name each
 * end with a distinct file.
 */
#include "desk/inbox.h"

#include "store/OutputFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>

#include <cerrno>
#include <cstdio>

namespace desk {

namespace {

// Hidden files, sender and reason notes, and files still being written are skipped.
bool ignored(const QString& name) {
    return name.startsWith(QLatin1Char('.')) || name.endsWith(kSenderSuffix) ||
           name.endsWith(kReasonSuffix) || name.endsWith(QLatin1String(".parcial")) ||
           name.endsWith(QLatin1String(".tmp"));
}

// Rename that fails rather than replace a file already at `to`: two
// workers moving two files of one name must not lose one of them.
bool renameNoReplace(const QString& from, const QString& to) {
    const QByteArray a = QFile::encodeName(from), b = QFile::encodeName(to);
    // `renameat2` with RENAME_NOREPLACE is Linux-only. It fails with EEXIST when the target
    // exists, and AT_FDCWD resolves relative paths from the current directory.
    return ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0;
}

} // namespace

QStringList inboxFiles(const QString& folder) {
    QStringList out;
    // QDir::Files excludes directories, so the "recibidos" and "rechazados" subfolders never show
    // up; names come sorted.
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
        if (!ignored(name)) out << name;
    return out;
}

std::optional<QByteArray> fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // `addData` on a device reads it in chunks and returns false on a read error.
    if (!hash.addData(&f)) return std::nullopt;
    return hash.result().toHex();
}

QString senderOf(const QString& path) {
    QFile f(path + kSenderSuffix);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Only the note's first line is read, with a size limit, and surrounding space is trimmed.
    return QString::fromUtf8(f.readLine(1024)).trimmed();
}

QString moveInto(const QString& path, const QString& subfolder) {
    const QFileInfo info(path);
    QDir dir = info.dir();
    if (!dir.mkpath(subfolder)) return {};
    const QString target = dir.filePath(subfolder + QLatin1Char('/') + info.fileName());
    // The plain name is tried first, then "~2" and upward to "~9999": if a.ifc is taken, the file
    // becomes a.ifc~2.
    for (int n = 1; n < 10000; ++n) {
        const QString to = n == 1 ? target : target + QStringLiteral("~%1").arg(n);
        if (renameNoReplace(path, to)) {
            // The sender's note gets the same final name plus its suffix, so it stays beside the
            // moved file.
            if (QFileInfo::exists(path + kSenderSuffix))
                renameNoReplace(path + kSenderSuffix, to + kSenderSuffix);
            return to;
        }
        // `errno` is read straight after the failed rename. Any error other than a taken name ends
        // the attempt with an empty result.
        if (errno != EEXIST) return {};
    }
    return {};
}

bool writeReason(const QString& refusedPath, const QString& reason) {
    const QByteArray text = reason.toUtf8() + '\n';
    // The writer reports success only when every byte of the reason was written.
    return store::writeFile(refusedPath + kReasonSuffix,
                            [&](QIODevice& out) { return out.write(text) == text.size(); })
        .written;
}

} // namespace desk
