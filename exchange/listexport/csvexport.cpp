/*
 * Writes a list as semicolon-separated UTF-8 lines. write() streams the rows through listCells()
 * and adds each one to a SummaryTally as it goes. Only after the source finishes does it write the
 * identification, summary and special-mesh tables, so a stopped export ends after the rows and
 * returns false. Every text field goes through field(); numbers are rounded and formatted without
 * quoting.
 */
#include "exchange/listexport/csvexport.h"

#include "exchange/listexport/sheettable.h"
#include "store/numbers.h"

namespace exchange::csv {

namespace {

QString cellText(const Cell& c) {
    switch (c.kind) {
    case Cell::Kind::Text: return field(c.text);
    case Cell::Kind::Number:
        // Numbers bypass field(), so a negative number does not get the formula-guarding
        // apostrophe. A negative `decimals` means the value is written unrounded.
        return store::formatNumber(c.decimals >= 0 ? store::roundHalfEven(c.number, c.decimals)
                                                   : c.number);
    case Cell::Kind::Empty: break;
    }
    return {};
}

void line(QIODevice& out, const QStringList& fields) {
    out.write(fields.join(QLatin1Char(';')).toUtf8());
    out.write("\r\n", 2);
}

void line(QIODevice& out, const std::vector<Cell>& cells) {
    QStringList fields;
    fields.reserve(qsizetype(cells.size()));
    for (const Cell& c : cells) fields << cellText(c);
    line(out, fields);
}

QStringList quoted(const QStringList& texts) {
    QStringList out;
    for (const QString& t : texts) out << field(t);
    return out;
}

} // namespace

QString field(const QString& text) {
    QString t = text;
    // The apostrophe is added before the quoting test, so "-5 cm" becomes "'-5 cm". Quoting then
    // doubles any quote: a;b"c is written as "a;b""c".
    if (!t.isEmpty() && QStringLiteral("=+-@").contains(t.front())) t.prepend(QLatin1Char('\''));
    if (!t.contains(QLatin1Char(';')) && !t.contains(QLatin1Char('"')) &&
        !t.contains(QLatin1Char('\n')) && !t.contains(QLatin1Char('\r')))
        return t;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

bool write(QIODevice& out, const ListKey& key, const ListNames& names, int dimensionColumns,
           const RowSource& rows, const MeshTable& meshes) {
    // The UTF-8 byte-order mark lets spreadsheets read the accents as UTF-8.
    out.write("\xEF\xBB\xBF");
    line(out, quoted(listHeadings(dimensionColumns)));
    std::vector<Cell> cells;
    SummaryTally tally;
    const bool whole = rows([&](const ListRow& row) {
        listCells(row, dimensionColumns, cells);
        line(out, cells);
        tally.add(row);
    });
    if (!whole) return false;
    const SummaryTable summary = summaryTable(key, names, tally.lines());
    // An empty list writes only CR LF, which is the blank separating line.
    line(out, QStringList());
    for (const auto& [name, value] : summary.identification)
        line(out, QStringList{field(name), field(value)});
    line(out, QStringList{field(summary.title)});
    line(out, quoted(summary.headings));
    for (const auto& l : summary.lines) line(out, l);
    if (!meshes.empty()) {
        line(out, QStringList());
        line(out, QStringList{field(meshes.title)});
        line(out, quoted(meshes.headings));
        for (const auto& l : meshes.lines) line(out, l);
    }
    return true;
}

bool write(QIODevice& out, const ListKey& key, const ListNames& names,
           const std::vector<ListRow>& rows, const std::function<bool(int, int)>& progress) {
    return write(out, key, names, dimensionColumns(rows), rowsOf(rows, progress));
}

} // namespace exchange::csv
