#pragma once
// Opening the user's own e-mail program with a new message to the order
// mailbox and the exchange file attached (xdg-email on Linux desktops).

#include <QString>
#include <QStringList>

namespace exchange {

struct MailCommand {
    QString program;
    QStringList arguments;
};

// The command that opens a new message; no attachment when `attachment` is
// empty.
MailCommand mailCommand(const QString& mailbox, const QString& attachment);

// Starts the command. False when it could not be started or reported at
// once that no e-mail program is available; a program that keeps running
// (the mail client itself) counts as started.
bool startMailClient(const MailCommand& command, int waitMs = 5000);

// What the user is told when no e-mail program could be started.
QString noMailClientMessage(const QString& mailbox, const QString& attachment);

} // namespace exchange
