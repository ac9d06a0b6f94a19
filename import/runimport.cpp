#include "import/runimport.h"

#include "import/ImportProgress.h"

namespace import {

ImportResult runImport(ui::Context& context, QWidget* parent) {
    ImportResult result;
    if (!context.db || !context.prompter) return result;
    ImportProgress progress(parent);
    Importar importar(*context.db, context.folder, *context.prompter, progress);
    try {
        result.entry = importar.run(result.report);
    } catch (const store::Error& e) {
        progress.end();
        context.prompter->error(e.described());
    } catch (const std::exception& e) {
        // The engine answers for every list; what is left is the store failing.
        progress.end();
        context.prompter->error(QString::fromUtf8(e.what()));
    }
    return result;
}

} // namespace import
