/*
 * Runs the import menu. run asks for confirmation and a choice, and the chosen import shows its
 * dialog, calls a worker that asks nothing (importFile, importFolder or importDatabase), then
 * tells the user the result. Each worker wraps its lists in progress_.begin and end, gets each
 * outcome from engine_.importList through an ImportSource, and records it as an ImportReport item.
 * A cancelled item stops the loop and is the last item kept. The engine checks progress_ between
 * rows through the lambda set in the constructor.
 */
#include "import/Importar.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace import {

namespace {

// Longest list of names a message names one by one.
constexpr int kNamedInMessage = 25;

// Used both as the progress label and as the item's source name in a database import.
QString listLabel(const ListKey& k) {
    return QStringLiteral("%1 / %2 / %3").arg(k.cliente, k.obra, k.lista);
}

} // namespace

// Walks from the end, so it returns the most recent list now here, whether imported or found
// duplicate.
std::optional<ListOutcome> ImportReport::lastList() const {
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->outcome.status == ListStatus::Imported ||
            it->outcome.status == ListStatus::Duplicate)
            return it->outcome;
    return std::nullopt;
}

// Duplicates count as refused here, as do a report problem and a cancellation.
bool ImportReport::anythingRefused() const {
    return !problem.isEmpty() || cancelled || count(ListStatus::Refused) > 0 ||
           count(ListStatus::Duplicate) > 0;
}

int ImportReport::count(ListStatus status) const {
    int n = 0;
    for (const Item& i : items) n += i.outcome.status == status ? 1 : 0;
    return n;
}

// An imported line adds the new project code when the project was renumbered; a refused line
// carries its reason.
QString describe(const ImportReport::Item& item) {
    const ListOutcome& o = item.outcome;
    switch (o.status) {
    case ListStatus::Imported:
        return QStringLiteral("importada: %1: %2 / %3 / %4 (%5 filas)%6")
            .arg(item.source, o.clienteNombre, o.obraNombre, o.lista)
            .arg(o.rows)
            .arg(o.renumbered ? QStringLiteral(", obra nueva %1").arg(o.obra) : QString());
    case ListStatus::Duplicate:
        return QStringLiteral("duplicada: %1: %2 / %3 / %4")
            .arg(item.source, o.clienteNombre, o.obraNombre, o.lista);
    case ListStatus::Cancelled: return QStringLiteral("cancelada: %1").arg(item.source);
    case ListStatus::Refused: break;
    }
    return QStringLiteral("rechazada: %1: %2").arg(item.source, o.reason);
}

Importar::Importar(store::Database& local, const store::ProgramFolder& folder,
                   ui::Prompter& prompter, Progress& progress)
    : documentsFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)),
      local_(local), folder_(folder), prompter_(prompter), progress_(progress),
      engine_(local, prompter) {
    // Each check the engine makes between rows is answered by progress_.keepGoing.
    engine_.keepGoing = [this] { return progress_.keepGoing(); };
}

Entry Importar::run(ImportReport& report) {
    // Declining the question returns Entry::TextFile. An answer other than 1, 2 or 3 returns
    // Nothing and leaves report as it was; the input defaults to "1".
    if (!prompter_.yes(kImportQuestion)) return Entry::TextFile;
    const QString answer =
        prompter_.input(kSourcePrompt, kSourceTitle, QStringLiteral("1")).trimmed();
    if (answer == QLatin1String("1")) report = importarArchivo();
    else if (answer == QLatin1String("2")) report = ImportaMultipleLH();
    else if (answer == QLatin1String("3")) report = BaseDeDatosImportar();
    else return Entry::Nothing;
    return Entry::Imported;
}

// ---- the three imports with their dialogs and messages

ImportReport Importar::importarArchivo() {
    const QString path = prompter_.openFile(kFileDialogTitle, folder_.path(),
                                            QStringLiteral("Todos los archivos (*)"));
    // A cancelled file dialog returns an empty report and tells nothing.
    if (path.isEmpty()) return {};
    ImportReport report = importFile(path);
    if (report.cancelled) tellCancelled(report);
    else if (!report.items.empty())
        tellFile(QFileInfo(path).fileName(), report.items.front().outcome);
    return report;
}

ImportReport Importar::ImportaMultipleLH() {
    const QString folder = prompter_.chooseFolder(kFolderDialogTitle, documentsFolder);
    if (folder.isEmpty()) return {};
    // Each file that arrived (or was here already) is told as it is done.
    ImportReport report = importFolder(folder, [this](const ImportReport::Item& item) {
        // Refused files are left out here and listed together at the end by tellRefused.
        // Duplicates are told here, which is why that call omits them.
        if (item.outcome.status != ListStatus::Refused) tellFile(item.source, item.outcome);
    });
    // Only one of these messages is shown, taken in this order of precedence.
    if (!report.problem.isEmpty()) prompter_.error(report.problem);
    else if (report.cancelled) tellCancelled(report);
    else if (report.items.empty())
        prompter_.warning(QStringLiteral("La carpeta %1 no tiene archivos.").arg(folder));
    else tellRefused(report, QStringLiteral("Estos archivos no se importaron:"), false);
    return report;
}

ImportReport Importar::BaseDeDatosImportar() {
    const QString path =
        prompter_.openFile(kFileDialogTitle, documentsFolder,
                           QStringLiteral("Bases de datos (*.mdb);;Todos los archivos (*)"));
    if (path.isEmpty()) return {};
    ImportReport report = importDatabase(path);
    if (!report.problem.isEmpty()) {
        prompter_.error(QStringLiteral("No se pudo importar la base de datos %1: %2")
                            .arg(path, report.problem));
        return report;
    }
    if (report.cancelled) {
        tellCancelled(report);
        return report;
    }
    // Here duplicates are listed with the refusals, since none was told on its own. The closing
    // message is shown even when lists were refused.
    tellRefused(report, QStringLiteral("Estas listas no se importaron:"), true);
    prompter_.info(kDatabaseImported);
    return report;
}

// ---- the same without questions

ListOutcome Importar::importOne(const QString& path, SourceKind kind) {
    // An unusable source gives an outcome with the default Refused status and the source's problem
    // as reason. Without a key, the engine takes the file's first list.
    ImportSource source(path, kind);
    if (!source.usable()) {
        ListOutcome refused;
        refused.reason = source.problem();
        return refused;
    }
    return engine_.importList(source);
}

ImportReport Importar::importFile(const QString& path) {
    ImportReport report;
    const QString name = QFileInfo(path).fileName();
    // A single file shows its progress as index 0 of 1.
    progress_.begin(name, 0, 1);
    report.items.push_back({name, importOne(path, SourceKind::SingleFile)});
    report.cancelled = report.items.back().outcome.status == ListStatus::Cancelled;
    progress_.end();
    return report;
}

ListOutcome Importar::GrabaArchivos(const QString& folder, const QString& name) {
    // Each file of a folder gets its own ImportSource, and so its own working copy.
    return importOne(QDir(folder).filePath(name), SourceKind::Folder);
}

QStringList Importar::folderFiles(const QString& folder) {
    QStringList files;
    // Names come sorted, hidden files included; entries that are not files, such as subfolders,
    // are left out.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        // A database's log and journal belong to it.
        if (name.endsWith(QLatin1String("-wal")) || name.endsWith(QLatin1String("-shm")) ||
            name.endsWith(QLatin1String("-journal")))
            continue;
        files << name;
    }
    return files;
}

ImportReport Importar::importFolder(const QString& folder,
                                    const std::function<void(const ImportReport::Item&)>& each) {
    ImportReport report;
    if (!QFileInfo(folder).isDir()) {
        report.problem = QStringLiteral("No se encontró la carpeta %1.").arg(folder);
        return report;
    }
    const QStringList files = folderFiles(folder);
    // Testing cancelled in the loop condition stops after the item whose import was cancelled, and
    // that item stays in the report.
    for (int i = 0; i < files.size() && !report.cancelled; ++i) {
        progress_.begin(files[i], i, int(files.size()));
        report.items.push_back({files[i], GrabaArchivos(folder, files[i])});
        report.cancelled = report.items.back().outcome.status == ListStatus::Cancelled;
        // The callback is not run for a cancelled item.
        if (each && !report.cancelled) each(report.items.back());
    }
    progress_.end();
    return report;
}

ImportReport Importar::importDatabase(const QString& path) {
    ImportReport report;
    // One source serves every list of the database, so each list reads the same working copy. A
    // project renumbered for one list is reused by the next through the engine.
    ImportSource source(path, SourceKind::Database);
    if (!source.usable()) {
        report.problem = source.problem();
        return report;
    }
    std::vector<ListKey> keys;
    try {
        // A failure reading the list keys ends the import with a problem before any list is
        // copied.
        keys = ImportEngine::listsOf(source);
    } catch (const store::Error& e) {
        report.problem = QStringLiteral("No se pudieron leer las listas: %1").arg(e.message());
        return report;
    }
    for (size_t i = 0; i < keys.size() && !report.cancelled; ++i) {
        progress_.begin(listLabel(keys[i]), int(i), int(keys.size()));
        report.items.push_back({listLabel(keys[i]), engine_.importList(source, keys[i])});
        report.cancelled = report.items.back().outcome.status == ListStatus::Cancelled;
    }
    progress_.end();
    return report;
}

// ---- what the user is told

void Importar::tellFile(const QString& name, const ListOutcome& outcome) {
    // A cancelled outcome is told by tellCancelled instead, so nothing is said here.
    switch (outcome.status) {
    case ListStatus::Imported: prompter_.message(outcome.summary); break;
    case ListStatus::Duplicate: prompter_.error(kDuplicateMessage); break;
    case ListStatus::Refused:
        prompter_.error(
            QStringLiteral("No se importó el archivo %1: %2").arg(name, outcome.reason));
        break;
    case ListStatus::Cancelled: break;
    }
}

void Importar::tellRefused(const ImportReport& report, const QString& heading,
                           bool withDuplicates) {
    // Example: 30 refused items give 25 named lines and "... y 5 más."; with none, no warning
    // appears.
    QStringList lines;
    int refused = 0;
    for (const auto& item : report.items) {
        const ListStatus s = item.outcome.status;
        // Duplicates are counted only when withDuplicates is set.
        if (s != ListStatus::Refused && !(withDuplicates && s == ListStatus::Duplicate)) continue;
        if (++refused <= kNamedInMessage)
            lines << (s == ListStatus::Duplicate
                          ? item.source + QStringLiteral(": DUPLICADA")
                          : item.source + QStringLiteral(": ") + item.outcome.reason);
    }
    if (refused == 0) return;
    if (refused > kNamedInMessage)
        lines << QStringLiteral("... y %1 más.").arg(refused - kNamedInMessage);
    prompter_.warning(heading + QLatin1Char('\n') + lines.join(QLatin1Char('\n')));
}

void Importar::tellCancelled(const ImportReport& report) {
    // The count includes only Imported items, not duplicates.
    prompter_.warning(
        QStringLiteral(
            "Importación detenida. Se importaron %1 listas; la que se estaba importando no "
            "quedó en la base de datos.")
            .arg(report.count(ListStatus::Imported)));
}

} // namespace import
