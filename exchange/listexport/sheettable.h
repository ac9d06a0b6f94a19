#pragma once
// The tables a spreadsheet export writes, shared by the xlsx and CSV
// writers: the list's lines with units in the headings, and the summary by
// size and grade with the list's identification.

#include "exchange/listexport/listrows.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace exchange {

struct Cell {
    enum class Kind { Empty, Text, Number };
    Kind kind = Kind::Empty;
    QString text;
    double number = 0;
    int decimals = -1; // shown decimals of a number; -1 as it comes

    static Cell of(const QString& t) { return t.isEmpty() ? Cell{} : Cell{Kind::Text, t, 0, -1}; }
    static Cell of(double n, int decimals = -1) { return {Kind::Number, {}, n, decimals}; }
};

// The most dimension slots any line uses: the list table gets a letter and
// a value column for each.
int dimensionColumns(const std::vector<ListRow>& rows);
QStringList listHeadings(int dimensionColumns);
// The cells of one line under listHeadings(dimensionColumns).
void listCells(const ListRow& row, int dimensionColumns, std::vector<Cell>& out);

struct SummaryTable {
    std::vector<std::pair<QString, QString>> identification; // "Cliente", name; ...
    QString title;
    QStringList headings;
    std::vector<std::vector<Cell>> lines; // the last one is the total
};
SummaryTable summaryTable(const ListKey& key, const ListNames& names,
                          const std::vector<SummaryLine>& lines);

} // namespace exchange
