// The import engine against the plain copy it must stay close to (target:
// at most 2x): an explicit-column INSERT ... SELECT of the same rows, with the
// same null substitutes, over an attached database, followed by the same
// weight recomputation and summary per list, so both leave the same rows.
//   BM_ImportDatabase:  another installation's database of 500,000 rows
//   BM_ImportFile:      an exchange file of 1,000 rows
#include "editor/bars/weights.h"
#include "editor/storage/summary.h"
#include "import/Importar.h"
#include "import/copyplan.h"
#include "store/files.h"
#include "store/schema.h"

#include "ratio.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class SilentPrompter : public ui::Prompter {
public:
    ui::Answer message(const QString&, ui::Icon, ui::Buttons, const QString&) override {
        return ui::Answer::Ok;
    }
    QString input(const QString&, const QString&, const QString&) override { return {}; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    int choose(const ui::Choice&) override { return -1; }
};

// 5 clients × 2 projects × 5 lists × 10,000 rows gives 50 lists and 500,000 ListaD rows.
constexpr int kClients = 5, kProjects = 2, kLists = 5, kRowsPerList = 10000; // 500,000 rows

// All files live in one temporary directory and go with it. The only instance is built by source()
// and shared by all four benchmarks.
struct Source {
    QTemporaryDir dir;
    QString empty;    // an empty working database with the bar sizes
    QString database; // the installation of 500,000 rows
    QString file;     // the exchange file of 1,000 rows

    // The empty working database and the exchange file are built here, so they exist before any
    // benchmark runs. The installation waits for installation().
    Source() {
        empty = dir.filePath(QStringLiteral("vacia.mdb"));
        auto local = store::createDatabase(empty, store::allTables(), store::kWorkingVersion);
        // Each Diametro value that fill writes into ListaD (3 to 6) has a row here. Orden runs 10,
        // 9, 8, 7.
        const char* sizes[] = {"3", "4", "5", "6"};
        const double kg[] = {0.56, 0.994, 1.552, 2.235};
        for (int i = 0; i < 4; ++i)
            local->executeWith(
                QStringLiteral(
                    "INSERT INTO Diametro (Codigo, Nombre, Orden, PesoU) VALUES (?, ?, ?, ?)"),
                {sizes[i], sizes[i], 10 - i, kg[i]});
        // Drops the connection before freshLocal starts copying this file for each run.
        local.reset();

        file = dir.filePath(QStringLiteral("envio"));
        // One client, one project, one list and 1,000 rows: the exchange file of 1,000 rows.
        fill(file, store::exchangeTables(), store::kExchangeVersion, 1, 1, 1, 1000);
    }

    // Made on first use only: it takes a while, and a run filtered to the
    // file benchmarks does not need it.
    QString installation() {
        // An empty path means the installation is not built yet. Later calls return the stored
        // path.
        if (database.isEmpty()) {
            database = dir.filePath(QStringLiteral("otra.mdb"));
            fill(database, store::allTables(), store::kWorkingVersion, kClients, kProjects, kLists,
                 kRowsPerList);
        }
        return database;
    }

    // Creates a database with the given tables and version and writes everything under one
    // transaction. Per client it writes an Empresas row; per project an Obras row and one contact;
    // per list a Lista header and `rows` ListaD rows.
    static void fill(const QString& path, const std::vector<store::Table>& tables, int version,
                     int clients, int projects, int lists, int rows) {
        auto db = store::createDatabase(path, tables, version);
        auto tx = db->transaction();
        // Client codes are C0, C1 and so on. Project codes run from "1" up to `projects`.
        for (int c = 0; c < clients; ++c) {
            const QString client = QStringLiteral("C%1").arg(c);
            db->execute(QStringLiteral(
                            "INSERT INTO Empresas (Codigo, Nombre, Consecutivo) VALUES (?, ?, 10)"),
                        client, QStringLiteral("Cliente %1").arg(c));
            for (int p = 1; p <= projects; ++p) {
                db->execute(
                    QStringLiteral("INSERT INTO Obras (Empresa, Codigo, Nombre) VALUES (?, ?, ?)"),
                    client, QString::number(p), QStringLiteral("Obra %1").arg(p));
                db->execute(
                    QStringLiteral(
                        "INSERT INTO ContactosObras (Empresa, Obra, Codigo, Tipo, Nombre) VALUES "
                        "(?, ?, '1', '2', 'Residente')"),
                    client, QString::number(p));
                // The recursive CTE counts i from 1 to `rows`, and each i is one bar. Its element
                // is 'Viga ' || (i / 40), its Fila is i % 40, its size is 3 + i % 4, its Figura is
                // '100' when i % 3 is 0, and its length is 100 + i % 1100. For example, i = 41
                // gives Viga 1, Fila 1, size 4, MarcaL '4600R', Figura '000' and length 141.
                for (int l = 0; l < lists; ++l) {
                    const QString list = QStringLiteral("Lista %1").arg(l);
                    db->execute(QStringLiteral("INSERT INTO Lista (Cliente, Obra, Frente, Lista) "
                                               "VALUES (?, ?, 'Unico', ?)"),
                                client, QString::number(p), list);
                    // Straight and bent bars of four sizes; the third dimension slot empty.
                    db->execute(
                        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                       "FROM n WHERE i < ?) "
                                       "INSERT INTO ListaD (Tipo, Cliente, Obra, Frente, Lista, "
                                       "Elemento, Numero, Plano, "
                                       "Marca, Fila, MarcaL, CantidadE, PesoE, Cantidad, Total, "
                                       "Calidad, Diametro, Figura, "
                                       "NFigura, Longitud, PesoU, PesoT, M1, L1, T1) "
                                       "SELECT 'FI', ?, ?, 'Unico', ?, 'Viga ' || (i / 40), '1', "
                                       "'1', i, i % 40, "
                                       "(3 + i % 4) || '600R', 2, 0, 4, 8, 'W60', 3 + i % 4, "
                                       "CASE WHEN i % 3 = 0 THEN '100' ELSE '000' END, 'Recta', "
                                       "100 + i % 1100, 0, 0, 'A', 100 + i % 1100, 'L' FROM n"),
                        rows, client, QString::number(p), list);
                }
            }
        }
        // The whole fill, every list of every client, is committed at once.
        tx.commit();
    }

    // A fresh local database for one run.
    std::unique_ptr<store::Database> freshLocal() {
        // The previous run's file is removed first, because QFile::copy does not overwrite an
        // existing file. Each run therefore starts from the untouched empty database.
        const QString path = dir.filePath(QStringLiteral("Zafro.mdb"));
        QFile::remove(path);
        QFile::copy(empty, path);
        return store::Database::open(path);
    }
};

// A function-local static, built on first call, so its temporary directory lives until the program
// exits.
Source& source() {
    static Source s;
    return s;
}

// Builds the SELECT expression for one copied column. Without a null substitute it is the bare
// name. A string substitute is quoted, and any other substitute is written as its text. For
// example, a substitute of "" gives coalesce(X, ''), and 0 gives coalesce(X, 0).
QString coalesced(const import::CopyColumn& c) {
    if (!c.ifNull.isValid()) return c.name;
    if (c.ifNull.typeId() == QMetaType::QString)
        return QStringLiteral("coalesce(%1, '%2')").arg(c.name, c.ifNull.toString());
    return QStringLiteral("coalesce(%1, %2)").arg(c.name, c.ifNull.toString());
}

// The plain copy: every table in one statement, then what the engine does
// after copying each list.
void plainCopy(store::Database& local, const QString& from, bool singleFile) {
    // Attaching the source as src lets one statement read src.T and write main.T.
    local.execute(QStringLiteral("ATTACH DATABASE ? AS src"), from);
    {
        auto tx = local.transaction();
        // One INSERT ... SELECT per copy plan, with the column list taken from the plan. The same
        // table name is used on both sides.
        for (const import::TableCopy& plan : import::copyPlans()) {
            QStringList names, values;
            for (const auto& c : plan.columns) {
                names << c.name;
                values << coalesced(c);
            }
            local.executeScript(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM src.%1")
                                    .arg(plan.table, names.join(','), values.join(',')));
        }
        // singleFile is true only for the exchange file, so stock codes are migrated only there.
        if (singleFile) import::migrateStockCodes(local);
        // The lists are read from the source, so each copied list gets its weights recomputed and
        // its summary rebuilt. That is 50 lists for the installation and one for the file, all
        // inside the copy's transaction.
        store::Cursor lists =
            local.query(QStringLiteral("SELECT Cliente, Obra, Lista FROM src.Lista"));
        while (lists.next()) {
            editor::recalculaFactores(local, lists.text(u"Cliente"), lists.text(u"Obra"),
                                      lists.text(u"Lista"));
            editor::rebuildSummary(local, lists.text(u"Cliente"), lists.text(u"Obra"),
                                   lists.text(u"Lista"));
        }
        // The block closes the transaction and the cursor before DETACH, which SQLite refuses
        // while the attached database is still in use.
        tx.commit();
    }
    local.execute(QStringLiteral("DETACH DATABASE src"));
}

// What both leave behind, to check they did the same work.
QString outcome(store::Database& db) {
    // Counts and sums rounded to three places, so floating totals print alike. The last subquery
    // counts the rows whose third dimension slot holds the null substitutes.
    store::Cursor c = db.query(QStringLiteral(
        "SELECT (SELECT count(*) FROM ListaD), (SELECT round(sum(PesoT), 3) FROM ListaD), "
        "(SELECT round(sum(PesoE), 3) FROM ListaD), (SELECT count(*) FROM Lista), (SELECT count(*) "
        "FROM Obras), "
        "(SELECT count(*) FROM ContactosObras), (SELECT count(*) FROM ResumenListaD), "
        "(SELECT count(*) FROM ListaD WHERE T3 = ' ' AND M3 = '' AND L3 = 0)"));
    // Every column is a scalar subquery, so there is always exactly one row.
    c.next();
    QStringList parts;
    for (int i = 0; i < c.columnCount(); ++i) parts << c.value(i).toString();
    return parts.join('/');
}

// `engine` picks the import engine or the plain copy. `database` picks the installation or the
// exchange file. The fresh copy and the outcome query are kept out of the timed part.
void run(benchmark::State& state, bool engine, bool database) {
    Source& s = source();
    SilentPrompter prompter;
    import::NoProgress progress;
    QString result;
    // On the first database benchmark this builds the 500,000-row installation, before the timed
    // loop starts.
    const QString from = database ? s.installation() : s.file;
    for (auto _ : state) {
        state.PauseTiming();
        auto local = s.freshLocal();
        state.ResumeTiming();
        // singleFile is the opposite of `database`.
        if (!engine) plainCopy(*local, from, !database);
        else {
            import::Importar importar(*local, store::ProgramFolder(s.dir.path()), prompter,
                                      progress);
            const auto report =
                database ? importar.importDatabase(from) : importar.importFile(from);
            // A refused list marks the benchmark as failed, because its time would then cover less
            // work.
            if (report.anythingRefused()) state.SkipWithError("a list was refused");
        }
        state.PauseTiming();
        result = outcome(*local);
        state.ResumeTiming();
    }
    // The label is the outcome of the last iteration. Read next to its pair's label, it shows
    // whether both paths left the same rows.
    state.SetLabel(result.toStdString());
}

void BM_ImportDatabase(benchmark::State& state) { run(state, true, true); }
void BM_PlainCopyDatabase(benchmark::State& state) { run(state, false, true); }
void BM_ImportFile(benchmark::State& state) { run(state, true, false); }
void BM_PlainCopyFile(benchmark::State& state) { run(state, false, false); }

} // namespace

// The database benchmarks run once each. The file benchmarks repeat for at least two seconds.
BENCHMARK(BM_ImportDatabase)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlainCopyDatabase)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainCopyFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One ratio per pair, engine time over plain-copy time, each shown with its target text.
int main(int argc, char** argv) {
    bench::RatioReporter reporter;
    reporter.addRatio("BM_ImportDatabase", "BM_PlainCopyDatabase", "target <= 2.00x");
    reporter.addRatio("BM_ImportFile", "BM_PlainCopyFile", "target <= 2.00x");
    return bench::runWithRatios(argc, argv, reporter);
}
