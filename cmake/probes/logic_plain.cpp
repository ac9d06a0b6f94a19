// Builds as logic: QtCore, the store, a transaction kept and committed. The
// probes that must fail are compiled exactly like this one.
#include "store/Database.h"

#include <QString>

void keptTransaction(store::Database& db) {
    auto tx = db.transaction();
    db.execute(QStringLiteral("Select 1"));
    tx.commit();
}
