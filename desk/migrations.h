#pragma once
// The desk's schema is the program's to make and to change: numbered SQL
// files under desk/migrations/, built into the program, each run once in a
// transaction of its own and recorded in `esquema_version`. Workers that
// start together wait for each other on a lock, so a migration runs once.

#include <QString>
#include <QStringList>

#include <pqxx/pqxx>

#include <vector>

namespace desk {

struct Migration {
    int version = 0;
    QString name; // the file name
    QString sql;
};

// The migrations built into the program, by version.
const std::vector<Migration>& migrations();

// Runs what the database lacks; returns the names of the files it ran.
// Throws Error when the database is newer than the program.
QStringList migrate(pqxx::connection& connection);

// The version the database is at (0 when it has no schema yet).
int schemaVersion(pqxx::connection& connection);

} // namespace desk
