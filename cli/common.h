#pragma once
// What several verbs share: the program folder, the working database and a
// list named by its keys.

#include "store/Database.h"
#include "store/ProgramFolder.h"

#include <QCommandLineParser>
#include <QString>

#include <memory>
#include <optional>

namespace cli {

// Writes a line to standard output or standard error, as UTF-8.
void out(const QString& line);
void err(const QString& line);

// Adds "--help", "--version" and "--carpeta" (the program folder; the
// executable's folder when not given). Then parses; on a wrong command line
// prints why and returns false. "--help" and "--version" print and exit.
void addCommonOptions(QCommandLineParser& parser, const QString& description);
bool parse(QCommandLineParser& parser, const QStringList& arguments);
store::ProgramFolder programFolder(const QCommandLineParser& parser);

// The working database of the program folder, checked to be ours; null
// after printing the reason.
std::unique_ptr<store::Database> openWorking(const store::ProgramFolder& folder);

// The keys of one list. Client and project are codes once resolved.
struct ListKeys {
    QString cliente;
    QString obra;
    QString frente;
    QString lista;
};

// "--cliente", "--obra", "--sector" (default "Unico") and "--cartilla".
void addListOptions(QCommandLineParser& parser);
// Client and project may be given by code or by name. Null after printing
// why the list was not found.
std::optional<ListKeys> resolveList(store::Database& db, const QCommandLineParser& parser);
// The same keys with client and project resolved, without looking for the
// list (which may name every list, as "Todos" does for reports).
std::optional<ListKeys> resolveProject(store::Database& db, const QCommandLineParser& parser);
// Whether the list has a header or rows; throws store::Error.
bool listExists(store::Database& db, const ListKeys& keys);

} // namespace cli
