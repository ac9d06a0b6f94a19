#pragma once
// The list and its summary as an Excel workbook: sheet "Lista" with one row
// per line (numbers as numbers, units in the headings) and sheet "Resumen"
// with the list's identification and its summary by size and grade.

#include "exchange/listexport/listrows.h"
#include "exchange/listexport/specialmeshes.h"

#include <QString>

#include <functional>
#include <vector>

namespace exchange::xlsx {

struct Outcome {
    QString error; // empty when the file was written
    bool cancelled = false;
};

// Makes the book in a private folder and puts it at `path` through the
// program's file writer, so a failed or stopped export leaves what was
// there before.
// The list's lines as `rows` hands them over, a letter and a value column
// for each of `dimensionColumns` slots; rows go to disk as they come. The
// special meshes, when there are any, get a sheet "Mallas especiales".
Outcome write(const QString& path, const ListKey& key, const ListNames& names, int dimensionColumns,
              const RowSource& rows, const MeshTable& meshes = {});
Outcome write(const QString& path, const ListKey& key, const ListNames& names,
              const std::vector<ListRow>& rows, const std::function<bool(int, int)>& progress = {});

} // namespace exchange::xlsx
