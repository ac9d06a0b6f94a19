#pragma once
// The spiral calculator's "&Enviar": its rows typed into the editor's bar
// grid.

#include "aids/spiral.h"
#include "editor/bars/BarEntry.h"

namespace editor {

// Each row of the order goes into the next row that holds no bar (the grid
// grows when needed), so nothing typed is written over: its mark typed as
// the user would (the hook choice is asked for a plain circle), dimension 1
// the piece's length, dimension 2 the spiral's diameter, the cut length and
// the pieces; the bar mark is composed and registered as for a typed row.
// A row the grid refuses (a missing header value, a mark refused) ends the
// sending with the grid's own message. The marks registered are written in
// one transaction. Returns the rows written.
int enviarEspirales(store::Database& db, BarEntry& entry, const aids::SpiralOrder& order);

} // namespace editor
