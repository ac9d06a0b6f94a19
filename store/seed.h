#pragma once
// Catalogue rows kept as tab-separated text (readable in a diff) and loaded
// into the template database at build time.
//
// Format: the first line that is not a comment names the columns; each
// further line is a row; fields are separated by tabs; an empty field is
// Null; lines starting with "#" are comments.

#include "store/Database.h"

#include <QString>

namespace store {

// Loads one file into the table named like the file (without ".tsv").
// Returns the number of rows inserted; throws Error naming file and line on
// a malformed row or an unknown column.
int loadSeedFile(Database& db, const QString& tsvPath);

} // namespace store
