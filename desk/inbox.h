#pragma once
// The inbox: the folder where the mail system saves the exchange files the
// customers send. The desk reads every plain file there; what it is done
// with goes to a subfolder ("recibidos" or "rechazados"), so the inbox
// holds only what is still to be read. Nothing in it is ever deleted.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace desk {

inline const QString kReceivedFolder = QStringLiteral("recibidos");
inline const QString kRefusedFolder = QStringLiteral("rechazados");
// Beside an attachment, the mail system may leave the sender's address in
// a file of the same name with this ending.
inline const QString kSenderSuffix = QStringLiteral(".remitente");
// Beside a refused file, why it was refused.
inline const QString kReasonSuffix = QStringLiteral(".motivo.txt");

// The files of the inbox to read, by name: plain files only, not hidden,
// not a sender's note, not a file still being written (".parcial", ".tmp").
QStringList inboxFiles(const QString& folder);

// SHA-256 of the file's content in hexadecimal, read in pieces; nothing
// when it cannot be read.
std::optional<QByteArray> fileHash(const QString& path);

// The sender's address left beside the file, or empty.
QString senderOf(const QString& path);

// Moves the file (and its sender's note) into `subfolder` of its folder,
// never over another file: a name taken there gets "~2", "~3", ... The new
// path, or empty when the file could not be moved.
QString moveInto(const QString& path, const QString& subfolder);

// Writes the reason beside a refused file. False when it could not.
bool writeReason(const QString& refusedPath, const QString& reason);

} // namespace desk
