#pragma once
// The "Importar" button of the bar-list editor: its entry questions and the
// three imports it offers (one exchange file, a folder of them, another
// installation's database), each through the one copying engine.

#include "import/ImportEngine.h"
#include "import/Progress.h"
#include "store/Database.h"
#include "store/ProgramFolder.h"
#include "ui/Prompter.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace import {

// What one import did: an outcome per list (named by its file, or by its
// client, project and list), or why the source could not be read at all.
struct ImportReport {
    struct Item {
        QString source; // the file, or "client / project / list" of a database
        ListOutcome outcome;
    };
    std::vector<Item> items;
    QString problem; // a source that could not be used at all
    bool cancelled = false;

    // The list the editor shows afterwards: the last that arrived or was here already.
    std::optional<ListOutcome> lastList() const;
    // Something the user asked for did not arrive (a duplicate included).
    bool anythingRefused() const;
    int count(ListStatus status) const;
};

// Where the entry dialog leads.
enum class Entry {
    TextFile, // "No" to the first question: the fixed-column text import
    Nothing,  // an answer other than 1, 2 or 3
    Imported, // one of the three imports ran (whatever its outcome)
};

inline const QString kImportQuestion = QStringLiteral("Desea Importar un archivo de Zafro");
inline const QString kSourcePrompt =
    QStringLiteral("Para Importar un solo Archivo Digite 1, Para Importar Multiples Archivos "
                   "Digite 2, Para Importar una Base "
                   "de Datos Digite 3");
inline const QString kSourceTitle = QStringLiteral("Importar Archivos Planos y Bases de Datos");
inline const QString kFileDialogTitle = QStringLiteral("Importar Lista de Hierros");
inline const QString kFolderDialogTitle =
    QStringLiteral("Por Favor Indique la Carpeta de los Archivos");
inline const QString kDatabaseImported = QStringLiteral("Se ha importado la Base de Datos");

class Importar {
public:
    Importar(store::Database& local, const store::ProgramFolder& folder, ui::Prompter& prompter,
             Progress& progress);

    // Root of the folder browser and start of the database dialog.
    QString documentsFolder;

    // The button: "Desea Importar un archivo de Zafro", then the input box.
    Entry run(ImportReport& report);

    // The entry's answers 1, 2 and 3: ask for the source, import it, tell the user.
    ImportReport importarArchivo();
    ImportReport ImportaMultipleLH();
    ImportReport BaseDeDatosImportar();

    // The same imports without questions or final messages (the command
    // line; the dialogs above end in these).
    ImportReport importFile(const QString& path);
    // `each` runs after every file of the folder.
    ImportReport importFolder(const QString& folder,
                              const std::function<void(const ImportReport::Item&)>& each = {});
    ImportReport importDatabase(const QString& path);
    // One file of a folder import.
    ListOutcome GrabaArchivos(const QString& folder, const QString& name);

    // Files of a folder that the folder import reads, in name order.
    static QStringList folderFiles(const QString& folder);

private:
    ListOutcome importOne(const QString& path, SourceKind kind);
    void tellFile(const QString& name, const ListOutcome& outcome);
    void tellRefused(const ImportReport& report, const QString& heading, bool withDuplicates);
    void tellCancelled(const ImportReport& report);

    store::Database& local_;
    store::ProgramFolder folder_;
    ui::Prompter& prompter_;
    Progress& progress_;
    ImportEngine engine_;
};

// One line per list as the command line prints it.
QString describe(const ImportReport::Item& item);

} // namespace import
