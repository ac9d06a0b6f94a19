// Inserting 1,000 ListaD rows of all 73 columns through store::Builder in one
// transaction, against a hand-written prepared insert of the same rows whose
// values were converted beforehand (the rows both write are compared first).
// Reported: the ratio Builder / prepared (target: at most 1.5).
#include "store/Builder.h"
#include "store/files.h"
#include "store/schema.h"

#include "ratio.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 1000;

// The ListaD schema entry, whose column names and kinds both the Builder path and the prepared
// path use.
const store::Table& listad() { return *store::findTable(QStringLiteral("ListaD")); }

// The first 73 columns with typical values of a bar row.
std::vector<QVariantList> makeRows() {
    // Each of the kRows rows fills only the first 73 columns; for example, row 3, column 2 holds
    // "T3-2" if that column is text and 3.5 otherwise.
    std::vector<QVariantList> rows;
    const auto& cols = listad().columns;
    for (int r = 0; r < kRows; ++r) {
        QVariantList v;
        for (int c = 0; c < 73; ++c) {
            if (cols[c].kind == store::Kind::Text) v << QStringLiteral("T%1-%2").arg(r).arg(c);
            else v << QVariant(r * 0.5 + c);
        }
        rows.push_back(v);
    }
    return rows;
}

std::unique_ptr<store::Database> freshDb(QTemporaryDir& dir) {
    return store::createDatabase(dir.filePath(QStringLiteral("b.mdb")), store::allTables(),
                                 store::kWorkingVersion);
}

// The rows as the Builder binds them, converted before timing: texts as
// UTF-8, whole numbers as integers, others as reals.
struct Bound {
    bool isText = false, whole = false;
    std::string text;
    long long integer = 0;
    double real = 0;
};
std::vector<std::vector<Bound>> boundRows(const std::vector<QVariantList>& rows) {
    std::vector<std::vector<Bound>> out;
    for (const auto& row : rows) {
        std::vector<Bound> b(73);
        for (int c = 0; c < 73; ++c) {
            // Texts pass unchanged, and every other value goes through store::numberValue; its
            // result type then decides which single Bound field carries the value.
            const QVariant v =
                row[c].typeId() == QMetaType::QString ? row[c] : store::numberValue(row[c]);
            b[c].isText = v.typeId() == QMetaType::QString;
            b[c].whole = v.typeId() == QMetaType::LongLong;
            if (b[c].isText) b[c].text = v.toString().toStdString();
            else if (b[c].whole) b[c].integer = v.toLongLong();
            else b[c].real = v.toDouble();
        }
        out.push_back(std::move(b));
    }
    return out;
}

void insertPrepared(sqlite3* h, sqlite3_stmt* st, const std::vector<std::vector<Bound>>& rows) {
    // Each call empties ListaD inside its own transaction, so every timed run inserts the same
    // 1,000 rows into an empty table and commits once.
    sqlite3_exec(h, "BEGIN; Delete From ListaD", nullptr, nullptr, nullptr);
    for (const auto& row : rows) {
        for (int c = 0; c < 73; ++c) {
            const Bound& b = row[size_t(c)];
            // SQLITE_STATIC makes SQLite read the caller's bytes without copying them, so the
            // Bound strings must stay alive until the step below.
            if (b.isText)
                sqlite3_bind_text(st, c + 1, b.text.data(), int(b.text.size()), SQLITE_STATIC);
            else if (b.whole) sqlite3_bind_int64(st, c + 1, b.integer);
            else sqlite3_bind_double(st, c + 1, b.real);
        }
        sqlite3_step(st);
        // Reset lets the same statement take the next row; all 73 parameters are bound again, so
        // no value carries over from the row before.
        sqlite3_reset(st);
    }
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
}

void insertWithBuilder(store::Database& db, const std::vector<QVariantList>& rows) {
    const auto& cols = listad().columns;
    // The transaction keeps the 1,000 inserts in one commit, matching the BEGIN and COMMIT of the
    // prepared path.
    auto tx = db.transaction();
    db.execute(QStringLiteral("Delete From ListaD"));
    store::Builder b;
    for (const auto& row : rows) {
        // Clears the previous row's columns before this row's 73 are added.
        b.reset();
        for (int c = 0; c < 73; ++c)
            b.add(cols[c].name, row[c], cols[c].kind, store::Builder::Insert);
        b.run(db, QStringLiteral("ListaD"), store::Builder::Insert);
    }
    tx.commit();
}

// Every stored row with its types, to compare what both ways wrote.
std::string stored(store::Database& db) {
    QStringList cols;
    // quote() writes each value with its storage type, so the integer 2, the real 2.0 and the text
    // '2' compare as different.
    for (const QString& c : listad().columnNames()) cols << QStringLiteral("quote(%1)").arg(c);
    std::string out;
    store::Cursor c = db.query(QStringLiteral("SELECT %1 FROM ListaD ORDER BY rowid")
                                   .arg(cols.join(QStringLiteral("||'|'||"))));
    while (c.next()) out += c.value(0).toString().toStdString() + "\n";
    return out;
}

void BM_Builder(benchmark::State& state) {
    const auto rows = makeRows();
    QTemporaryDir dir;
    auto db = freshDb(dir);
    for (auto _ : state) insertWithBuilder(*db, rows);
}

void BM_Prepared(benchmark::State& state) {
    const auto rows = makeRows();
    const auto bound = boundRows(rows);
    QTemporaryDir dir;
    auto db = freshDb(dir);
    // The same first 73 columns, in the same order, that insertWithBuilder adds, so the ? markers
    // line up with the Bound values.
    QStringList names = listad().columnNames().mid(0, 73), marks;
    for (int c = 0; c < 73; ++c) marks << QStringLiteral("?");
    const std::string sql = QStringLiteral("Insert Into ListaD (%1) Values (%2)")
                                .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
                                .toStdString();
    sqlite3* h = db->handle();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr);
    // The Builder writes first and its result is kept; the prepared insert then replaces those
    // rows, and the two dumps must match before anything is timed.
    insertWithBuilder(*db, rows);
    const std::string product = stored(*db);
    insertPrepared(h, st, bound);
    if (product != stored(*db))
        state.SkipWithError("the prepared insert writes other rows than the Builder");
    // The statement prepared once is reused by every timed run, which is the cost the Builder is
    // held against.
    for (auto _ : state) insertPrepared(h, st, bound);
    sqlite3_finalize(st);
}

} // namespace

// Both benchmarks use wall time and three repetitions, so the ratio compares whole-insert elapsed
// times on equal terms.
BENCHMARK(BM_Builder)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(BM_Prepared)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

int main(int argc, char** argv) {
    bench::RatioReporter reporter;
    // Builder time divided by prepared time, with the target ratio given in the note.
    reporter.addRatio("BM_Builder", "BM_Prepared", "wall; target <= 1.50x");
    return bench::runWithRatios(argc, argv, reporter);
}
