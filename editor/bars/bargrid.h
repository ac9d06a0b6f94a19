#pragma once
// The bar grid `Lista` as a sheet: its columns, its formulas, and the rules
// that run when a cell is typed, independent of any window.

#include "editor/model/lines.h"
#include "editor/model/notice.h"
#include "store/Database.h"
#include "ui/Prompter.h"
#include "ui/Sheet.h"

#include <QString>
#include <QStringList>

#include <utility>

namespace editor {

// Every row of the element, however many.
inline const QString kWeightSumFormula = QStringLiteral("Sum(K:K)");
inline constexpr ui::Rgb kWhite = ui::rgb(255, 255, 255);
inline constexpr ui::Rgb kButtonFace = ui::rgb(240, 240, 240);
inline constexpr ui::Rgb kTransportColour = ui::rgb(128, 255, 255);
inline constexpr ui::Rgb kConcernColour = ui::rgb(192, 255, 255);
inline constexpr ui::Rgb kFabricationColour = ui::rgb(255, 255, 128);

// Captions of the 63 columns (the first eleven are the user's).
QStringList barCaptions();
// Columns, captions, drop-downs of sizes and shape names, the line-weight
// formula in every row, the element-weight sum and "1" in row 1.
void setupBarSheet(ui::Sheet& sheet, const QStringList& sizes, const QStringList& shapes, int rows);
// Empties the grid to `rows` rows with "1" in column 1 of row 1 and its
// formulas set again.
void resetBarSheet(ui::Sheet& sheet, int rows, const QString& quantity);
// Column 7 of every row: quantity + "*F#".
void setQuantityFormulas(ui::Sheet& sheet, const QString& quantity);
// Column 11 of a row: pieces × piece weight.
void setLineWeightFormula(ui::Sheet& sheet, int row);
// Column 12 of row 2.
void setWeightSum(ui::Sheet& sheet);
// The element weight as its sum cell holds it (empty when nothing).
QString weightSumText(const ui::Sheet& sheet);

// "No se he terminado de llenar la linea anterior" applies: column 11 of the
// previous row is empty (never for row 1).
bool previousRowOpen(const ui::Sheet& sheet, int row);
// Columns 6, 3, 8 and 9 of the row are all filled.
bool rowComplete(const ui::Sheet& sheet, int row);

// A size typed or chosen in column 3. Returns the notice to show first (the
// ribbed-wire standard note), empty for bars.
Notice applySize(ui::Sheet& sheet, int row, store::Database& db);
// The drop-downs of the size and shape-name columns, from the catalogue.
QStringList sizeNames(store::Database& db);
QStringList shapeNames(store::Database& db);
// The shape code of a shape name; empty when there is none.
QString shapeCodeOfName(store::Database& db, const QString& name);
// "(D#/100)*" + the size's unit weight; empty when the size is unknown.
QString pieceWeightFormula(store::Database& db, const QString& size);

// Row colours: the base colour of columns 1 to 11, with the flag colours on
// top (fabrication wins).
ui::Rgb rowColour(const ui::Sheet& sheet, int row, ui::Rgb base);
void paintRow(ui::Sheet& sheet, int row, ui::Rgb base);

// Columns 2, 4, 8, 9 and 10 are computed: locked for typing, unlocked by
// Ctrl+C so they can be copied.
void lockComputedColumns(ui::Sheet& sheet, bool locked);

// Help line of a bar-grid column; tooltips of columns 1 and 5.
QString barHelp(int col);
// Where Enter at a cell moves when the cell's own edit did not move on: the
// next cell of the row a user types (mark, size, shape name, pieces; a row
// its mark filled goes on to the pieces), and after the pieces the next
// row's mark. {col, row}.
std::pair<int, int> nextTypingCell(const ui::Sheet& bars, int col, int row);
QString barToolTip(int col);

} // namespace editor
