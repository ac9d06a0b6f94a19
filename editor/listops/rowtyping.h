#pragma once
// Bar rows the program types for the user (a generated sequence, the
// spiral calculator's order): each cell goes through the bar grid's own
// handling, as if typed, so marks are decoded, composed and registered and
// every rule and question runs as for a typed row.

#include "editor/bars/BarEntry.h"
#include "ui/Prompter.h"

#include <QString>

namespace editor {

// The row holds a bar: a mark, size or shape (the "1" a fresh grid shows in
// row 1 is no bar).
bool rowHoldsBar(const ui::Sheet& bars, int row);
// The first row from `from` on that holds no bar; the grid grows when there
// is none.
int nextFreeRow(BarEntry& entry, int from);
// Asks before a run of `count` rows from `first` writes over rows holding
// bars; true when none would be or the user agrees.
bool confirmOverwrite(const ui::Sheet& bars, int first, int count, ui::Prompter& prompter);

// Makes the row current and types the mark into it (a row holding a bar is
// emptied first). True when the grid took the mark and filled the row from
// it; false when it refused it (a message was shown, or a question answered
// No).
bool enterMark(BarEntry& entry, int row, const QString& mark);
// Types the pieces of a row. A row whose dimensions are still missing gets
// them as they are, so it stays open for the user to complete instead of
// being refused.
void enterPieces(BarEntry& entry, int row, const QString& pieces);

} // namespace editor
