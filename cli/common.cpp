/*
 * Helpers the command-line verbs share: UTF-8 printing to standard output and error, the common
 * options and their parsing, the program folder and its working database, and turning the client,
 * project, sector and list options into list keys. A verb adds its options, calls parse, then
 * programFolder and openWorking, and resolves keys only once the database is open. Each failure is
 * printed through err before a false, null or empty result comes back, so callers only pick the
 * exit code.
 */
#include "cli/common.h"
#include "cli/verb.h"

#include "store/bootstrap.h"
#include "store/files.h"
#include "store/names.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace cli {

// toUtf8 keeps accented Spanish text intact; the newline is written separately because fputs adds
// none.
void out(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

void err(const QString& line) {
    std::fputs(line.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

void addCommonOptions(QCommandLineParser& parser, const QString& description) {
    parser.setApplicationDescription(description);
    // Qt's own help and version options describe themselves in English
    // whatever catalogue is loaded: ours say the same in Spanish.
    parser.addOption(
        {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Muestra esta ayuda.")});
    parser.addOption(
        {{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Muestra la versión.")});
    // Takes a value and has no default, so programFolder sees an empty string when the option is
    // left out.
    parser.addOption({QStringLiteral("carpeta"),
                      QStringLiteral("Carpeta del programa (la del ejecutable si no se indica)."),
                      QStringLiteral("CARPETA")});
}

bool parse(QCommandLineParser& parser, const QStringList& arguments) {
    // parse, unlike QCommandLineParser::process, does not exit on a bad command line, so the error
    // is printed here and the caller returns kUsage.
    if (!parser.parse(arguments)) {
        err(parser.errorText());
        return false;
    }
    // showHelp and showVersion both end the process, so neither returns here; help exits with kOk.
    if (parser.isSet(QStringLiteral("help"))) parser.showHelp(kOk);
    if (parser.isSet(QStringLiteral("version"))) parser.showVersion();
    return true;
}

store::ProgramFolder programFolder(const QCommandLineParser& parser) {
    const QString given = parser.value(QStringLiteral("carpeta"));
    // An empty value, given or defaulted, falls back to the executable's folder.
    return store::ProgramFolder(given.isEmpty() ? QCoreApplication::applicationDirPath() : given);
}

std::unique_ptr<store::Database> openWorking(const store::ProgramFolder& folder) {
    const QString working = folder.file(store::kWorkingFile);
    // Checked before opening, so a missing file gets a message that names the folder and says how
    // to create it.
    if (!QFileInfo(working).isFile()) {
        err(QStringLiteral("La carpeta %1 no tiene la base de datos de trabajo %2: indique la "
                           "carpeta del programa con --carpeta, o abra el programa una vez en "
                           "ella para crearla.")
                .arg(folder.path(), store::kWorkingFile));
        return nullptr;
    }
    try {
        auto db = store::Database::open(working);
        // An empty string means the file is ours at kWorkingVersion; otherwise the message is
        // printed and the unique_ptr closes the database on return.
        const QString problem = store::checkOurs(*db, store::kWorkingVersion);
        if (!problem.isEmpty()) {
            err(problem);
            return nullptr;
        }
        // The connection is prepared only after the check passes.
        store::prepareWorkingConnection(*db);
        return db;
    } catch (const store::Error& e) {
        err(e.described());
        return nullptr;
    }
}

void addListOptions(QCommandLineParser& parser) {
    parser.addOption({QStringLiteral("cliente"),
                      QStringLiteral("Cliente, por código o por nombre."),
                      QStringLiteral("CLIENTE")});
    parser.addOption({QStringLiteral("obra"), QStringLiteral("Obra, por código o por nombre."),
                      QStringLiteral("OBRA")});
    // The sector has a default, so it is not among the options required below.
    parser.addOption({QStringLiteral("sector"), QStringLiteral("Sector (Unico si no se indica)."),
                      QStringLiteral("SECTOR"), QStringLiteral("Unico")});
    parser.addOption({QStringLiteral("cartilla"), QStringLiteral("Nombre de la cartilla."),
                      QStringLiteral("CARTILLA")});
}

std::optional<ListKeys> resolveProject(store::Database& db, const QCommandLineParser& parser) {
    const QString client = parser.value(QStringLiteral("cliente")).trimmed();
    const QString project = parser.value(QStringLiteral("obra")).trimmed();
    ListKeys keys;
    keys.frente = parser.value(QStringLiteral("sector")).trimmed();
    keys.lista = parser.value(QStringLiteral("cartilla")).trimmed();
    if (client.isEmpty() || project.isEmpty() || keys.lista.isEmpty()) {
        err(QStringLiteral("Indique --cliente, --obra y --cartilla."));
        return std::nullopt;
    }
    try {
        // A code wins over a name, so a client named like another's code is
        // still reachable by its code.
        // Names as the client window finds them: "PEÑA" finds "Peña".
        keys.cliente = db.scalar(QStringLiteral("SELECT Codigo FROM Empresas WHERE Codigo = ? "
                                                "UNION ALL SELECT Codigo FROM Empresas WHERE ") +
                                     store::sameName(u"Nombre") + QStringLiteral(" LIMIT 1"),
                                 {client, client})
                           .toString();
        if (keys.cliente.isEmpty()) {
            err(QStringLiteral("No existe el cliente %1.").arg(client));
            return std::nullopt;
        }
        // Both branches are limited to the resolved client code, so another client's project with
        // the same code or name is not found; four values fill the four placeholders.
        keys.obra =
            db.scalar(QStringLiteral("SELECT Codigo FROM Obras WHERE Empresa = ? AND Codigo = ? "
                                     "UNION ALL SELECT Codigo FROM Obras WHERE Empresa = ? AND ") +
                          store::sameName(u"Nombre") + QStringLiteral(" LIMIT 1"),
                      {keys.cliente, project, keys.cliente, project})
                .toString();
        if (keys.obra.isEmpty()) {
            err(QStringLiteral("No existe la obra %1 del cliente %2.").arg(project, client));
            return std::nullopt;
        }
        return keys;
    } catch (const store::Error& e) {
        err(e.described());
        return std::nullopt;
    }
}

bool listExists(store::Database& db, const ListKeys& keys) {
    // The list exists when it has a header in Lista or any row in ListaD; isValid is true only
    // when one of the branches returned a row.
    return db
        .scalar(QStringLiteral("SELECT 1 FROM Lista WHERE Cliente = ? AND Obra = ? AND Frente = ? "
                               "AND Lista = ? UNION ALL SELECT 1 FROM ListaD WHERE Cliente = ? AND "
                               "Obra = ? AND Frente = ? AND Lista = ? LIMIT 1"),
                {keys.cliente, keys.obra, keys.frente, keys.lista, keys.cliente, keys.obra,
                 keys.frente, keys.lista})
        .isValid();
}

std::optional<ListKeys> resolveList(store::Database& db, const QCommandLineParser& parser) {
    std::optional<ListKeys> keys = resolveProject(db, parser);
    // resolveProject has already printed its reason, so nothing more is printed here.
    if (!keys) return std::nullopt;
    try {
        if (!listExists(db, *keys)) {
            // The message names the project as it was typed, not its resolved code.
            err(QStringLiteral("No existe la cartilla %1 en el sector %2 de la obra %3.")
                    .arg(keys->lista, keys->frente,
                         parser.value(QStringLiteral("obra")).trimmed()));
            return std::nullopt;
        }
        return keys;
    } catch (const store::Error& e) {
        err(e.described());
        return std::nullopt;
    }
}

} // namespace cli
