// editor::recalculaFactores on a list of 20,000 rows, against the same
// recomputation written by hand as UPDATE ... FROM statements on the raw
// connection (target: at most 2x).
#include "editor/bars/weights.h"
#include "store/files.h"
#include "store/schema.h"

#include "ratio.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Twenty elements of 1,000 rows each make up the 20,000-row list.
constexpr int kElements = 20;
constexpr int kRows = 1000;

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<store::Database> db;

    // Builds the project in a temporary directory that is removed with the fixture. All inserts go
    // into one transaction, so they commit once.
    Fixture() {
        db = store::createDatabase(dir.filePath(QStringLiteral("Zafro.mdb")), store::allTables(),
                                   store::kWorkingVersion);
        auto tx = db->transaction();
        const double kg[] = {0.25, 0.56, 0.994, 1.552, 2.235, 3.042, 3.973, 6.404};
        const char* sizes[] = {"2", "3", "4", "5", "6", "7", "8", "10"};
        // Eight catalogue sizes, with Orden counting down from 10 to 3.
        for (int i = 0; i < 8; ++i)
            db->executeWith(
                QStringLiteral(
                    "INSERT INTO Diametro (Codigo, Nombre, Orden, PesoU) VALUES (?, ?, ?, ?)"),
                {sizes[i], sizes[i], 10 - i, kg[i]});
        // The one stock item. Its code is among those the second hand-written statement accepts,
        // so stock rows take their weight from it.
        db->executeWith(
            QStringLiteral("INSERT INTO Items (Tipo, Codigo, Nombre, PesoUnitario) VALUES "
                           "('PS', '6010032', 'Varilla', 0.56)"));
        const QString insert =
            QStringLiteral("INSERT INTO ListaD (Tipo, Cliente, Obra, Frente, Lista, Elemento, "
                           "Numero, Plano, Marca, Fila, "
                           "Diametro, Longitud, Total, PesoU, PesoT) VALUES (?, 'C01', 'O1', ?, "
                           "'Torre A', ?, '1', '1', ?, ?, ?, ?, ?, 0, 0)");
        for (int e = 0; e < kElements; ++e)
            for (int r = 1; r <= kRows; ++r) {
                // Every fiftieth row is stock, with Tipo PS and Marca set to the item's code: 20
                // per element and 400 in all. For example, r = 50 gets size sizes[2] = "4",
                // Longitud "150" and Total 1 + 50 % 9 = 6.
                const bool stock = r % 50 == 0;
                // One row in a hundred has a size missing from the catalogue.
                const QString size =
                    r % 100 == 1 ? QStringLiteral("12") : QString::fromLatin1(sizes[r % 8]);
                // Odd elements go to front Norte and even ones to Unico. Longitud runs from 101 to
                // 1100 and Total from 1 to 9. The size-12 rows (r = 1, 101, ...) are never stock,
                // so both weight updates pass them by and their PesoU and PesoT stay 0.
                db->executeWith(insert, {stock ? "PS" : "FI", e % 2 ? "Norte" : "Unico",
                                         QStringLiteral("E%1").arg(e),
                                         stock ? QStringLiteral("6010032") : QString::number(r), r,
                                         size, QString::number(100 + r % 1100), 1 + r % 9});
            }
        tx.commit();
    }
};

const char* const kHandWritten[] = {
    "UPDATE ListaD SET PesoU=ListaD.Longitud/100.0*d.PesoU, "
    "PesoT=ListaD.Longitud/100.0*d.PesoU*ListaD.Total "
    "FROM Diametro d WHERE ListaD.Cliente='C01' AND ListaD.Obra='O1' AND ListaD.Lista='Torre A' "
    "AND ListaD.Tipo='FI' AND ListaD.Diametro=d.Codigo",
    "UPDATE ListaD SET PesoU=ListaD.Longitud/100.0*i.PesoUnitario, "
    "PesoT=ListaD.Longitud/100.0*i.PesoUnitario*ListaD.Total FROM Items i WHERE "
    "ListaD.Cliente='C01' "
    "AND ListaD.Obra='O1' AND ListaD.Lista='Torre A' AND ListaD.Tipo='PS' AND "
    "ListaD.Marca=i.Codigo "
    "AND i.Codigo IN ('6010032','6010042','6010052','6010062','6010072','6010082')",
    "UPDATE ListaD SET PesoE=g.Total FROM (SELECT "
    "Cliente,Obra,Frente,Lista,Elemento,Numero,Plano,Tipo,"
    "Sum(PesoT) AS Total FROM ListaD WHERE Cliente='C01' AND Obra='O1' AND Lista='Torre A' "
    "GROUP BY Cliente,Obra,Frente,Lista,Elemento,Numero,Plano,Tipo) g WHERE "
    "ListaD.Cliente=g.Cliente "
    "AND ListaD.Obra=g.Obra AND ListaD.Frente=g.Frente AND ListaD.Lista=g.Lista AND "
    "ListaD.Elemento=g.Elemento "
    "AND ListaD.Numero=g.Numero AND ListaD.Plano=g.Plano AND ListaD.Tipo=g.Tipo",
};

// The fixture is built before timing. Each iteration recomputes the same rows from unchanged
// inputs, so every iteration does equal work.
void BM_RecalculaFactores(benchmark::State& state) {
    Fixture f;
    for (auto _ : state)
        editor::recalculaFactores(*f.db, QStringLiteral("C01"), QStringLiteral("O1"),
                                  QStringLiteral("Torre A"));
}

void BM_HandWrittenUpdate(benchmark::State& state) {
    Fixture f;
    sqlite3* h = f.db->handle();
    for (auto _ : state) {
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        // The three updates run inside one BEGIN/COMMIT, so they commit once per iteration on the
        // raw handle of the same file.
        for (const char* sql : kHandWritten) sqlite3_exec(h, sql, nullptr, nullptr, nullptr);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
}

} // namespace

BENCHMARK(BM_RecalculaFactores)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_HandWrittenUpdate)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    // Pairs the product's timing with the hand-written one under the 2x target label, then runs
    // the benchmarks.
    bench::RatioReporter reporter;
    reporter.addRatio("BM_RecalculaFactores", "BM_HandWrittenUpdate", "target <= 2.00x");
    return bench::runWithRatios(argc, argv, reporter);
}
