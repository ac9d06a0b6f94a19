// The bar grid's sheet as the editor fills it (editor::resetBarSheet: the
// quantity and line weight formulas in every row, the element weight sum;
// then each row's typed cells and its piece weight formula), at 1,000 and
// 50,000 rows.
//
// Reported:
// - filling 50,000 rows / filling 1,000 (linear: 50);
// - full recompute / one cell edit (target: at least 20);
// - inserting and deleting one row / two cell edits (target: at most 5,
//   each row change against one edit);
// - the sheet's heap per row, bytes (target: at most 1,536), measured in the
//   same run on a 50,000-row sheet.
#include "editor/bars/bargrid.h"
#include "ui/Sheet.h"

#include "project.h"
#include "ratio.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>

namespace {

using namespace editor;

void fillBarSheet(ui::Sheet& s, int rows) {
    resetBarSheet(s, rows, QStringLiteral("2"));
    ui::Sheet::Batch batch(s);
    // The element weight sum stays in and current through the fill.
    for (int r = 1; r <= rows; ++r) {
        const QStringList cells = bench::barLine(r).cells();
        for (int c = 1; c <= BarCol::Count; ++c)
            if (c != BarCol::Total && c != BarCol::PesoT && c != BarCol::Suma &&
                !cells[c - 1].isEmpty())
                s.setText(c, r, cells[c - 1]);
        s.setFormula(BarCol::PesoU, r, QStringLiteral("(D#/100)*1.552"));
    }
}

std::unique_ptr<ui::Sheet> barSheet(int rows) {
    auto s = std::make_unique<ui::Sheet>(BarCol::Count, 2);
    fillBarSheet(*s, rows);
    return s;
}

void BM_EditOneCell(benchmark::State& state) {
    const int rows = int(state.range(0));
    auto s = barSheet(rows);
    int row = 1, value = 1;
    for (auto _ : state) {
        s->setText(BarCol::Cantidad, row, QString::number(value));
        benchmark::DoNotOptimize(s->number(BarCol::Suma, 2));
        row = row % rows + 1;
        value = value % 9 + 1;
    }
}

// One row inserted in the middle of the element and deleted again.
void BM_InsertDeleteRow(benchmark::State& state) {
    const int rows = int(state.range(0));
    auto s = barSheet(rows);
    const double before = s->number(BarCol::Suma, 2);
    for (auto _ : state) {
        s->insertRows(rows / 2);
        s->deleteRows(rows / 2);
    }
    if (s->number(BarCol::Suma, 2) != before || s->rowCount() != rows)
        state.SkipWithError("the sheet changed after inserting and deleting a row");
}

// Filling the element row by row, as a load does: linear in the rows.
void BM_Fill(benchmark::State& state) {
    for (auto _ : state) {
        auto s = barSheet(int(state.range(0)));
        benchmark::DoNotOptimize(s->number(BarCol::Suma, 2));
    }
}

void BM_RecalculateAll(benchmark::State& state) {
    auto s = barSheet(int(state.range(0)));
    for (auto _ : state) {
        s->recalculate();
        benchmark::DoNotOptimize(s->number(BarCol::Suma, 2));
    }
}

// Heap the sheet holds per row once filled.
double bytesPerRow(int rows) {
    const size_t before = mallinfo2().uordblks;
    auto s = barSheet(rows);
    const size_t after = mallinfo2().uordblks;
    if (s->number(BarCol::Suma, 2) <= 0) return 0;
    return double(after - before) / rows;
}

} // namespace

BENCHMARK(BM_EditOneCell)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_InsertDeleteRow)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_Fill)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalculateAll)->Arg(1000)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

int main(int argc, char** argv) {
    bench::RatioReporter reporter;
    reporter.addRatio("BM_RecalculateAll/1000", "BM_EditOneCell/1000",
                      "target >= 20x: one edit at least 20 times faster");
    for (const char* n : {"/1000", "/50000"})
        reporter.addRatio(std::string("BM_InsertDeleteRow") + n, std::string("BM_EditOneCell") + n,
                          "two row changes against one edit; target <= 10.00x (5x each)");
    reporter.addRatio("BM_Fill/50000", "BM_Fill/1000",
                      "50 times the rows; linear: 50x, target <= 75x");
    char note[160];
    std::snprintf(note, sizeof note,
                  "sheet heap per row at 50,000 rows: %.0f bytes (target <= 1536)",
                  bytesPerRow(50000));
    reporter.addNote(note);
    return bench::runWithRatios(argc, argv, reporter);
}
