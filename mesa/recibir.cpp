// "recibir": the inbox's exchange files into the desk.

#include "cli/verb.h"
#include "desk/Receiver.h"
#include "mesa/verbs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSysInfo>

namespace mesa {

namespace {

// Builds the printed line for one file's outcome. Ingested and repeated files return from inside
// the switch; a refused file breaks out and takes the final return, which prints its reason.
QString line(const desk::FileOutcome& f) {
    using K = desk::FileOutcome::Kind;
    switch (f.kind) {
    case K::Ingested:
        return QStringLiteral("recibido: %1: %2/%3/%4 revisión %5 (%6 filas)")
            .arg(f.name, f.cliente, f.obra, f.lista)
            .arg(f.revision)
            .arg(f.rows);
    case K::Repeated:
        return QStringLiteral("repetido: %1: ya se había leído un archivo igual").arg(f.name);
    case K::Refused: break;
    }
    return QStringLiteral("rechazado: %1: %2").arg(f.name, f.reason);
}

} // namespace

// Needs exactly one inbox folder and an optional worker name. It opens the desk, then runs the
// receiver, printing a line for each file as it is handled and a summary at the end. Returns
// kUsage for bad arguments, and kRefused when the folder is missing, the connection fails or the
// run throws.
int recibir(const QStringList& arguments) {
    QCommandLineParser parser;
    addServerOptions(
        parser,
        QStringLiteral(
            "Lee cada archivo de envío de la carpeta de entrada y guarda su lista en la mesa: una "
            "lista que ya estaba llega como su revisión siguiente. Un archivo ya leído (mismo "
            "contenido) se salta; uno que no se puede leer va a la subcarpeta \"rechazados\" con "
            "el motivo en un archivo .motivo.txt a su lado; los leídos van a \"recibidos\". "
            "Varios procesos pueden leer la misma carpeta a la vez, en una o varias máquinas: "
            "cada archivo se guarda una sola vez."));
    parser.addPositionalArgument(QStringLiteral("carpeta"),
                                 QStringLiteral("Carpeta de entrada de los archivos de envío."),
                                 QStringLiteral("CARPETA"));
    parser.addOption({QStringLiteral("trabajador"),
                      QStringLiteral("Nombre de este proceso en el registro de archivos (por "
                                     "omisión, máquina:proceso)."),
                      QStringLiteral("NOMBRE")});
    if (!cli::parse(parser, arguments)) return cli::kUsage;
    // Both no folder and more than one positional argument are usage errors.
    if (parser.positionalArguments().size() != 1) {
        cli::err(QStringLiteral("Indique la carpeta de entrada."));
        return cli::kUsage;
    }
    const QString inbox = parser.positionalArguments().first();
    if (!QFileInfo(inbox).isDir()) {
        cli::err(QStringLiteral("No se encontró la carpeta %1.").arg(inbox));
        return cli::kRefused;
    }
    // With no worker name given, the default joins the host name and process id, e.g.
    // "taller:4312", so processes on one machine get different names.
    QString worker = parser.value(QStringLiteral("trabajador"));
    if (worker.isEmpty())
        worker = QSysInfo::machineHostName() + QLatin1Char(':') +
                 QString::number(QCoreApplication::applicationPid());

    auto connection = openDesk(parser);
    if (!connection) return cli::kRefused;
    try {
        desk::Scratch scratch(cli::programFolder(parser));
        desk::Receiver receiver(*connection, scratch, inbox, worker);
        // The receiver calls `each` once per file as it goes, so these lines come out before the
        // summary.
        receiver.each = [](const desk::FileOutcome& f) { cli::out(line(f)); };
        const desk::ReceiveReport report = receiver.run();
        using K = desk::FileOutcome::Kind;
        cli::out(QStringLiteral("Archivos recibidos: %1, rechazados: %2, repetidos: %3; filas: %4")
                     .arg(report.count(K::Ingested))
                     .arg(report.count(K::Refused))
                     .arg(report.count(K::Repeated))
                     .arg(report.rows()));
    } catch (const std::exception& e) {
        // Any std::exception from the scratch folder, the receiver or the run ends here with its
        // description and kRefused; lines already printed stay printed.
        cli::err(desk::describe(e));
        return cli::kRefused;
    }
    return cli::kOk;
}

} // namespace mesa
