#pragma once
// The dimension grid `Medidas` of the editor as a sheet: one line per
// dimension letter of the current row's shape, its length formula, and the
// hand-over of values between it and the bar row's slots.

#include "editor/model/barrow.h"
#include "store/Database.h"
#include "ui/Sheet.h"

#include <QString>
#include <optional>
#include <vector>

namespace editor {

namespace DimCol {
constexpr int Cara = 1, Tipo = 2, Dim = 3, Aporte = 4, Longitud = 5, Unidad = 6, Letra = 7,
              Count = 7;
}

// Columns, captions, and no lines.
void setupMedidas(ui::Sheet& medidas);
void clearMedidas(ui::Sheet& medidas);
// A line for a letter at the end of the grid: its letter, type and unit,
// and its contribution to the length; only the value can be typed.
void addDimensionLine(ui::Sheet& medidas, const QString& letter, const QString& type);
// "cm", "Grados" or "Diametro" for a type letter.
QString unitOf(const QString& typeLetter);
// Column 5 of every line, by shape code.
void installLengthFormula(ui::Sheet& medidas, const QString& shapeCode);
// The help line while a line of the dimension grid is the current cell.
QString dimensionHelp(const ui::Sheet& medidas, int line);
// The cut length as column 5 of line 1 computes it (0 when none).
double cutLength(const ui::Sheet& medidas);
// "Longitud  " + the length as "##,###" + " "; empty when the grid is.
QString lengthText(const ui::Sheet& medidas);

// Loads the shape into the row (code, name, picture, slots with default or
// custom hook values) and the grid (letters, Greek letters for angles,
// hidden lines, repeated values). Returns the picture file name; empty when
// the shape is unknown (nothing changes then). A client shape's code ("P7")
// is looked up among the shapes of `cliente`.
QString loadShapeIntoRow(store::Database& db, ui::Sheet& bars, int row, const QString& code,
                         ui::Sheet& medidas, const QString& cliente = {});
// Builds the grid from the row's slots (a row clicked), hides the computed
// lines and installs the repeated-value formulas.
void showRowDimensions(store::Database& db, const ui::Sheet& bars, int row, ui::Sheet& medidas,
                       const QString& cliente = {});

// Installs the catalogue's "Valor" formula with the mark's length into the
// target line (more than one visible line and a mark value given). With
// lockTarget the line is locked afterwards (a row shown again).
void applyValorFormula(store::Database& db, const ui::Sheet& bars, int row, ui::Sheet& medidas,
                       double markValue, bool lockTarget);
// Locks the lines the shape's geometry computes ("801": 2, 3; "503": 4, 6, 8).
void lockGeometryLines(ui::Sheet& medidas, const QString& shapeCode);

int lastVisibleLine(const ui::Sheet& medidas);
int visibleLineCount(const ui::Sheet& medidas);
// First visible line whose value is 0 or empty; 0 when none.
int firstZeroLine(const ui::Sheet& medidas);
// Every line as a Dimension (letter from column 7, type, value).
std::vector<Dimension> dimensionLines(const ui::Sheet& medidas);
// Copies every line's value and type into the row's slots.
void copyLinesToRow(const ui::Sheet& medidas, ui::Sheet& bars, int row);
// Columns 61 to 63 of a bar row.
ProblemFlags rowFlags(const ui::Sheet& bars, int row);
void setRowFlags(ui::Sheet& bars, int row, const ProblemFlags& flags);
// The row's 15 slot values, for marks and rules.
BarRow barRowOf(const ui::Sheet& bars, int row);

} // namespace editor
