#pragma once
// The one description of every table and column of the working database and
// of the exchange file. Column order is physical order: positional inserts of
// exchange files depend on it.

#include <QString>
#include <QStringList>
#include <vector>

namespace store {

enum class Kind { Text = 1, Number = 2, Date = 3, YesNo = 4 };

struct Column {
    QString name;
    Kind kind;
};

struct Table {
    QString name;
    std::vector<Column> columns;

    QStringList columnNames() const;
    int indexOf(const QString& column) const; // case-insensitive; -1 when absent
};

// Every table of the working database, in a stable order.
const std::vector<Table>& allTables();
// The eight tables of the exchange file.
const std::vector<Table>& exchangeTables();
// Looks a table up by name, case-insensitively; nullptr when unknown.
const Table* findTable(const QString& name);

// "CREATE TABLE" text for one table (SQLite), with NOCASE text comparison so
// that lookups by name behave as users expect of the supplier's databases.
QString createStatement(const Table& table);
// Indexes that keep the editor's element and list lookups fast.
QStringList indexStatements();

// Marks that tell our database files apart from any other SQLite file and
// from each other: `PRAGMA application_id` names the kind of file,
// `PRAGMA user_version` the layout of that kind. A working database is never
// taken for an exchange file, nor the other way round.
constexpr int kApplicationId = 0x5A414652; // "ZAFR": Zafro.mdb / Corvantes.mdb
constexpr int kWorkingVersion = 1;
constexpr int kExchangeApplicationId = 0x5A454E56; // "ZENV": Envios and exchange files
constexpr int kExchangeVersion = 101;

// The application id that goes with a file version.
constexpr int applicationIdFor(int version) {
    return version == kExchangeVersion ? kExchangeApplicationId : kApplicationId;
}

} // namespace store
