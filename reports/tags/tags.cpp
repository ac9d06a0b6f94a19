/*
 * Turns a list's bar and mesh rows into tags, one element at a time. forEachTag walks the rows
 * through exchange::forEachListRow and gathers consecutive rows that share element, number and
 * drawing. When a row of another element arrives, or the rows run out, the gathered lines go to
 * exchange::bvbs::elementRecords, and each record becomes a Tag through tagOf before it is handed
 * to the caller. tagLines counts the list's lines of type FI or MA, to give a progress total.
 */
#include "reports/tags/tags.h"

#include "exchange/listexport/bvbs.h"
#include "exchange/listexport/positions.h"
#include "store/numbers.h"

namespace reports {

namespace {

struct Names {
    QString cliente, obra;
};

// Element, number and drawing come from the record's first row, so every position of one element
// carries the same ones. Mesh tags get the row's marca as their code and no sketch; bar tags get a
// sketch and no code.
Tag tagOf(const exchange::bvbs::ElementRecord& e, const exchange::ListKey& key,
          const Names& names) {
    const exchange::ListRow& r = *e.first;
    Tag t;
    t.cliente = names.cliente;
    t.obra = names.obra;
    t.frente = key.frente;
    t.lista = key.lista;
    t.elemento = r.elemento;
    t.numero = r.numero;
    t.plano = r.plano;
    t.posicion = e.position;
    t.mesh = r.isMesh();
    t.diametro = r.diametro;
    t.calidad = r.calidad;
    t.codigo = t.mesh ? r.marca : QString();
    t.piezas = e.pieces;
    t.longitud = r.longitud;
    t.ancho = r.ancho;
    t.pesoU = r.pesoU;
    // The bundle weight is the unit weight times the record's pieces, rounded half-even to three
    // decimals: 1.5625 kg × 3 = 4.6875, which becomes 4.688.
    t.peso = store::roundHalfEven(r.pesoU * e.pieces, 3);
    if (!t.mesh) t.sketch = {r.figura, r.nFigura, r.diametro, r.longitud, r.dims, r.clientShape};
    t.record = e.record.text;
    t.refused = e.record.refused;
    return t;
}

} // namespace

int tagLines(store::Database& db, const exchange::ListKey& key) {
    return db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM ListaD WHERE Cliente = ? AND Obra = ? AND "
                               "Frente = ? AND Lista = ? AND Tipo IN ('FI', 'MA')"),
                {key.cliente, key.obra, key.frente, key.lista})
        .toInt();
}

TagRun forEachTag(store::Database& db, const exchange::ListKey& key,
                  const std::vector<exchange::ElementRef>& elements,
                  const std::function<bool(const Tag&)>& each) {
    TagRun run;
    const exchange::ListNames listNames = exchange::listNames(db, key);
    // A list with no stored client or project name shows the key's own values instead.
    const Names names{listNames.cliente.isEmpty() ? key.cliente : listNames.cliente,
                      listNames.obra.isEmpty() ? key.obra : listNames.obra};
    const exchange::Positions positions = exchange::listPositions(db, key);
    // One element's lines at a time: its tags are known once it is whole.
    std::vector<exchange::ListRow> element;
    // Points at the gathered rows, so `element` must stay unchanged until the records are made.
    // Returning false ends the row walk. When `each` refuses a tag, the element is left uncleared,
    // but nothing reads it after a stop.
    auto flush = [&] {
        std::vector<const exchange::ListRow*> lines;
        lines.reserve(element.size());
        for (const exchange::ListRow& r : element) lines.push_back(&r);
        for (const auto& e : exchange::bvbs::elementRecords(lines, names.obra)) {
            const Tag t = tagOf(e, key, names);
            ++run.tags;
            // Only a tag with a non-empty machine record counts as coded, that is, as carrying a
            // barcode.
            if (!t.record.isEmpty()) ++run.coded;
            if (!each(t)) {
                run.stopped = true;
                return false;
            }
        }
        element.clear();
        return true;
    };
    // Rows that are neither bar nor mesh are skipped, and they do not close the open element.
    exchange::forEachListRow(db, key, elements, [&](const exchange::ListRow& row) {
        if (!row.isBar() && !row.isMesh()) return true;
        if (!element.empty()) {
            const exchange::ListRow& open = element.front();
            // A change in any of the three fields closes the open element. Rows of one element
            // must therefore arrive together: a later row of an element already flushed starts a
            // separate group.
            if ((open.elemento != row.elemento || open.numero != row.numero ||
                 open.plano != row.plano) &&
                !flush())
                return false;
        }
        element.push_back(row);
        // The position is set on the stored copy, because the row handed in is const.
        element.back().posicion = positions.of(row);
        return true;
    });
    // The last element is flushed here, unless the caller has already stopped the walk.
    if (!run.stopped && !element.empty()) flush();
    return run;
}

} // namespace reports
