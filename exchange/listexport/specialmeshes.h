#pragma once
// The special meshes of a list in the exports: a table of their lines for
// the spreadsheets, and a machine order (BFMA) for each line.

#include "exchange/listexport/bvbs.h"
#include "exchange/listexport/sheettable.h"
#include "meshes/meshstore.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace exchange {

// The sheet of a mesh line, in millimetres.
MeshSheet sheetOf(const meshes::SpecialMeshLine& line);

// One order per line: drawing the element's name, position "M" and the
// line's number (no bar position is a letter first), pieces the meshes of
// the line.
std::vector<bvbs::MeshOrder> machineOrders(const std::vector<meshes::MeshElement>& elements);
// The mesh code the machine file gives a mesh made to measure.
inline const QString kSpecialMeshType = QStringLiteral("ESPECIAL");

// "Mallas especiales": one line per mesh line, then the total; no lines
// when the list has no special meshes.
struct MeshTable {
    QString title;
    QStringList headings;
    std::vector<std::vector<Cell>> lines;
    bool empty() const { return lines.empty(); }
};
MeshTable meshTable(const std::vector<meshes::MeshElement>& elements);

} // namespace exchange
