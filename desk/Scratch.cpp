#include "desk/Scratch.h"

#include "desk/server.h"
#include "store/bootstrap.h"
#include "store/files.h"

namespace desk {

Scratch::Scratch(const store::ProgramFolder& program) {
    if (!dir_.isValid())
        throw Error(QStringLiteral("No se pudo crear la carpeta temporal de trabajo: %1")
                        .arg(dir_.errorString()));
    const QString templ = program.file(store::kTemplateFile);
    const QString working = dir_.filePath(store::kWorkingFile);
    if (!store::copyFileSafely(templ, working))
        throw Error(QStringLiteral("No se encontró la plantilla %1.").arg(templ));
    try {
        db_ = store::Database::open(working, store::Database::Mode::ReadWrite);
    } catch (const store::Error& e) {
        throw Error(QStringLiteral("La plantilla %1 no se puede usar: %2").arg(templ, e.message()));
    }
    const QString problem = store::checkOurs(*db_, store::kWorkingVersion);
    if (!problem.isEmpty())
        throw Error(QStringLiteral("La plantilla %1 no se puede usar: %2").arg(templ, problem));
    store::prepareWorkingConnection(*db_);
    // Nothing here is ever kept, so nothing needs to reach the disk: without
    // this every file would cost the syncs of a rolled-back transaction.
    db_->executeScript(QStringLiteral("PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY"));
    engine_ = std::make_unique<import::ImportEngine>(*db_, prompter_);
}

import::ListOutcome
Scratch::read(const QString& path,
              const std::function<void(const import::ListOutcome&, store::Database&)>& use){
    // Never committed: the engine's own transaction nests inside this one.
    auto keepNothing = db_->transaction();
import::ImportSource source(path, dir_.filePath(QStringLiteral("recibido.mdb")),
                            import::SourceKind::SingleFile);
if (!source.usable()) {
    import::ListOutcome refused;
    refused.reason = source.problem();
    return refused;
}
import::ListOutcome outcome = engine_->importList(source);
if (outcome.status == import::ListStatus::Imported) use(outcome, *db_);
return outcome;
} // namespace desk

} // namespace desk
