#pragma once
// The purchase-order data kept on a list's header row (`Lista`) and edited
// in the send window: order number, order date, delivery window, remarks.

#include "store/Database.h"
#include "ui/Context.h"

#include <QDate>
#include <QString>

namespace exchange {

struct OrderData {
    QString ordenC;
    QDate fecha, desde, hasta;
    QString observaciones;
};

// The order data of a list, read from its first header row by client,
// project and list name (the sector is not part of the search); missing
// values and a missing header give empty texts and `today`.
OrderData loadOrderData(store::Database& db, const QString& cliente, const QString& obra,
                        const QString& lista, QDate today);

// Writes the order data on the list's header; an empty order number is
// written as one blank. A list without a header row gets one, so that the
// order data typed are not lost.
void recordOrderData(store::Database& db, const ui::ListChoice& list, const OrderData& order);

// "14-mar-2025": the date as the order date label shows it.
QString orderDateText(QDate date);

} // namespace exchange
