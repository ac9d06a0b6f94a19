/*
 * Works out, words and stores the tie-wire order for a list. barWeight sums the bar rows and
 * special meshes, and tieWireOffer turns that weight into whole-kilogram figures using integer
 * arithmetic. tieWirePrompt words those figures, readTieWireAnswer sorts what the user typed into
 * one of four answers, and addTieWire inserts the stock row. hasTieWire tells whether the list
 * already holds the wire row.
 */
#include "exchange/tiewire.h"

#include "editor/storage/specialmeshes.h"
#include "store/numbers.h"

#include <QLocale>
#include <cmath>

namespace exchange {

namespace {

const QString kListWhere = QStringLiteral("Cliente = ? And Obra = ? And Frente = ? And Lista = ?");
// Stock rows share one element, number, drawing and kind; addTieWire numbers and sums only the
// rows that match all of these.
const QString kStockWhere =
    kListWhere + QStringLiteral(" And Elemento = 'Productos Stock' And Numero = 'PS001' "
                                "And Plano = '001' And Tipo = 'PS'");

QVariantList keyValues(const ui::ListChoice& list) {
    return {list.cliente, list.obra, list.frente, list.lista};
}

// Thousandths as whole numbers, so that a decimal half stays a half (2.3 t
// times 25 is 57.5, not 57.4999...).
long long thousandths(double value) { return std::llround(value * 1000.0); }

// Rounds n / d (d > 0) to a whole number, halves away from zero.
long long roundedQuotient(long long n, long long d) {
    // Adding d before dividing by 2d rounds the magnitude half up: n = 5, d = 2 gives (10 + 2) / 4
    // = 3, and n = -5 gives -3.
    const long long q = (2 * std::llabs(n) + d) / (2 * d);
    return n < 0 ? -q : q;
}

} // namespace

bool hasTieWire(store::Database& db, const ui::ListChoice& list) {
    return db
        .scalar(QStringLiteral("Select 1 From ListaD Where Tipo = 'PS' And Marca = ? And ") +
                    kListWhere + QStringLiteral(" Limit 1"),
                QVariantList{kTieWireCode} + keyValues(list))
        .isValid();
}

std::optional<double> barWeight(store::Database& db, const ui::ListChoice& list) {
    const QVariant v = db.scalar(QStringLiteral("Select Sum(PesoT) As Peso From ListaD Where ") +
                                     kListWhere + QStringLiteral(" And Tipo = 'FI'"),
                                 keyValues(list));
    // Special meshes are tied at their laps with the same wire.
    const editor::ElementKey key{list.cliente, list.obra, list.frente, list.lista, {}, {}, {}};
    const bool meshes = editor::hasSpecialMeshes(db, key);
    // A null sum means the list has no bar rows. If meshes are present, that sum counts as 0 and
    // the mesh weight alone is returned.
    if (v.isNull() && !meshes) return std::nullopt;
    return v.toDouble() + (meshes ? editor::specialMeshWeight(db, key) : 0.0);
}

TieWireOffer tieWireOffer(double weight) {
    TieWireOffer o;
    // Traced for 2,100 kg: grams is 2,100,000, and barKg is (4,200,000 + 1,000) / 2,000 = 2,100.
    // suggested is 52,500,000 over 1,000,000, which rounds 52.5 up to 53. proposed rounds 53 / 25
    // = 2.12 down to 2 rolls, which is 50 kg.
    const long long grams = thousandths(weight);
    o.barKg = roundedQuotient(grams, 1000);
    // weight / 1000 x 25 = grams x 25 / 1,000,000
    o.suggested = roundedQuotient(grams * kTieWireMultiple, 1000000);
    o.proposed = roundedQuotient(o.suggested, kTieWireMultiple) * kTieWireMultiple;
    return o;
}

QString tieWirePrompt(const TieWireOffer& o) {
    return QStringLiteral("El peso de la lista es ") + QString::number(o.barKg) +
           QStringLiteral(" Kilos que equivale a ") + QString::number(o.suggested) +
           QStringLiteral(" kilos de alambre recocido en rollo.") + QStringLiteral("\n\r") +
           QStringLiteral("Digite o acepte la cantidad deseada en múltiplos de 25 kilogramos.") +
           QStringLiteral("\n\r") + QStringLiteral("Si no requiere solicitar pulse cancelar.");
}

TieWireAnswer readTieWireAnswer(const QString& text, int* kilos) {
    const QString t = text.trimmed();
    if (text.isEmpty()) return TieWireAnswer::Cancelled;
    bool ok = false;
    // The C locale reads a point as the decimal mark, whatever the system locale is.
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) return TieWireAnswer::NotMultiple;
    if (v == 0) return TieWireAnswer::Zero;
    // Accepted values run from 25 to 1,000,000 and must be whole multiples of 25: "50" and "50.0"
    // pass, while "30", "-25" and "12.5" do not.
    if (v < kTieWireMultiple || v > 1e6 || v != std::floor(v) ||
        std::fmod(v, kTieWireMultiple) != 0)
        return TieWireAnswer::NotMultiple;
    // The value is at most 1,000,000, so it fits in int.
    if (kilos) *kilos = int(v);
    return TieWireAnswer::Accepted;
}

void addTieWire(store::Database& db, const ui::ListChoice& list, int kilos) {
    auto tx = db.transaction();
    const QVariant last = db.scalar(QStringLiteral("Select Fila From ListaD Where ") + kStockWhere +
                                        QStringLiteral(" Order By Fila Desc Limit 1"),
                                    keyValues(list));
    // The next row number follows the highest stored stock row, or starts at 1 when the list has
    // none.
    const double fila = last.isNull() ? 1 : store::leadingNumber(last.toString()) + 1;
    // The row weighs kilos at a unit weight of 1, so quantity, total and PesoT are all kilos.
    // PesoE starts at kilos and is replaced below.
    db.execute(QStringLiteral("Insert Into ListaD (Tipo, Cliente, Obra, Frente, Lista, Elemento, "
                              "Fila, Numero, Plano, "
                              "PesoE, CantidadE, Marca, MarcaL, Cantidad, Total, PesoU, PesoT) "
                              "Values ('PS', ?, ?, ?, ?, 'Productos Stock', ?, 'PS001', '001', ?, "
                              "1, ?, ?, ?, ?, 1, ?)"),
               list.cliente, list.obra, list.frente, list.lista, fila, kilos, kTieWireCode,
               kTieWireName, kilos, kilos, kilos);
    // The sum is read after the insert so the new row is included, and every stock row of the list
    // then carries that sum as PesoE. For example, an existing stock row with PesoT 50 plus a new
    // 25 kg row gives PesoE 75 on both.
    const QVariant total =
        db.scalar(QStringLiteral("Select Sum(PesoT) As Total From ListaD Where ") + kStockWhere,
                  keyValues(list));
    db.executeWith(QStringLiteral("Update ListaD Set PesoE = ? Where ") + kStockWhere,
                   QVariantList{total} + keyValues(list));
    tx.commit();
}

} // namespace exchange
