#include "desk/production.h"

#include "desk/server.h"
#include "exchange/listexport/bvbs.h"
#include "exchange/listexport/positions.h"

#include "store/OutputFile.h"

namespace desk {

std::vector<ProductionList> productionLists(pqxx::transaction_base& tx,
                                            const std::vector<OrderKey>& keys) {
    std::vector<ProductionList> out;
    for (const OrderKey& key : keys) {
        std::optional<Order> o = order(tx, key);
        if (!o) throw Error(QStringLiteral("La mesa no tiene la lista %1.").arg(orderKeyText(key)));
        std::vector<exchange::ListRow> rows = revisionRows(tx, key, o->revision);
        // Positions as the desktop gives them over the whole list, so the
        // machine and the tags name each bar the same way.
        exchange::Positions positions;
        for (const exchange::ListRow& r : rows) positions.add(r);
        positions.settle();
        for (exchange::ListRow& r : rows) r.posicion = positions.of(r);
        out.push_back({*o, std::move(rows)});
    }
    return out;
}

BvbsOutcome writeBvbs(const std::vector<ProductionList>& lists, const QString& path) {
    BvbsOutcome outcome;
    const store::WriteOutcome w = store::writeFile(path, [&](QIODevice& out) {
        for (const ProductionList& l : lists) {
            const exchange::bvbs::Result r = exchange::bvbs::write(out, l.rows, l.order.obraNombre);
            outcome.records += r.written;
            for (const QString& s : r.skipped)
                outcome.skipped << orderKeyText(l.order.key) + QStringLiteral(": ") + s;
        }
        return true;
    });
    outcome.written = w.written;
    outcome.error = w.error;
    return outcome;
}

} // namespace desk
