/*
 * Computes bar, element and list weights for display and rewrites the stored weights of a list.
 * The piece helpers work in kilograms from kg/m and centimetres, and the label helpers turn sum
 * cells into rounded text. recalculaFactores updates piece and line weights first, then the
 * element totals that sum those line weights.
 */
#include "editor/bars/weights.h"

#include "editor/storage/specialmeshes.h"
#include "store/numbers.h"

#include <QVariantList>

namespace editor {

// Example: 1.552 kg/m and 600 cm give 6 × 1.552 = 9.312 kg.
double pieceWeight(double kgPerMetre, double longitudCm) { return longitudCm / 100.0 * kgPerMetre; }

double lineWeight(double pieceWeight, double totalPieces) { return pieceWeight * totalPieces; }

QString pesoUFormula(double kgPerMetre) {
    return QStringLiteral("(D#/100)*") + store::formatNumber(kgPerMetre);
}

QString elementWeightLabel(const QString& sumCell) {
    // A blank cell gives an empty label rather than "0".
    if (sumCell.trimmed().isEmpty()) return QString();
    return store::formatNumber(store::roundHalfEven(store::leadingNumber(sumCell), 0));
}

QString listWeightLabel(const QString& restOfList, const QString& elementWeight) {
    return store::formatThousands(
        store::leadingNumber(restOfList) + store::leadingNumber(elementWeight), 0);
}

QString storedListWeight(store::Database& db, const QString& cliente, const QString& obra,
                         const QString& frente, const QString& lista) {
    const QVariant sum =
        db.scalar(QStringLiteral(
                      "SELECT Sum(PesoT) FROM ListaD WHERE Cliente = ? AND Obra = ? AND Frente = ? "
                      "AND Lista = ?"),
                  {cliente, obra, frente, lista});
    const double meshes = specialMeshWeight(db, {cliente, obra, frente, lista, {}, {}, {}});
    // A sum over no rows is NULL, so the label is empty only when the list has no rows and no
    // special mesh weight. Otherwise a missing part counts as 0.
    if (sum.isNull() && meshes == 0) return QString();
    return store::formatNumber(sum.toDouble() + meshes);
}

namespace {

// Longitud is text holding whole centimetres; dividing by 100.0 keeps the
// arithmetic in floating point whatever the stored types are.
const QString kBars = QStringLiteral(
    "UPDATE ListaD SET PesoU = ListaD.Longitud / 100.0 * d.PesoU, "
    "PesoT = (ListaD.Longitud / 100.0 * d.PesoU) * ListaD.Total FROM Diametro AS d "
    "WHERE ListaD.Cliente = ? AND ListaD.Obra = ? AND ListaD.Lista = ? AND ListaD.Tipo = 'FI' "
    "AND ListaD.Diametro = d.Codigo");

// Stock products sold by length (straight stock items).
const QString kStockByLength = QStringLiteral(
    "UPDATE ListaD SET PesoU = ListaD.Longitud / 100.0 * i.PesoUnitario, "
    "PesoT = (ListaD.Longitud / 100.0 * i.PesoUnitario) * ListaD.Total FROM Items AS i "
    "WHERE ListaD.Cliente = ? AND ListaD.Obra = ? AND ListaD.Lista = ? AND ListaD.Tipo = 'PS' "
    "AND ListaD.Marca = i.Codigo AND i.Codigo IN (?, ?, ?, ?, ?, ?)");

// Groups over every front of the list, since Frente is not filtered. IS matches NULL to NULL, so
// rows with an empty Frente, Elemento, Numero, Plano or Tipo still get their group's total.
const QString kElements = QStringLiteral(
    "UPDATE ListaD SET PesoE = g.Total FROM "
    "(SELECT Cliente, Obra, Frente, Lista, Elemento, Numero, Plano, Tipo, Sum(PesoT) AS Total "
    "FROM ListaD WHERE Cliente = ? AND Obra = ? AND Lista = ? "
    "GROUP BY Cliente, Obra, Frente, Lista, Elemento, Numero, Plano, Tipo) AS g "
    "WHERE ListaD.Cliente = g.Cliente AND ListaD.Obra = g.Obra AND ListaD.Lista = g.Lista "
    "AND ListaD.Frente IS g.Frente AND ListaD.Elemento IS g.Elemento "
    "AND ListaD.Numero IS g.Numero AND ListaD.Plano IS g.Plano AND ListaD.Tipo IS g.Tipo");

} // namespace

void recalculaFactores(store::Database& db, const QString& cliente, const QString& obra,
                       const QString& lista) {
    const QVariantList list{cliente, obra, lista};
    auto tx = db.transaction();
    db.executeWith(kBars, list);
    // The six item codes fill the six placeholders of the IN list, after cliente, obra and lista.
    db.executeWith(kStockByLength,
                   list + QVariantList{QStringLiteral("6010032"), QStringLiteral("6010042"),
                                       QStringLiteral("6010052"), QStringLiteral("6010062"),
                                       QStringLiteral("6010072"), QStringLiteral("6010082")});
    // Runs last because it sums the PesoT values the two updates above have just written.
    db.executeWith(kElements, list);
    tx.commit();
}

} // namespace editor
