// "bvbs": escribe la cartilla para las máquinas dobladoras (BVBS).

#include "cli/listexport.h"
#include "cli/verb.h"

namespace {

// Passes the whole command line to the shared list export with the BVBS format; its return value
// becomes the process exit code.
int run(const QStringList& arguments) {
    return cli::runListExport(
        arguments, exchange::ExportFormat::Bvbs,
        QStringLiteral(
            "Escribe las barras de una cartilla en un archivo BVBS para las máquinas dobladoras."));
}

// Registers the verb under "bvbs" during static initialisation, with its summary and handler.
const cli::Register reg(QStringLiteral("bvbs"),
                        QStringLiteral("escribe la cartilla para las máquinas dobladoras (BVBS)"),
                        run);

} // namespace
