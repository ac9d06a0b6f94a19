#pragma once
// A cutting request from the program's own database: the bar rows of one
// or several lists as pieces, the stock lengths the catalogue's stock items
// sell ("BARRA No.4 12M W60"), the unit weights of the sizes, and the laps.

#include "cutting/CutRequest.h"
#include "exchange/listexport/listrows.h"
#include "store/Database.h"
#include "store/ProgramFolder.h"

#include <optional>
#include <vector>

namespace cutting {

// The bar rows ("FI") of the lists, one piece line per row with its total
// pieces; the mark is the bar mark, or the row's position when it has none.
std::vector<PieceLine> listPieces(store::Database& db, const std::vector<exchange::ListKey>& lists);

// Stock lengths per size and grade from the stock items on offer; a size
// the catalogue does not sell as bars keeps the defaults.
StockCatalogue catalogueStock(store::Database& db);
// The length of a stock bar's name ("BARRA No.4 12M W60" -> size "4",
// 12000 mm); none for any other item.
std::optional<std::pair<QString, int>> stockBarOf(const QString& nombre);

QHash<QString, double> unitWeights(store::Database& db);

// The lap of a lapped bar per bar size: the class B tension lap of the
// development and lap calculator, suggested value, for the weakest concrete
// it lists (21 MPa) and a top bar, its starting choice: the longest lap the
// calculator gives, so a lapped bar is never short.
QHash<QString, int> lapLengths();

// Kerf and least kept offcut from the program folder's settings file
// ("Zafro.ini", section "Cortes": "Sierra" in mm, default 0;
// "RetazoMinimo" in mm, default 1000).
struct CutSettings {
    int kerf = 0;
    int minOffcut = 1000;
};
CutSettings readCutSettings(const store::ProgramFolder& folder);
void writeCutSettings(const store::ProgramFolder& folder, const CutSettings& settings);

// Every list of a sector that has rows, by name.
std::vector<exchange::ListKey> sectorLists(store::Database& db, const QString& cliente,
                                           const QString& obra, const QString& frente);

// What the plan covers, for its heading: client, project, sector, lists.
QStringList listHeading(store::Database& db, const std::vector<exchange::ListKey>& lists);

// All of it together for the lists, with the settings given.
CutRequest listRequest(store::Database& db, const std::vector<exchange::ListKey>& lists,
                       const CutSettings& settings);

} // namespace cutting
