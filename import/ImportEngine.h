#pragma once
// The copying engine shared by the three imports: one list of a received
// file or database into the local database, in one transaction, so a list
// arrives whole (client, project, contacts, header, rows, meshes, shapes,
// weights) or not at all.

#include "import/ImportSource.h"
#include "store/Database.h"
#include "ui/Prompter.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace import {

enum class ListStatus { Imported, Duplicate, Refused, Cancelled };

struct ListOutcome {
    ListStatus status = ListStatus::Refused;
    QString cliente;       // client code
    QString clienteNombre; // as the file names the client
    QString obra;          // project code here (the new one after a renumbering)
    QString obraNombre;
    QString frente;
    QString lista;
    bool newClient = false;
    bool renumbered = false;
    int rows = 0;
    QString summary; // the import summary, as the user is told it
    QString reason;  // why the list was refused
};

// A list of another installation's database.
struct ListKey {
    QString cliente;
    QString obra;
    QString lista;
};

inline const QString kDuplicateMessage =
    QStringLiteral("La Lista de Hierros No se Subio por que estaba DUPLICADA");
inline const QString kProjectNameMessage =
    QStringLiteral("El Nombre de la Obra no es igual al que viene en el archivo enviado, se creara "
                   "una nueva obra");

class ImportEngine {
public:
    ImportEngine(store::Database& local, ui::Prompter& prompter);

    // Checked between rows; false cancels the list in progress (rolled back).
    std::function<bool()> keepGoing;

    // The first list of an exchange file, or the list `key` of a database.
    ListOutcome importList(ImportSource& source, const std::optional<ListKey>& key = std::nullopt);

    // The lists of a database, in the order it gives them. Throws store::Error.
    static std::vector<ListKey> listsOf(ImportSource& source);

private:
    struct Project;
    void copyClient(ImportSource& source, const std::optional<ListKey>& key, ListOutcome& out);
    Project copyProject(ImportSource& source, const std::optional<ListKey>& key, ListOutcome& out);
    void copyList(ImportSource& source, const Project& project, bool builtHeader, ListOutcome& out);
    // The client's shapes of the file; the list's rows after `firstRow`
    // follow a shape that arrives under another number.
    void copyShapes(ImportSource& source, const QString& cliente, qint64 firstRow);
    QString nextProjectCode(const QString& cliente);
    int copy(ImportSource& source, const QString& table, const QString& where,
             const QVariantList& values, const QString& obra = QString(), int limit = 0);

    store::Database& local_;
    ui::Prompter& prompter_;
    // Projects renumbered during this run: the next list of the same project
    // of the file joins the new one instead of getting a project of its own.
    QHash<QString, QString> renumbered_;
};

// The supplier's new stock-product codes, applied to every list here after
// a single-file import.
void migrateStockCodes(store::Database& local);

} // namespace import
