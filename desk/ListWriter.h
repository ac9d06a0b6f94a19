#pragma once
// Writes one list, as the import left it in a worker's working database,
// into the desk's server as the next revision of that list: client,
// project and contacts brought up to date, the order's row, the revision's
// header, rows, special meshes and the client's shapes. One statement per
// table, each table's rows sent as one array per column.

#include "import/ImportEngine.h"
#include "store/Database.h"

#include <QString>

#include <pqxx/pqxx>

namespace desk {

struct Written {
    int revision = 0;
    int rows = 0;
    double weight = 0; // kg, the rows' line weights
};

class ListWriter {
public:
    // Prepares the statements on the connection (once per connection).
    explicit ListWriter(pqxx::connection& connection);

    // Writes within `tx`. `file` is the received file's hash. Throws
    // desk::Error for a value the server cannot take (the file is refused),
    // pqxx exceptions for what the server said.
    Written write(pqxx::transaction_base& tx, store::Database& working,
                  const import::ListOutcome& list, const QString& file);
};

} // namespace desk
