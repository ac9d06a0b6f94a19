// The supplier's order desk: every customer's exchange files into one
// PostgreSQL database, revisions with their changes, and the workshop's
// outputs from there.

#include "cli/common.h"
#include "cli/verb.h"
#include "mesa/verbs.h"
#include "ui/translations.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstring>

namespace {

// One entry of the verb table; run gets the arguments with the verb name folded into the first
// entry.
struct MesaVerb {
    const char* name;
    const char* summary;
    int (*run)(const QStringList&);
    bool paints; // needs the fonts of a windowing platform (a PDF)
};

// usage prints the verbs in this order, and main matches the name exactly with strcmp.
const MesaVerb kVerbs[] = {
    {"recibir", "lee los archivos de envío de una carpeta de entrada y los guarda en la mesa",
     mesa::recibir, false},
    {"pedidos", "lista los pedidos por estado (recibido, revisado, en producción)", mesa::pedidos,
     false},
    {"estado", "cambia el estado de un pedido", mesa::estado, false},
    {"cambios", "muestra qué cambió de una revisión de una lista a la siguiente (texto, JSON, PDF)",
     mesa::cambios, true},
    {"bvbs", "escribe las barras de los pedidos elegidos para las máquinas dobladoras (BVBS)",
     mesa::bvbs, false},
    {"corte", "plan de corte de las barras de los pedidos elegidos, todos juntos", mesa::corte,
     true},
    {"esquema", "crea o pone al día el esquema de la base de datos de la mesa", mesa::esquema,
     false},
};

// The printer is passed in so that --help writes this text to stdout and errors write it to
// stderr; -10 left-aligns each name in ten columns.
void usage(void (*print)(const QString&)) {
    print(QStringLiteral("uso: zafro-mesa ORDEN [opciones]   (zafro-mesa ORDEN --help para las "
                         "opciones)"));
    print(QStringLiteral("La mesa de pedidos del proveedor: los archivos de envío de todos los "
                         "clientes en una base de datos PostgreSQL."));
    print(QStringLiteral("Órdenes:"));
    for (const MesaVerb& v : kVerbs)
        print(QStringLiteral("  %1  %2")
                  .arg(QString::fromUtf8(v.name), -10)
                  .arg(QString::fromUtf8(v.summary)));
}

} // namespace

int main(int argc, char** argv) {
    // The verb is found in raw argv before any application exists, because whether painting is
    // needed decides between the GUI and core application.
    const MesaVerb* chosen = nullptr;
    if (argc > 1)
        for (const MesaVerb& v : kVerbs)
            if (std::strcmp(v.name, argv[1]) == 0) chosen = &v;
    std::unique_ptr<QCoreApplication> application;
    if (chosen && chosen->paints) {
        // The offscreen platform is set before QGuiApplication is built, so PDF verbs run without
        // a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("zafro-mesa"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZAFRO_VERSION));
    ui::loadQtSpanish(*application);
    QStringList args = application->arguments();
    if (args.size() < 2) {
        usage(cli::err);
        return cli::kUsage;
    }
    // --version and --help are recognised only as the first argument; for them chosen stays null.
    if (args[1] == QLatin1String("--version") || args[1] == QLatin1String("-v")) {
        cli::out(QStringLiteral("zafro-mesa ") + QCoreApplication::applicationVersion());
        return cli::kOk;
    }
    if (args[1] == QLatin1String("--help") || args[1] == QLatin1String("-h")) {
        usage(cli::out);
        return cli::kOk;
    }
    // A name matching no verb is reported, followed by the usage text.
    if (!chosen) {
        cli::err(QStringLiteral("Orden desconocida: %1").arg(args[1]));
        usage(cli::err);
        return cli::kUsage;
    }
    // The verb name is removed, so the list holds only the program entry, extended with the verb
    // name, and then the verb's own options and arguments.
    const QString name = args.takeAt(1);
    args[0] = QStringLiteral("zafro-mesa ") + name;
    return chosen->run(args);
}
