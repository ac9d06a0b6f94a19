#pragma once
// The checks made on a stored list before it is sent: what is sent, rows
// flagged with problems, marks that disagree with their lengths, zero
// quantities and zero dimensions; and where the order goes. Plain results,
// so the send window and the command line show them their own way.

#include "store/Database.h"
#include "ui/Context.h"

#include <QString>
#include <QStringList>

namespace exchange {

// Step 1: the message for the first missing key value, empty when all are given.
QString missingKeyMessage(const ui::ListChoice& list);

// Step 2: one line per kind and element with its weight, and one for the
// special meshes when the list has them.
struct ElementWeight {
    QString elemento;
    double peso = 0;
};
std::vector<ElementWeight> elementWeights(store::Database& db, const ui::ListChoice& list);
// The question that shows them with their total.
QString weightSummaryQuestion(const std::vector<ElementWeight>& weights);

// Step 3: the flags found on the list's rows and the wording they give; an
// empty wording means nothing to ask.
struct ProblemFlags {
    bool code = false, fabrication = false, transport = false;
};
ProblemFlags problemFlags(store::Database& db, const ui::ListChoice& list);
QString problemWording(const ProblemFlags& flags);
QString problemQuestion(const QString& wording);

// Step 4: lengths of the project in centimetres (Obras.Centimetros = 1).
bool projectInCentimetres(store::Database& db, const QString& cliente, const QString& obra);
inline const QString kMetresMessage = QStringLiteral("Esta lista de Hierros es en Metros");
inline const QString kDecimetresMessage = QStringLiteral("Esta lista de Hierros es en DECIMETROS");

// Step 5: bar rows whose mark does not begin with their size ("mm" written
// "G") and rounded cut length; one line each, empty when all agree.
QStringList markDifferences(store::Database& db, const ui::ListChoice& list);
// The beginning a mark must have: "5mm", 120 -> "5G120".
QString expectedMarkStart(const QString& diametro, const QString& longitud);
QString markQuestion(const QStringList& lines);

// Step 7.
bool hasZeroQuantities(store::Database& db, const ui::ListChoice& list);
inline const QString kZeroQuantityMessage = QStringLiteral(
    "En esta Lista de Hierros hay Cantidades en 0, Por favor revise para porder enviarla ");

// Step 8: the message for the first row with a zero dimension that stops
// the sending; empty when none does.
QString zeroDimensionMessage(store::Database& db, const ui::ListChoice& list);

// Step 14: the project's department's mailbox, else the central one.
QString mailboxFor(store::Database& db, const QString& cliente, const QString& obra);
QString centralMailbox(store::Database& db);
// Step 15.
QString finalMessage(const QString& path, const QString& mailbox);

// Display names of client and project, for the file name.
QString clientNameOf(store::Database& db, const QString& cliente);
QString projectNameOf(store::Database& db, const QString& cliente, const QString& obra);

} // namespace exchange
