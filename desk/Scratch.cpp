/*
 * Builds a private working database for one worker and reads received files into it. The
 * constructor copies the template into the scratch folder, opens the copy read-write and checks
 * that it is one of ours, then hands the prepared connection and a fixed answerer to an import
 * engine. Each step runs only after the previous one succeeded, and each failure is thrown as
 * Error naming the template. `read` then imports one file inside a transaction that is never
 * committed, so the database stays as the template left it between files.
 */
#include "desk/Scratch.h"

#include "desk/server.h"
#include "store/bootstrap.h"
#include "store/OutputFile.h"
#include "store/files.h"

namespace desk {

Scratch::Scratch(const store::ProgramFolder& program) {
    // `dir_` is built before this body runs; checking it first means nothing is copied into a
    // folder that could not be made.
    if (!dir_.ok()) throw Error(dir_.problem());
    const QString templ = program.file(store::kTemplateFile);
    const QString working = dir_.file(store::kWorkingFile);
    const store::WriteOutcome copied =
        store::copyFile(templ, working, store::OutputFile::Owner::Program);
    if (!copied.written)
        throw Error(QStringLiteral("No se pudo preparar la base de trabajo desde la plantilla %1: "
                                   "%2")
                        .arg(templ, copied.error));
    try {
        // Errors from the store layer become the desk's own Error, with the template path, so
        // callers catch a single type.
        db_ = store::Database::open(working, store::Database::Mode::ReadWrite);
    } catch (const store::Error& e) {
        throw Error(QStringLiteral("La plantilla %1 no se puede usar: %2").arg(templ, e.message()));
    }
    // An empty string from `checkOurs` means the copy is at the expected working version.
    const QString problem = store::checkOurs(*db_, store::kWorkingVersion);
    if (!problem.isEmpty())
        throw Error(QStringLiteral("La plantilla %1 no se puede usar: %2").arg(templ, problem));
    store::prepareWorkingConnection(*db_);
    // Nothing here is ever kept, so nothing needs to reach the disk: without
    // this every file would cost the syncs of a rolled-back transaction.
    db_->executeScript(QStringLiteral("PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY"));
    // `engine_` is declared after `db_` and `prompter_`, so it is destroyed before the database
    // and answerer it was built from.
    engine_ = std::make_unique<import::ImportEngine>(*db_, prompter_);
}

// `keepNothing` lives until the function returns, so the refused path, the import and `use` all
// run inside it, and an exception from `use` unwinds through it.
ListOutcome Scratch::read(const QString& path, const ListUse& use) {
    // Never committed: the engine's own transaction nests inside this one.
    auto keepNothing = db_->transaction();
    using import::ImportSource;
    ImportSource source(path, import::SourceKind::SingleFile);
    if (!source.usable()) {
        // Only `reason` is set here; every other field keeps its default.
        ListOutcome refused;
        refused.reason = source.problem();
        return refused;
    }
    ListOutcome outcome = engine_->importList(source);
    // `use` runs while the imported rows are still in the working database, before the transaction
    // guard goes away.
    if (outcome.status == import::ListStatus::Imported) use(outcome, *db_);
    return outcome;
}

} // namespace desk
