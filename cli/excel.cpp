// "excel": exporta la cartilla y su resumen a Excel.

#include "cli/listexport.h"
#include "cli/verb.h"

namespace {

// Parsing, list lookup, writing and exit codes all come from runListExport; only the Xlsx format
// and the help text belong to this verb.
int run(const QStringList& arguments) {
    return cli::runListExport(arguments, exchange::ExportFormat::Xlsx,
                              QStringLiteral("Exporta las líneas de una cartilla y su resumen por "
                                             "diámetro y calidad a un libro de Excel."));
}

const cli::Register reg(QStringLiteral("excel"),
                        QStringLiteral("exporta la cartilla y su resumen a Excel"), run);

} // namespace
