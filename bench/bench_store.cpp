// Inserting 1,000 ListaD rows of all 73 columns through store::Builder in one
// transaction, against a hand-written prepared insert of the same rows.
// Reported: the ratio Builder / prepared (target: at most 1.5).
#include "store/Builder.h"
#include "store/files.h"
#include "store/schema.h"

#include "ratio.h"

#include <QTemporaryDir>
#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kRows = 1000;

const store::Table& listad() { return *store::findTable(QStringLiteral("ListaD")); }

// The first 73 columns with typical values of a bar row.
std::vector<QVariantList> makeRows() {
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
    return store::createDatabase(dir.filePath(QStringLiteral("b.mdb")), store::allTables(), store::kWorkingVersion);
}

void BM_Builder(benchmark::State& state) {
    const auto rows = makeRows();
    QTemporaryDir dir;
    auto db = freshDb(dir);
    const auto& cols = listad().columns;
    for (auto _ : state) {
        auto tx = db->transaction();
        db->execute(QStringLiteral("Delete From ListaD"));
        store::Builder b;
        for (const auto& row : rows) {
            b.reset();
            for (int c = 0; c < 73; ++c) b.add(cols[c].name, row[c], cols[c].kind, store::Builder::Insert);
            b.run(*db, QStringLiteral("ListaD"), store::Builder::Insert);
        }
        tx.commit();
    }
}

void BM_Prepared(benchmark::State& state) {
    const auto rows = makeRows();
    QTemporaryDir dir;
    auto db = freshDb(dir);
    QStringList names = listad().columnNames().mid(0, 73), marks;
    for (int c = 0; c < 73; ++c) marks << QStringLiteral("?");
    const std::string sql = QStringLiteral("Insert Into ListaD (%1) Values (%2)")
                                .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
                                .toStdString();
    SQLite::Database raw(db->path().toStdString(), SQLite::OPEN_READWRITE);
    db.reset();
    for (auto _ : state) {
        SQLite::Transaction tx(raw);
        raw.exec("Delete From ListaD");
        SQLite::Statement st(raw, sql);
        for (const auto& row : rows) {
            for (int c = 0; c < 73; ++c) {
                if (row[c].typeId() == QMetaType::QString) st.bind(c + 1, row[c].toString().toStdString());
                else st.bind(c + 1, row[c].toDouble());
            }
            st.exec();
            st.reset();
        }
        tx.commit();
    }
}

} // namespace

BENCHMARK(BM_Builder)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Prepared)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    bench::RatioReporter reporter;
    reporter.addRatio("BM_Builder", "BM_Prepared", "target <= 1.50x");
    return bench::runWithRatios(argc, argv, reporter);
}
