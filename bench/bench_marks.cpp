// Typing a supplier mark into a bar row: decoding it, checking it against
// the catalogue and registering the composed mark in a `ValidaMarca` of
// 20,000 rows, against filling the same row's values directly.
// Reported: the ratio typed / direct and the time per typed row (target:
// under 5 ms), as the program opens the store and with durable commits.
#include "editor/bars/markregistry.h"
#include "editor/bars/marks.h"
#include "store/bootstrap.h"
#include "store/files.h"
#include "store/schema.h"

#include "ratio.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kUsedMarks = 20000;
const QString kCliente = QStringLiteral("C1"), kObra = QStringLiteral("O1");

std::unique_ptr<store::Database> projectDb(QTemporaryDir& dir, bool asTheProgram) {
    auto db = store::createDatabase(dir.filePath(QStringLiteral("b.mdb")), store::allTables(), store::kWorkingVersion);
    if (asTheProgram) store::prepareWorkingConnection(*db);
    db->execute(QStringLiteral("Insert Into Diametro (Codigo, Nombre, Orden, PesoU) Values ('5', '5', 1, 1.552)"));
    db->execute(QStringLiteral("Insert Into Marca (Figura, Forma) Values ('201', 'L')"));
    db->execute(QStringLiteral("Insert Into MedidaFigura (Figura, Diametro, Letra, Tipo, Medida, Mostrar, GanchoE) "
                               "Values ('201', '5', 'A', 'Longitud', 10, 1, 1)"));
    // 2,000 base marks of the project with ten variants each.
    auto tx = db->transaction();
    for (int i = 0; i < kUsedMarks; ++i)
        db->execute(QStringLiteral("Insert Into ValidaMarca (Cliente, Obra, Marca, Numero, L1, L2) "
                                   "Values (?, ?, ?, ?, ?, ?)"),
                    kCliente, kObra, QStringLiteral("5%1L").arg(100 + i / 10), i % 10, 10 + i % 10, 90 + i / 10);
    tx.commit();
    return db;
}

editor::BarRow rowFor(int i) {
    editor::BarRow row;
    row.size = QStringLiteral("5");
    row.grade = QStringLiteral("W60");
    row.shapeCode = QStringLiteral("201");
    row.cutLength = 567;
    row.values[0] = 20 + i % 500; // a new variant most of the time
    row.values[1] = 547 - i % 500;
    return row;
}

void typeRows(benchmark::State& state, bool asTheProgram) {
    QTemporaryDir dir;
    auto db = projectDb(dir, asTheProgram);
    int i = 0;
    for (auto _ : state) {
        const auto typed = editor::typeMark(*db, QStringLiteral("567L"), false);
        if (!typed.fillsRow()) state.SkipWithError("mark not accepted");
        editor::BarRow row = rowFor(i++);
        row.size = typed.decoded.size;
        row.grade = editor::gradeOfSize(typed.decoded.size);
        row.shapeCode = typed.shapeCode;
        row.cutLength = typed.decoded.length;
        row.barMark = editor::ValidarMarca(*db, kCliente, kObra, row);
        benchmark::DoNotOptimize(row);
    }
}

// The working database as the program opens it: the used marks are a work
// table of the connection.
void BM_TypedMark(benchmark::State& state) { typeRows(state, true); }
// The same with the used marks in the file, every registration a durable
// commit, to show what that would cost.
void BM_TypedMarkDurable(benchmark::State& state) { typeRows(state, false); }

void BM_DirectFill(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        editor::BarRow row = rowFor(i++);
        row.barMark = QStringLiteral("5567L");
        benchmark::DoNotOptimize(row);
    }
}

// Same unit for both, so that the ratio compares like with like; the Time
// column of BM_TypedMark is the wall time per typed row.
BENCHMARK(BM_TypedMark)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypedMarkDurable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectFill)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    bench::RatioReporter reporter;
    reporter.addRatio("BM_TypedMark", "BM_DirectFill", "CPU; target: Time per row under 5000 us");
    reporter.addRatio("BM_TypedMarkDurable", "BM_DirectFill", "CPU; for comparison only");
    return bench::runWithRatios(argc, argv, reporter);
}
