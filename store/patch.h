#pragma once
// The one-shot patch script "ZafroActual": one statement per line, run once
// at start-up and deleted. Running outside SQL is this file's job; the lines
// are in the older dialect that store/dialect.h translates.

#include "store/Database.h"
#include "store/dialect.h"

#include <QString>

namespace store {

struct PatchReport {
    int ran = 0;
    int failed = 0; // failing, empty, refused, or left a transaction open
    bool deleted = false;
    QString notice; // to tell the user once; empty when there is nothing to say
};

// Runs every line (a failing, empty or refused line is skipped) and deletes
// the file. No transaction is left open by a line: what a line opened is
// rolled back and the line counts as failed. When the store cannot be
// written, nothing runs and the file stays for a later start.
[[nodiscard]] PatchReport runPatchScript(Database* db, const QString& path);

} // namespace store
