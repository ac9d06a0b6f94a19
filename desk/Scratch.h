#pragma once
// A received file read exactly as the desktop's "Importar" reads one file:
// a private working copy, opened read-only with the defensive settings, its
// marks, shape and soundness checked, then copied by the import engine with
// its rules and range checks into a working database made from the template,
// where the weights are recomputed from the supplier's catalogue. That
// database is private to one worker and never keeps anything: each file is
// copied inside a transaction that is rolled back once the desk has taken
// the list from it.

#include "import/ImportEngine.h"
#include "import/text/AnswerOnce.h"
#include "store/Database.h"
#include "store/ProgramFolder.h"

#include <QString>
#include "store/ScratchFolder.h"

#include <functional>
#include <memory>

namespace desk {

// What the import made of one file. (A statement must not begin with the
// word "import": the formatter takes it for a module import.)
using ListOutcome = import::ListOutcome;
using ListUse = std::function<void(const ListOutcome&, store::Database&)>;

class Scratch {
public:
    // Throws Error when the template is missing or not ours, or the private
    // folder cannot be made.
    explicit Scratch(const store::ProgramFolder& program);

    // Reads `path` and, when the list arrives, hands it to `use` while it
    // is in the working database. The outcome says what the import made of
    // the file (Refused with the reason otherwise). Exceptions of `use` go
    // through, after the working database was cleaned.
    ListOutcome read(const QString& path, const ListUse& use);

    // A private folder for this worker's own copies of received files.
    QString privateFile(const QString& name) const { return dir_.file(name); }

private:
    store::ScratchFolder dir_;
    std::unique_ptr<store::Database> db_;
    using Answers = import::text::FixedAnswers;
    Answers prompter_{false};
    std::unique_ptr<import::ImportEngine> engine_;
};

} // namespace desk
