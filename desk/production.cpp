/*
 * Turns chosen order keys into the rows of each order's latest revision, then feeds those rows to
 * the shared writers. The rows are numbered with positions once per list. From them the code
 * builds a cutting request for all the lists together, one heading line per list and a single BVBS
 * file. `productionLists` must run inside an open transaction, and its result is what
 * `cutRequest`, `cutHeading` and `writeBvbs` read.
 */
#include "desk/production.h"

#include "desk/server.h"
#include "exchange/listexport/bvbs.h"
#include "cutting/listpieces.h"
#include "exchange/listexport/positions.h"
#include "store/bootstrap.h"
#include "store/numbers.h"

#include <cmath>

#include "store/OutputFile.h"

namespace desk {

std::vector<ProductionList> productionLists(pqxx::transaction_base& tx,
                                            const std::vector<OrderKey>& keys) {
    std::vector<ProductionList> out;
    for (const OrderKey& key : keys) {
        std::optional<Order> o = order(tx, key);
        // An unknown key stops the whole batch, so no partial list set is returned.
        if (!o) throw Error(QStringLiteral("La mesa no tiene la lista %1.").arg(orderKeyText(key)));
        std::vector<exchange::ListRow> rows = revisionRows(tx, key, o->revision);
        // Positions as the desktop gives them over the whole list, so the
        // machine and the tags name each bar the same way.
        exchange::Positions positions;
        // Every row is added before `settle()` and only then asked for its position. Each list
        // gets its own fresh `Positions`, so numbering starts over per list.
        for (const exchange::ListRow& r : rows) positions.add(r);
        positions.settle();
        for (exchange::ListRow& r : rows) r.posicion = positions.of(r);
        out.push_back({*o, std::move(rows)});
    }
    return out;
}

cutting::CutRequest cutRequest(const std::vector<ProductionList>& lists,
                               const store::ProgramFolder& program) {
    cutting::CutRequest r;
    for (const ProductionList& l : lists)
        for (const exchange::ListRow& row : l.rows) {
            // Rows that are not bars, and bars with a blank diameter, give the cutting plan
            // nothing to cut.
            if (!row.isBar() || row.diametro.trimmed().isEmpty()) continue;
            cutting::PieceLine p;
            p.diametro = row.diametro.trimmed();
            p.calidad = row.calidad.trimmed();
            // For example, a `longitud` of 123.4 becomes a length of 1234.
            p.length = int(std::lround(row.longitud * 10)); // whole centimetres in the list
            p.count = std::llround(row.total);
            // A row without a settled position falls back to its own trimmed `marcaL`.
            p.mark = row.posicion.isEmpty() ? row.marcaL.trimmed() : row.posicion;
            p.straight = row.figura.trimmed() == QLatin1String("000");
            p.origin = QStringLiteral("%1, %2 %3, fila %4")
                           .arg(orderKeyText(l.order.key), row.elemento, row.numero)
                           .arg(row.fila);
            r.pieces.push_back(std::move(p));
        }
    // Only a `store::Error` from opening or reading the catalogue is rewrapped into a desk
    // `Error`, with the template's path in the message.
    try {
        auto catalogue = store::Database::open(program.file(store::kTemplateFile),
                                               store::Database::Mode::ReadOnlyUntrusted);
        r.stock = cutting::catalogueStock(*catalogue);
        r.kgPerMetre = cutting::unitWeights(*catalogue);
    } catch (const store::Error& e) {
        throw Error(QStringLiteral("No se pudo leer el catálogo de %1: %2")
                        .arg(program.file(store::kTemplateFile), e.message()));
    }
    // Laps come from `lapLengths()`, while kerf and kept offcut come from the program folder's
    // settings.
    r.laps = cutting::lapLengths();
    const cutting::CutSettings settings = cutting::readCutSettings(program);
    r.kerf = settings.kerf;
    r.minOffcut = settings.minOffcut;
    return r;
}

QStringList cutHeading(const std::vector<ProductionList>& lists) {
    QStringList h;
    for (const ProductionList& l : lists)
        h << QStringLiteral("%1 / %2 / %3 (revisión %4)")
                 .arg(l.order.clienteNombre, l.order.obraNombre, l.order.key.lista)
                 .arg(l.order.revision);
    return h;
}

// All lists go through one `writeFile` call into the same device, one after another, and the
// record counts are summed across them.
BvbsOutcome writeBvbs(const std::vector<ProductionList>& lists, const QString& path) {
    BvbsOutcome outcome;
    const store::WriteOutcome w = store::writeFile(path, [&](QIODevice& out) {
        for (const ProductionList& l : lists) {
            const exchange::bvbs::Result r = exchange::bvbs::write(out, l.rows, l.order.obraNombre);
            outcome.records += r.written;
            for (const QString& s : r.skipped)
                outcome.skipped << orderKeyText(l.order.key) + QStringLiteral(": ") + s;
        }
        // The callback always reports success, so `written` and `error` depend only on what
        // `writeFile` itself reports.
        return true;
    });
    outcome.written = w.written;
    outcome.error = w.error;
    return outcome;
}

} // namespace desk
