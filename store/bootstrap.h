#pragma once
// What start-up does before the user can act: create the working database
// from the template on first run, open it, and apply the patch script once.

#include "store/Database.h"
#include "store/ProgramFolder.h"
#include "store/patch.h"

#include <QLocale>
#include <QStringList>
#include <memory>

namespace store {

inline const QString kWorkingFile = QStringLiteral("Zafro.mdb");
inline const QString kTemplateFile = QStringLiteral("Corvantes.mdb");
inline const QString kExchangeTemplate = QStringLiteral("Envios");
inline const QString kPatchFile = QStringLiteral("ZafroActual");

struct StartupResult {
    std::unique_ptr<Database> db; // null: the program goes on without a store
    QStringList errors;           // to show the user, in order, with an error icon
    bool created = false;         // the working database was made from the template
    int picturesDeleted = 0;
    PatchReport patch;
};

[[nodiscard]] StartupResult bootstrapStore(const ProgramFolder& folder);

// Connection set-up of the working database: the used-marks work table
// `ValidaMarca`, rebuilt whenever a project is chosen, lives in a temporary
// table of the connection, so registering a mark costs no disk sync.
// It also adds the indexes of indexStatements() that an older file lacks,
// sizes the page cache and keeps the planner's statistics current.
void prepareWorkingConnection(Database& db);
// A page cache that holds the file (up to 256 MB).
void sizePageCache(Database& db);
// ANALYZE of ListaD, on a bounded sample, when its statistics are missing or
// describe a table less than half its size.
void keepStatisticsCurrent(Database& db);

// True when the user's regional settings read "3.5" as three and a half.
[[nodiscard]] bool decimalSeparatorIsPoint(const QLocale& locale = QLocale());

inline const QString kDecimalSeparatorMessage = QStringLiteral(
    "El sistema ha detectado que su computador tiene en el panel de control el separador "
    "decimal en coma, El sistema de Zafro requiere que este separador sea el Punto y el "
    "separador de los miles la coma, por favor vaya al panel de control y cambielo en la "
    "configuracion regional");

// The sibling program is renamed once: "Tablero.exe" -> "TableroOld.exe".
void renameOldBoard(const ProgramFolder& folder);

} // namespace store
