// "csv": exporta la cartilla y su resumen a CSV.

#include "cli/listexport.h"
#include "cli/verb.h"

namespace {

int run(const QStringList& arguments) {
    return cli::runListExport(
        arguments, exchange::ExportFormat::Csv,
        QStringLiteral("Exporta las líneas de una cartilla y su resumen por diámetro y calidad a "
                       "un archivo CSV (separado por punto y coma)."));
}

const cli::Register reg(QStringLiteral("csv"),
                        QStringLiteral("exporta la cartilla y su resumen a CSV"), run);

} // namespace
