#pragma once
// The one-shot patch script "ZafroActual": one statement per line, run once
// at start-up and deleted. Running outside SQL is this file's job; the forms
// of the older database dialect that SQLite spells differently are
// translated first.

#include "store/Database.h"

#include <QString>

namespace store {

// Translates: #yyyy-mm-dd# dates, "Delete * From", [T]![C] qualifiers and
// "Update A Inner Join B On ... Set ... Where ...". Anything else is returned
// unchanged.
QString translateStatement(const QString& line);

struct PatchReport {
    int ran = 0;
    int failed = 0;
    bool deleted = false;
};

// Runs every line (a failing or empty line is skipped) and deletes the file.
PatchReport runPatchScript(Database* db, const QString& path);

} // namespace store
