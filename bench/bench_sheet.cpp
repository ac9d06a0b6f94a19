// Editing one value cell of a 1,000-row bar sheet (63 columns; per row
// "4*F#", "(D#/100)*1.552", "G#*J#"; "Sum(K1:K1000)" in L2), which recomputes
// its dependants only, against recomputing the whole sheet.
// Reported: full recompute / one edit (target: at least 20).
#include "ui/Sheet.h"

#include "ratio.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 1000;
enum { Marca = 1, Diametro = 3, D = 4, F = 6, G = 7, H = 8, J = 10, K = 11, L = 12 };

void fillBarSheet(ui::Sheet& s) {
    for (int r = 1; r <= kRows; ++r) {
        s.setText(Marca, r, QStringLiteral("M%1").arg(r));
        s.setText(Diametro, r, QString::number(3 + r % 6));
        s.setText(D, r, QString::number(100 + r % 500));
        s.setText(F, r, QString::number(1 + r % 9));
        s.setText(H, r, QStringLiteral("W60"));
        s.setFormula(G, r, QStringLiteral("4*F#"));
        s.setFormula(J, r, QStringLiteral("(D#/100)*1.552"));
        s.setFormula(K, r, QStringLiteral("G#*J#"));
        for (int c = 14; c <= 22; c += 3) s.setText(c, r, QStringLiteral("A"));
    }
    s.setFormula(L, 2, QStringLiteral("Sum(K1:K1000)"));
}

void BM_EditOneCell(benchmark::State& state) {
    ui::Sheet s(63, kRows);
    fillBarSheet(s);
    int row = 1, value = 1;
    for (auto _ : state) {
        s.setText(F, row, QString::number(value));
        benchmark::DoNotOptimize(s.number(L, 2));
        row = row % kRows + 1;
        value = value % 9 + 1;
    }
}

void BM_RecalculateAll(benchmark::State& state) {
    ui::Sheet s(63, kRows);
    fillBarSheet(s);
    for (auto _ : state) {
        s.recalculate();
        benchmark::DoNotOptimize(s.number(L, 2));
    }
}

} // namespace

BENCHMARK(BM_EditOneCell)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_RecalculateAll)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

int main(int argc, char** argv) {
    bench::RatioReporter reporter;
    reporter.addRatio("BM_RecalculateAll", "BM_EditOneCell", "target >= 20x: one edit at least 20 times faster");
    return bench::runWithRatios(argc, argv, reporter);
}
