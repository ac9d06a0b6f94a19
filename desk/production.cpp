#include "desk/production.h"

#include "desk/server.h"
#include "exchange/listexport/bvbs.h"

#include <QSaveFile>

namespace desk {

std::vector<ProductionList> productionLists(pqxx::transaction_base& tx,
                                            const std::vector<OrderKey>& keys) {
    std::vector<ProductionList> out;
    for (const OrderKey& key : keys) {
        std::optional<Order> o = order(tx, key);
        if (!o) throw Error(QStringLiteral("La mesa no tiene la lista %1.").arg(orderKeyText(key)));
        out.push_back({*o, revisionRows(tx, key, o->revision)});
    }
    return out;
}

BvbsOutcome writeBvbs(const std::vector<ProductionList>& lists, const QString& path) {
    BvbsOutcome outcome;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        outcome.error =
            QStringLiteral("No se pudo escribir el archivo %1: %2").arg(path, file.errorString());
        return outcome;
    }
    for (const ProductionList& l : lists) {
        const exchange::bvbs::Result r = exchange::bvbs::write(file, l.rows, l.order.obraNombre);
        outcome.records += r.written;
        for (const QString& s : r.skipped)
            outcome.skipped << orderKeyText(l.order.key) + QStringLiteral(": ") + s;
    }
    // A failed write leaves the save file in error, and commit refuses it.
    if (!file.commit()) {
        outcome.error =
            QStringLiteral("No se pudo escribir el archivo %1: %2").arg(path, file.errorString());
        return outcome;
    }
    outcome.written = true;
    return outcome;
}

} // namespace desk
