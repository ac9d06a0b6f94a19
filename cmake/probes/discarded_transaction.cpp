// A transaction guard that is not kept commits nothing: it does not build.
#include "store/Database.h"

void discardedTransaction(store::Database& db) {
    db.transaction();
    db.execute(QStringLiteral("Select 1"));
}
