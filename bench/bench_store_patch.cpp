// Translating a patch-script line of the older dialect must cost time in
// proportion to its length: a line with many blanks and an "Update ... Inner
// Join" without "Set" once took seconds. The same line at ten times the
// length is measured against itself. Reported: the ratio of the two
// (target: at most 10, linear or better; a quadratic reading gives about 100).
#include "store/dialect.h"

#include "ratio.h"

#include <benchmark/benchmark.h>

namespace {

QString joinLine(int blanks) {
    return QStringLiteral("Update ListaD Inner Join Figuras On ") + QString(blanks, u' ') +
           QStringLiteral("ListaD.NFigura = Figuras.Nombre And ListaD.Figura = '000'");
}

void BM_TranslateJoinLine(benchmark::State& state) {
    const QString line = joinLine(int(state.range(0)));
    for (auto _ : state) {
        const std::optional<QString> sql = store::translateStatement(line);
        // Without "Set" the line is handed on as it is.
        if (!sql || *sql != line) state.SkipWithError("the line was rewritten");
        benchmark::DoNotOptimize(sql);
    }
}

} // namespace

BENCHMARK(BM_TranslateJoinLine)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    bench::RatioReporter reporter;
    reporter.addRatio("BM_TranslateJoinLine/20000", "BM_TranslateJoinLine/2000",
                      "target <= 10x: linear");
    return bench::runWithRatios(argc, argv, reporter);
}
