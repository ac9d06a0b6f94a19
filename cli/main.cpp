// Headless companion of the program for the order desk: each verb does
// without a window what the program does with one.

#include "cli/common.h"
#include "cli/verb.h"
#include "ui/translations.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>

namespace cli {

namespace {
// A function-local static, so Register objects in other files can push into it during static
// initialisation, whatever order those run in.
std::vector<Verb>& table() {
    static std::vector<Verb> verbs;
    return verbs;
}

void usage() {
    err(QStringLiteral(
        "uso: zafro-cli ORDEN [opciones]   (zafro-cli ORDEN --help para las opciones)"));
    err(QStringLiteral("Órdenes:"));
    // Names are left-justified in 16 columns so the summaries line up.
    for (const Verb& v : verbs()) err(QStringLiteral("  %1  %2").arg(v.name, -16).arg(v.summary));
}
} // namespace

// Sorted by name on each call, so the order in which registration happened to run never shows in
// the help or in the lookup.
const std::vector<Verb>& verbs() {
    std::sort(table().begin(), table().end(),
              [](const Verb& a, const Verb& b) { return a.name < b.name; });
    return table();
}

Register::Register(const QString& name, const QString& summary,
                   std::function<int(const QStringList&)> run,
                   std::function<std::unique_ptr<QCoreApplication>(int&, char**)> application) {
    table().push_back({name, summary, std::move(run), std::move(application)});
}

} // namespace cli

int main(int argc, char** argv) {
    // The verb is known before the application object, which it may choose.
    const cli::Verb* chosen = nullptr;
    if (argc > 1)
        for (const cli::Verb& verb : cli::verbs())
            if (verb.name == QString::fromLocal8Bit(argv[1])) chosen = &verb;
    const std::unique_ptr<QCoreApplication> application =
        chosen && chosen->application ? chosen->application(argc, argv)
                                      : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication& app = *application;
    QCoreApplication::setApplicationName(QStringLiteral("zafro-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZAFRO_VERSION));
    ui::loadQtSpanish(app);
    QStringList args = app.arguments();
    // With no verb, the usage text goes to stderr and counts as a usage error; an explicit --help
    // prints it and succeeds.
    if (args.size() < 2) {
        cli::usage();
        return cli::kUsage;
    }
    if (args[1] == QLatin1String("--version") || args[1] == QLatin1String("-v")) {
        cli::out(QStringLiteral("zafro-cli ") + QCoreApplication::applicationVersion());
        return cli::kOk;
    }
    if (args[1] == QLatin1String("--help") || args[1] == QLatin1String("-h")) {
        cli::usage();
        return cli::kOk;
    }
    for (const cli::Verb& verb : cli::verbs()) {
        if (verb.name == args[1]) {
            // The verb's name is removed and joined to the program name in args[0], so each verb's
            // parser sees its options from index 1 and its help reads "zafro-cli VERB".
            const QString name = args.takeAt(1);
            args[0] = QStringLiteral("zafro-cli ") + name;
            return verb.run(args);
        }
    }
    cli::err(QStringLiteral("Orden desconocida: %1").arg(args[1]));
    cli::usage();
    return cli::kUsage;
}
