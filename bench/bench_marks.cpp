// The used marks of a project (table `ValidaMarca`) in projects of 1k to
// 500k list lines.
//
// Choosing a project: editor::rebuildValidaMarca, after 200 marks were
// registered (target: at most 50 ms at every size). For comparison, the
// whole-project read that choosing a project used to do; its result is the
// same registry the typed marks below read base by base (checked before
// timing: every typed mark gets the same counter from both).
//
// Typing a mark: decoding a typed supplier mark ("5157L") and registering a
// new variant of it (dimensions no bar of the project has), one after
// another as a user types them, each base of the project read the first
// time it is typed. Reported: the median and the 95th percentile of the
// wall time per typed mark (target: under 5 ms).
#include "editor/bars/markregistry.h"
#include "editor/bars/marks.h"

#include "project.h"
#include "ratio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

namespace {

const QString kCliente = QStringLiteral("C01"), kObra = QStringLiteral("O1");
constexpr int kTyped = 400;

// The i-th typed mark: a bent bar of the project's element i * 37 % rows,
// with dimensions of its own.
struct Typed {
    QString mark;
    editor::BarRow row;
};
Typed typed(int i, int rows) {
    int r = (i * 37) % rows;
    while (bench::barLine(r).figura == QLatin1String("000") ||
           bench::barLine(r).diametro.contains(QLatin1String("mm")))
        ++r;
    const editor::BarLine b = bench::barLine(r);
    Typed t;
    t.mark = b.diametro + b.longitud + QStringLiteral("L");
    t.row.values[0] = 20000 + i;
    t.row.values[1] = 15;
    return t;
}

QString typeAndRegister(store::Database& db, const Typed& t) {
    const auto mark = editor::typeMark(db, t.mark, false);
    if (!mark.fillsRow()) return {};
    editor::BarRow row = t.row;
    row.size = mark.decoded.size;
    row.grade = editor::gradeOfSize(mark.decoded.size);
    row.shapeCode = mark.shapeCode;
    row.cutLength = mark.decoded.length;
    return editor::ValidarMarca(db, kCliente, kObra, row);
}

// The registry as choosing a project filled it before: every stored bar
// mark of the project, counters split off.
void readWholeProject(store::Database& db) {
    QString dims;
    for (int k = 1; k <= editor::kDimensionSlots; ++k) dims += QStringLiteral(", L%1").arg(k);
    auto tx = db.transaction();
    db.execute(QStringLiteral("Delete From ValidaMarca"));
    db.execute(
        QStringLiteral(
            "Insert Into ValidaMarca (Cliente, Obra, Marca%1) Select Cliente, Obra, MarcaL%1 "
            "From ListaD Where Cliente = ? And Obra = ? And Tipo = 'FI' "
            "Group By Cliente, Obra, MarcaL%1")
            .arg(dims),
        kCliente, kObra);
    QStringList marks;
    auto c =
        db.query(QStringLiteral(
                     "Select Marca From ValidaMarca Where Cliente = ? And Obra = ? Group By Marca"),
                 kCliente, kObra);
    while (c.next())
        if (!c.isNull(0) && !editor::isPlainNumber(c.text(0)) &&
            editor::markCounterDigits(c.text(0)) > 0)
            marks << c.text(0);
    for (const QString& m : marks) {
        const int digits = editor::markCounterDigits(m);
        db.execute(
            QStringLiteral(
                "Update ValidaMarca Set Marca = ?, Numero = ? Where Cliente = ? And Obra = ? "
                "And Marca = ?"),
            m.chopped(digits), m.right(digits).toInt(), kCliente, kObra, m);
    }
    tx.commit();
    // Every base counts as read.
    db.execute(QStringLiteral("Delete From ValidaMarcaLeida"));
    db.execute(QStringLiteral("Insert Into ValidaMarcaLeida (Cliente, Obra, Marca) "
                              "Select Distinct Cliente, Obra, Marca From ValidaMarca"));
}

// The marks typed after each way of filling the registry must agree.
std::string check(store::Database& db, int rows) {
    std::vector<QString> lazy, whole;
    editor::rebuildValidaMarca(db, kCliente, kObra);
    for (int i = 0; i < 60; ++i) lazy.push_back(typeAndRegister(db, typed(i, rows)));
    editor::rebuildValidaMarca(db, kCliente, kObra);
    readWholeProject(db);
    for (int i = 0; i < 60; ++i) whole.push_back(typeAndRegister(db, typed(i, rows)));
    editor::rebuildValidaMarca(db, kCliente, kObra);
    if (lazy[0].isEmpty()) return "the typed marks are not accepted";
    return lazy == whole ? std::string() : "reading marks base by base gives other counters";
}

void BM_ChooseProject(benchmark::State& state) {
    const int rows = int(state.range(0));
    store::Database& db = bench::projectFiles().project(rows);
    if (const std::string diff = check(db, rows); !diff.empty()) state.SkipWithError(diff.c_str());
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 200; ++i) typeAndRegister(db, typed(i, rows));
        state.ResumeTiming();
        editor::rebuildValidaMarca(db, kCliente, kObra);
    }
}

void BM_ReadWholeProject(benchmark::State& state) {
    store::Database& db = bench::projectFiles().project(int(state.range(0)));
    for (auto _ : state) readWholeProject(db);
    editor::rebuildValidaMarca(db, kCliente, kObra);
}

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Median and 95th percentile in milliseconds.
void percentiles(benchmark::State& state, std::vector<double> times, const std::string& name) {
    std::sort(times.begin(), times.end());
    state.counters[name + "_median_ms"] = 1000 * times[times.size() / 2];
    state.counters[name + "_p95_ms"] = 1000 * times[times.size() * 95 / 100];
}

void BM_TypedMark(benchmark::State& state) {
    const int rows = int(state.range(0));
    store::Database& db = bench::projectFiles().project(rows);
    editor::rebuildValidaMarca(db, kCliente, kObra);
    std::vector<double> wall, cpu;
    int i = 0;
    for (auto _ : state) {
        const Typed t = typed(i++, rows);
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadSeconds();
        benchmark::DoNotOptimize(typeAndRegister(db, t));
        cpu.push_back(threadSeconds() - cpuStart);
        wall.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.SetIterationTime(wall.back());
    }
    percentiles(state, wall, "wall");
    percentiles(state, cpu, "cpu");
    editor::rebuildValidaMarca(db, kCliente, kObra);
}

const std::vector<int64_t> kSizes{1000, 10000, 100000, 500000};

} // namespace

// Each iteration first registers 200 marks untimed (some 0.6 s at 500k rows),
// so iterations are few: the rebuild is timed 30 times per size.
BENCHMARK(BM_ChooseProject)
    ->ArgsProduct({kSizes})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(BM_ReadWholeProject)
    ->ArgsProduct({kSizes})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_TypedMark)
    ->ArgsProduct({kSizes})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kTyped);

int main(int argc, char** argv) {
    bench::RatioReporter reporter;
    for (int64_t n : kSizes) {
        const std::string s = "/" + std::to_string(n);
        reporter.addRatio("BM_ReadWholeProject" + s, "BM_ChooseProject" + s,
                          "wall; what choosing a project cost before / what it costs now");
    }
    for (int64_t n : kSizes)
        reporter.addGoal(
            "choosing a project of " + std::to_string(n) + " rows, ms", 50, "ms",
            [&reporter, n] { return reporter.find("BM_ChooseProject/" + std::to_string(n)); });
    reporter.addNote(
        "BM_TypedMark: wall_* and cpu_* are the median and 95th percentile per typed mark");
    reporter.addGoal(
        "typed mark in a 500k-row project, 95th percentile (wall)", 5, "ms",
        [&reporter] { return reporter.counter("BM_TypedMark/500000", "wall_p95_ms"); });
    return bench::runWithRatios(argc, argv, reporter);
}
