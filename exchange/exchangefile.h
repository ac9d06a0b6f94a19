#pragma once
// The exchange file: one bar list with everything the supplier's order desk
// needs to produce it, written by the send sequence and the command line and
// read by the import. This header is the file's contract.
//
// - A SQLite database made by copying the template "Envios" of the program
//   folder, marked `PRAGMA application_id` = store::kExchangeApplicationId and
//   `PRAGMA user_version` = store::kExchangeVersion (store/schema.h).
// - The eight tables of store::exchangeTables(), their columns in that
//   physical order: Empresas, Obras, Lista, ListaD, DigitaMallas,
//   DigitaDMallas, ContactosObras, FigurasP.
// - Rows of the one list only (client, project, sector, list), its client,
//   project with all its contacts, and the client's own shapes. Empresas,
//   Obras, Lista and DigitaMallas hold at most one row (the first found).
// - Values keep the local kinds; dates are text "yyyy-MM-dd". Nulls are
//   replaced as exchangeSubstitute() says; any other null stays null.
// - ListaD's columns after PesoTR (L16 to L25, ListaO) are not written.

#include "ui/Context.h"
#include "store/Database.h"
#include "store/OutputFile.h"

#include <QDate>
#include <QString>
#include <optional>

namespace exchange {

// What a null of a column becomes in the file: an empty QVariant when it
// stays null. `table` and `column` as store/schema.h spells them.
QVariant exchangeSubstitute(const QString& table, const QString& column);

// The number of columns of ListaD the file carries (Tipo to PesoTR).
constexpr int kListaDColumns = 73;

// Client name, project name, list name and, when the sector is shown on the
// sending screen, the sector; blanks and every character but "0"-"9" and the
// codes 65 to 122 removed. No extension.
QString defaultFileName(const QString& cliente, const QString& obra, const QString& lista,
                        const QString& sectorShown);

// Builds the exchange file of `list` (client and project by code) at
// `target`, a path in a store::ScratchFolder: the template is copied there,
// the tables are written in one transaction, and on any failure `target` is
// removed again and the error is thrown (store::Error, its code 0 for our
// own messages). `headerDates`: the date written into the header's Fecha,
// Desde and Hasta; none writes the header's own. The connection must not be
// inside a transaction.
void writeExchangeFile(store::Database& db, const QString& templatePath, const QString& target,
                       const ui::ListChoice& list, std::optional<QDate> headerDates);

// Puts a built file where the user wants it, through the program's file
// writer: the chosen name holds the older file or the whole new one, and
// the program's own files are refused.
store::WriteOutcome deliverExchangeFile(const QString& finished, const QString& chosen);

} // namespace exchange
