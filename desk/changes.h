#pragma once
// What changed from one revision of a list to the next, as the workshop
// needs to know it: bars added, removed and changed, each found by its
// element and its mark (rows without a mark by their grid row; a mark that
// repeats in an element by its turn), and the weight added and removed per
// bar size. A changed bar is one whose size, shape, dimensions or pieces
// differ; weights and bar marks follow from those.

#include "exchange/listexport/listrows.h"
#include "reports/Document.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace desk {

struct BarChange {
    enum class Kind { Added, Removed, Changed };
    Kind kind = Kind::Changed;
    QString tipo, elemento, numero, plano, marca;
    std::optional<exchange::ListRow> before, after;
    QStringList what; // of a changed bar: "diámetro", "figura", "medidas", "piezas"
};

// Bars by size; stock products and meshes by their code.
struct WeightChange {
    QString kind;                  // "Barras", "Productos stock", "Mallas"
    QString code;                  // the size, or the product's or mesh's code
    double added = 0, removed = 0; // kg
};

struct Changes {
    int from = 0, to = 0;
    std::vector<BarChange> bars;
    std::vector<WeightChange> weights;
    int count(BarChange::Kind kind) const;
};

Changes compare(const std::vector<exchange::ListRow>& before,
                const std::vector<exchange::ListRow>& after);

// How the list is named in the outputs.
struct ChangesTitle {
    QString cliente, obra, lista; // codes and name
    QString clienteNombre, obraNombre;
};

QString changesText(const ChangesTitle& title, const Changes& changes);
QByteArray changesJson(const ChangesTitle& title, const Changes& changes);
// The same as a report, for the reports' painter.
reports::Document changesDocument(const ChangesTitle& title, const Changes& changes,
                                  const QString& date);

} // namespace desk
