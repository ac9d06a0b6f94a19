/*
 * Reads and writes the order fields held on a list's header rows in table Lista. loadOrderData()
 * reads the first matching row and falls back to `today` for a date that is missing or unreadable.
 * recordOrderData() updates every header row that matches all four keys and inserts a new row when
 * none does, both inside one transaction.
 */
#include "exchange/orderdata.h"

#include <QLocale>

namespace exchange {

namespace {

// Dates are stored "yyyy-MM-dd"; imported headers may add a time.
QDate storedDate(const QVariant& v, QDate fallback) {
    // A null value falls back to `today`. Otherwise only the first ten characters, the date part,
    // are parsed, so a value with a time appended still reads.
    if (v.isNull()) return fallback;
    const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? d : fallback;
}

} // namespace

OrderData loadOrderData(store::Database& db, const QString& cliente, const QString& obra,
                        const QString& lista, QDate today) {
    // Starts from empty texts and `today` for every date, which is what a list without a header
    // row returns.
    OrderData o{QString(), today, today, today, QString()};
    store::Cursor c = db.query(
        QStringLiteral("Select OrdenC, Fecha, Desde, Hasta, Observaciones From Lista "
                       "Where Cliente = ? And Obra = ? And Lista = ? Order By rowid Limit 1"),
        cliente, obra, lista);
    if (!c.next()) return o;
    o.ordenC = c.text(u"OrdenC");
    o.observaciones = c.text(u"Observaciones");
    o.fecha = storedDate(c.value(u"Fecha"), today);
    o.desde = storedDate(c.value(u"Desde"), today);
    o.hasta = storedDate(c.value(u"Hasta"), today);
    return o;
}

void recordOrderData(store::Database& db, const ui::ListChoice& list, const OrderData& order) {
    const QString ordenC = order.ordenC.isEmpty() ? QStringLiteral(" ") : order.ordenC;
    const QVariantList values{ordenC,      order.fecha,         order.desde,
                              order.hasta, order.observaciones, list.cliente,
                              list.obra,   list.frente,         list.lista};
    // The update and any insert are committed together, so a failure between them leaves no
    // half-written header.
    auto tx = db.transaction();
    const int changed = db.executeWith(
        QStringLiteral("Update Lista Set OrdenC = ?, Fecha = ?, Desde = ?, Hasta = ?, "
                       "Observaciones = ? "
                       "Where Cliente = ? And Obra = ? And Frente = ? And Lista = ?"),
        values);
    // The update matches on the sector as well, while loadOrderData() does not. Zero changed rows
    // means no header matched, so one is inserted with the same values.
    if (changed == 0)
        db.executeWith(
            QStringLiteral("Insert Into Lista (OrdenC, Fecha, Desde, Hasta, Observaciones, "
                           "Cliente, Obra, Frente, Lista) Values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values);
    tx.commit();
}

// The Spanish locale makes "MMM" a Spanish abbreviated month name, whatever the system language.
QString orderDateText(QDate date) {
    return QLocale(QLocale::Spanish).toString(date, QStringLiteral("dd-MMM-yyyy"));
}

} // namespace exchange
