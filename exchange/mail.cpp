#include "exchange/mail.h"

#include <QProcess>
#include <QUrl>

namespace exchange {

MailCommand mailCommand(const QString& mailbox, const QString& attachment) {
    MailCommand c;
    c.program = QStringLiteral("xdg-email");
    c.arguments << QStringLiteral("--utf8") << QStringLiteral("--subject")
                << QStringLiteral("Pedido Lista de Hierros");
    if (!attachment.isEmpty()) c.arguments << QStringLiteral("--attach") << attachment;
    // A mailto address: xdg-email takes anything else as a URL to open.
    c.arguments << QStringLiteral("mailto:") +
                       QString::fromLatin1(QUrl::toPercentEncoding(mailbox, "@"));
    return c;
}

bool startMailClient(const MailCommand& command, int waitMs) {
    auto* process = new QProcess;
    process->setProgram(command.program);
    process->setArguments(command.arguments);
    // Its complaints about missing browsers mean nothing to the user.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted(waitMs)) {
        delete process;
        return false;
    }
    if (process->waitForFinished(waitMs)) {
        const bool ok = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        delete process;
        return ok;
    }
    // Still running: the mail program itself; it cleans up after itself.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return true;
}

QString noMailClientMessage(const QString& mailbox, const QString& attachment) {
    QString text = QStringLiteral("No se pudo abrir su programa de correo electrónico.\n\n"
                                  "Cree un correo con destino a ") +
                   mailbox;
    if (!attachment.isEmpty()) text += QStringLiteral(" y adjunte el archivo ") + attachment;
    return text;
}

} // namespace exchange
