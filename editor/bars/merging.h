#pragma once
// Rows of an element that are the same bar: a completed row whose mark,
// size and dimensions repeat another row can be added to it.

#include "editor/model/lines.h"
#include "editor/model/notice.h"

#include <optional>
#include <vector>

namespace editor {

// rows[0] is grid row 1. For the grid row r (with its columns 1 and 3
// filled), the first other row with the same bar mark and size whose
// dimension cells (columns 14 to 58) equal r's wherever r's are filled;
// unset when none, or when r's quantity is not above 0.
std::optional<int> identicalRow(const std::vector<BarLine>& rows, int r);

// "Esta Marca ya existe en la fila numero <i> ..." (Ask::AddQuantity).
Notice addQuantityQuestion(int row);

} // namespace editor
