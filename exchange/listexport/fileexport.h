#pragma once
// One export of a list, as the window and the command line run it: read the
// lines, write the file of the chosen format, and say what happened.

#include "exchange/listexport/listrows.h"
#include "store/Database.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace exchange {

enum class ExportFormat { Bvbs, Xlsx, Csv };

struct ExportOutcome {
    bool written = false;   // the file is in place
    bool cancelled = false; // the user stopped it; nothing was changed
    QString error;          // why the file could not be written
    int lines = 0;          // lines of the list read
    int records = 0;        // lines (or bars, for the machine) in the file
    QStringList skipped;    // bars the machine cannot take, and why
};

// "Exportar a Máquina (BVBS)", "Exportar a Excel", "Exportar a CSV".
QString formatCaption(ExportFormat format);
// "Archivos BVBS (*.abs)" and the like, for the save dialog.
QString formatFilter(ExportFormat format);
// The list's name made into a file name with the format's extension.
QString suggestedFileName(const ListKey& key, ExportFormat format);

// Writes the list (or the chosen elements) to `path`; the whole list takes
// its special meshes along (machine orders, a table of their own). The file is replaced
// only when the whole export succeeds. `progress` gets a percentage and may
// stop the work by returning false.
ExportOutcome exportToFile(store::Database& db, ExportFormat format, const ListKey& key,
                           const std::vector<ElementRef>& elements, const QString& path,
                           const std::function<bool(int percent)>& progress = {});

// What the user is told afterwards (empty after a cancel).
QString outcomeMessage(const ExportOutcome& outcome, ExportFormat format, const QString& path);

} // namespace exchange
