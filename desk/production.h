#pragma once
// The workshop's outputs for a chosen set of orders, written by the same
// library code the desktop uses, from the latest revision of each list on
// the server: the bending machines' BVBS file and a cutting plan across
// all of them. Bundle tags take the same `ProductionList`s.

#include "cutting/CutRequest.h"
#include "desk/orders.h"
#include "store/ProgramFolder.h"

#include <QString>
#include <QStringList>

#include <pqxx/pqxx>

#include <vector>

namespace desk {

struct ProductionList {
    Order order;
    std::vector<exchange::ListRow> rows; // of the order's latest revision
};

// The chosen orders, in the order given. Throws Error naming an order the
// desk does not have.
std::vector<ProductionList> productionLists(pqxx::transaction_base& tx,
                                            const std::vector<OrderKey>& keys);

struct BvbsOutcome {
    bool written = false;
    QString error;
    int records = 0;
    QStringList skipped; // "CLIENTE/OBRA/LISTA: Viga 1, marca 5: why"
};

// Every bar of the lists in one machine file: each record names its own
// project, as the desktop's export writes it. The file is replaced only
// when all of it was written.
BvbsOutcome writeBvbs(const std::vector<ProductionList>& lists, const QString& path);

// The bars of the lists as one cutting request: stock lengths, unit weights
// and laps from the catalogue of the program folder's template, kerf and
// kept offcut from its settings, as the desktop's plan takes them. Throws
// Error when the template cannot be read.
cutting::CutRequest cutRequest(const std::vector<ProductionList>& lists,
                               const store::ProgramFolder& program);
// What the plan covers, for its heading.
QStringList cutHeading(const std::vector<ProductionList>& lists);

} // namespace desk
