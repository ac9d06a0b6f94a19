#pragma once
// The list and its summary as a CSV file for Spanish-locale spreadsheets:
// UTF-8 with a byte-order mark, ";" between fields, quoted by RFC 4180,
// CR LF after each line, numbers with the program's decimal point.

#include "exchange/listexport/listrows.h"
#include "exchange/listexport/specialmeshes.h"

#include <QIODevice>
#include <QString>

#include <functional>
#include <vector>

namespace exchange::csv {

// One field: quoted when it holds ";", a quote or a line break, quotes
// doubled. A text that a spreadsheet would take for a formula ("=", "+",
// "-", "@" first) gets a leading "'".
QString field(const QString& text);

// The list's lines as `rows` hands them over, a letter and a value column
// for each of `dimensionColumns` slots, a blank line, then the
// identification and the summary, and the special meshes after another
// blank line when there are any. False when the source was stopped.
bool write(QIODevice& out, const ListKey& key, const ListNames& names, int dimensionColumns,
           const RowSource& rows, const MeshTable& meshes = {});
bool write(QIODevice& out, const ListKey& key, const ListNames& names,
           const std::vector<ListRow>& rows, const std::function<bool(int, int)>& progress = {});

} // namespace exchange::csv
