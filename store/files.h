#pragma once
// Creating and recognising our database files.

#include "store/Database.h"
#include "store/schema.h"

#include <QString>
#include <memory>
#include <vector>

namespace store {

// Creates a new database file with the given tables (and, for the working
// database, its indexes), marked with our application id and version.
std::unique_ptr<Database> createDatabase(const QString& path, const std::vector<Table>& tables,
                                         int userVersion);

// Empty text when the open database is one of ours with the expected
// version and is sound; otherwise the reason, in Spanish.
[[nodiscard]] QString checkOurs(Database& db, int expectedVersion);

} // namespace store
