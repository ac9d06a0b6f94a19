/*
 * Writes the list as an xlsx workbook with libxlsxwriter inside a scratch folder, then copies the
 * finished file to the destination. Book owns the workbook, its bold heading format and four
 * fixed-decimal formats, and turns Cell values into library calls. write() fills "Lista" while the
 * rows stream past and tallies the summary in the same pass. It then writes "Resumen" from that
 * tally and, when there are special meshes, "Mallas especiales". A failed open, a cancel or a
 * failed close returns before the copy, so nothing reaches the destination. In constant-memory
 * mode each sheet is written row by row in increasing order, which is the order used here.
 */
#include "exchange/listexport/xlsxexport.h"

#include "exchange/listexport/sheettable.h"
#include "store/OutputFile.h"
#include "store/ScratchFolder.h"

#include <QFile>

#include <xlsxwriter.h>

#include <utility>

namespace exchange::xlsx {

namespace {

// Formats are created by the workbook and released with it, so Book never frees them itself.
class Book {
public:
    // scratch_ is a member because options.tmpdir points into its bytes; it is declared before
    // book_, so it is built first and outlives the workbook.
    Book(const QByteArray& path, QByteArray scratch) : scratch_(std::move(scratch)) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE; // rows go to disk as written
        // Its row files too stay in our private folder, not the system's.
        options.tmpdir = scratch_.data();
        book_ = workbook_new_opt(path.constData(), &options);
        // If the workbook could not be made, no formats are created and ok() reports false.
        if (!book_) return;
        bold_ = workbook_add_format(book_);
        format_set_bold(bold_);
        // decimals_[i] shows exactly i decimals. cell() uses it for decimals 0 to 3; -1 or 4 and
        // above fall back to the general format.
        const char* patterns[] = {"0", "0.0", "0.00", "0.000"};
        for (int i = 0; i < 4; ++i) {
            decimals_[i] = workbook_add_format(book_);
            format_set_num_format(decimals_[i], patterns[i]);
        }
    }
    // On write()'s early returns the workbook is still closed here, which releases it; the file it
    // wrote stays in the scratch folder.
    ~Book() {
        if (book_) workbook_close(book_);
    }
    bool ok() const { return book_ != nullptr; }
    lxw_worksheet* sheet(const char* name) { return workbook_add_worksheet(book_, name); }
    // Empty when the file was written.
    QString close() {
        const lxw_error e = workbook_close(book_);
        book_ = nullptr;
        return e == LXW_NO_ERROR ? QString()
                                 : QStringLiteral("No se pudo escribir el libro de Excel: %1")
                                       .arg(QString::fromUtf8(lxw_strerror(e)));
    }

    void text(lxw_worksheet* s, int row, int col, const QString& t, bool heading = false) {
        worksheet_write_string(s, lxw_row_t(row), lxw_col_t(col), t.toUtf8().constData(),
                               heading ? bold_ : nullptr);
    }
    // Empty cells write nothing, which leaves the spreadsheet cell blank.
    void cell(lxw_worksheet* s, int row, int col, const Cell& c) {
        if (c.kind == Cell::Kind::Text) text(s, row, col, c.text);
        else if (c.kind == Cell::Kind::Number)
            worksheet_write_number(s, lxw_row_t(row), lxw_col_t(col), c.number,
                                   c.decimals >= 0 && c.decimals < 4 ? decimals_[c.decimals]
                                                                     : nullptr);
    }
    void headings(lxw_worksheet* s, int row, const QStringList& h) {
        for (int c = 0; c < h.size(); ++c) text(s, row, c, h[c], true);
    }

private:
    QByteArray scratch_;
    lxw_workbook* book_ = nullptr;
    lxw_format* bold_ = nullptr;
    lxw_format* decimals_[4] = {};
};

} // namespace

Outcome write(const QString& path, const ListKey& key, const ListNames& names, int dimensionColumns,
              const RowSource& rows, const MeshTable& meshes) {
    Outcome outcome;
    // The library writes by path: the book is made in a private folder and
    // reaches `path` through the program's file writer.
    const store::ScratchFolder scratch;
    if (!scratch.ok()) {
        outcome.error = scratch.problem();
        return outcome;
    }
    const QString made = scratch.file(QStringLiteral("libro.xlsx"));
    {
        Book book(QFile::encodeName(made), QFile::encodeName(scratch.path()));
        if (!book.ok()) {
            outcome.error = QStringLiteral("No se pudo crear el libro");
            return outcome;
        }
        lxw_worksheet* list = book.sheet("Lista");
        const QStringList headings = listHeadings(dimensionColumns);
        // Every list column is set to width 12 first, then column 11 is widened. That index must
        // follow the "Figura" heading if listHeadings() changes.
        worksheet_set_column(list, 0, lxw_col_t(headings.size() - 1), 12, nullptr);
        worksheet_set_column(list, 11, 11, 30, nullptr); // the shape's name
        book.headings(list, 0, headings);
        worksheet_freeze_panes(list, 1, 0);
        std::vector<Cell> cells;
        SummaryTally tally;
        // row counts data rows: the headings sit on row 0 and the first line on row 1.
        int row = 0;
        const bool whole = rows([&](const ListRow& line) {
            listCells(line, dimensionColumns, cells);
            ++row;
            for (int c = 0; c < int(cells.size()); ++c) book.cell(list, row, c, cells[size_t(c)]);
            // The summary is tallied in the same pass, so the rows are read only once.
            tally.add(line);
        });
        // A stopped row source returns with cancelled set and nothing copied to `path`.
        if (!whole) {
            outcome.cancelled = true;
            return outcome;
        }
        // The filter runs from the heading row to the last data row; with no lines it covers the
        // headings alone.
        worksheet_autofilter(list, 0, 0, lxw_row_t(row), lxw_col_t(headings.size() - 1));

        lxw_worksheet* summary = book.sheet("Resumen");
        worksheet_set_column(summary, 0, 1, 20, nullptr);
        worksheet_set_column(summary, 2, 6, 14, nullptr);
        const SummaryTable table = summaryTable(key, names, tally.lines());
        row = 0;
        // The four identification pairs take rows 0 to 3. The pre-increments then leave row 4
        // blank and put the title on row 5, the headings on row 6 and the lines from row 7.
        for (const auto& [name, value] : table.identification) {
            book.text(summary, row, 0, name, true);
            book.text(summary, row++, 1, value);
        }
        book.text(summary, ++row, 0, table.title, true);
        book.headings(summary, ++row, table.headings);
        for (const auto& line : table.lines) {
            ++row;
            for (int c = 0; c < int(line.size()); ++c) book.cell(summary, row, c, line[size_t(c)]);
        }
        if (!meshes.empty()) {
            lxw_worksheet* mallas = book.sheet("Mallas especiales");
            worksheet_set_column(mallas, 0, 0, 20, nullptr);
            worksheet_set_column(mallas, 1, lxw_col_t(meshes.headings.size() - 1), 12, nullptr);
            book.headings(mallas, 0, meshes.headings);
            worksheet_freeze_panes(mallas, 1, 0);
            int at = 0;
            for (const auto& line : meshes.lines) {
                ++at;
                for (int c = 0; c < int(line.size()); ++c)
                    book.cell(mallas, at, c, line[size_t(c)]);
            }
        }
        // A close error is returned before the copy, so a partly written book never reaches
        // `path`.
        outcome.error = book.close();
        if (!outcome.error.isEmpty()) return outcome;
    }
    // Only a finished book is copied; a failed copy reports the writer's own error.
    const store::WriteOutcome delivered = store::copyFile(made, path);
    if (!delivered.written) outcome.error = delivered.error;
    return outcome;
}

// Works out the dimension columns from the whole vector and streams it through rowsOf() with the
// progress callback. No mesh sheet is written.
Outcome write(const QString& path, const ListKey& key, const ListNames& names,
              const std::vector<ListRow>& rows, const std::function<bool(int, int)>& progress) {
    return write(path, key, names, dimensionColumns(rows), rowsOf(rows, progress));
}

} // namespace exchange::xlsx
