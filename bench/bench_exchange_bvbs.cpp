// Exporting a 20,000-row list for the bending machines (BVBS) and to Excel,
// against reading the same rows from the store, which both exports do
// first (targets: BVBS at most 2x the read, Excel at most 5x). Each export's
// output is checked against the rows read: every bar row a record (or a
// reason), every row a line of the workbook.
#include "exchange/listexport/fileexport.h"
#include "exchange/listexport/listrows.h"
#include "store/files.h"
#include "store/schema.h"

#include "ratio.h"

#include <QTemporaryDir>
#include <QVariantList>
#include <benchmark/benchmark.h>

namespace {

// Rows inserted into the one list every benchmark reads and exports.
constexpr int kRows = 20000;

// The list the rows are filed under; reading and both exports select the rows by this key.
const exchange::ListKey kKey{QStringLiteral("C01"), QStringLiteral("O1"), QStringLiteral("Unico"),
                             QStringLiteral("Torre A")};

// A figure as the rows store it: lettered lengths in cm and lettered angles in degrees.
struct Shape {
    const char* code;
    const char* name;
    std::vector<std::pair<const char*, double>> lengths; // letter, cm
    std::vector<std::pair<const char*, double>> angles;
};

// A mix of what lists hold: straight bars, L and U bars, stirrups, cranks,
// triangles, arcs and spirals, plus a special shape the machine cannot take.
const Shape kShapes[] = {
    {"000", "RECTA", {{"A", 600}}, {}},
    {"101", "ESCUADRA", {{"A", 20}, {"C", 280}}, {}},
    {"201", "U", {{"A", 20}, {"C", 150}, {"E", 20}}, {}},
    {"501",
     "ESTRIBO",
     {{"A", 11}, {"C", 22}, {"E", 42}, {"G", 22}, {"I", 42}, {"K", 11}},
     {{"B", 135}}},
    {"501",
     "ESTRIBO",
     {{"A", 11}, {"C", 32}, {"E", 52}, {"G", 32}, {"I", 52}, {"K", 11}},
     {{"B", 135}}},
    {"208", "BAYONETA", {{"A", 100}, {"C", 30}, {"E", 200}}, {{"B", 15}, {"D", 15}}},
    {"408",
     "TRIANGULO",
     {{"A", 11}, {"C", 30}, {"E", 40}, {"G", 50}},
     {{"B", 127}, {"D", 90}, {"F", 143}}},
    {"801", "ARCO", {{"A", 100}, {"B", 141.4}, {"C", 29.3}, {"D", 157}}, {}},
    {"805", "ESPIRAL", {{"A", 1199}}, {}},
    {"999",
     "FIGURA ESPECIAL",
     {{"A", 50}, {"C", 75}, {"E", 75}, {"G", 50}},
     {{"B", 45}, {"D", 100}, {"F", 55}}},
};

// Fills a fresh store database with kRows rows of one list inside one transaction; bars counts the
// inserted rows and is what every benchmark checks its output against.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<store::Database> db;
    int bars = 0;

    Fixture() {
        db = store::createDatabase(dir.filePath(QStringLiteral("Zafro.mdb")), store::allTables(),
                                   store::kWorkingVersion);
        auto t = db->transaction();
        for (int r = 0; r < kRows; ++r) insert(r);
        t.commit();
    }

    void insert(int r) {
        // Shapes cycle with the row: row 8 and row 18 both take the spiral.
        const Shape& s = kShapes[r % std::size(kShapes)];
        QString columns = QStringLiteral(
            "Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, Plano, Marca, Fila, MarcaL, "
            "CantidadE, "
            "Cantidad, Total, Calidad, Diametro, Figura, NFigura, Longitud, PesoU, PesoT");
        // Bar sizes cycle through 3 to 8: row 0 gives "3", row 5 "8", row 6 "3" again.
        const QString size = QString::number(3 + r % 6);
        double length = 0;
        for (const auto& [letter, cm] : s.lengths) length += cm;
        // The arc's length is its D value, 157, not the 427.7 its four values add up to.
        if (QLatin1String(s.code) == QLatin1String("801")) length = 157;
        // Values follow the column list in order; row 8 (spiral, size 5) gives Cantidad 2, Total
        // 6, MarcaL "51199L", PesoU 11.99 and PesoT 71.94.
        QVariantList values = {QStringLiteral("FI"),
                               kKey.cliente,
                               kKey.obra,
                               kKey.frente,
                               kKey.lista,
                               QStringLiteral("E%1").arg(r / 200),
                               QStringLiteral("%1").arg(1 + r / 1000),
                               QStringLiteral("P-%1").arg(r / 500),
                               QString::number(r % 200 + 1),
                               r % 200 + 1,
                               size + QString::number(length) + QStringLiteral("L"),
                               3,
                               1 + r % 7,
                               3 * (1 + r % 7),
                               QStringLiteral("W60"),
                               size,
                               QLatin1String(s.code),
                               QLatin1String(s.name),
                               QString::number(std::round(length)),
                               length / 100,
                               3 * (1 + r % 7) * length / 100};
        // Each dimension is its letter, a type code (L length, G angle, D for the spiral) and its
        // value; sorting by letter numbers the M, T, L columns in letter order, so a stirrup's
        // angle B lands second, between A and C.
        std::vector<std::pair<QString, std::pair<QString, double>>> dims;
        for (const auto& [letter, cm] : s.lengths)
            dims.push_back({letter, {QStringLiteral("L"), cm}});
        for (const auto& [letter, deg] : s.angles)
            dims.push_back({letter, {QStringLiteral("G"), deg}});
        // The spiral also gets a D-type value of 40 under letter B.
        if (QLatin1String(s.code) == QLatin1String("805"))
            dims.push_back({"B", {QStringLiteral("D"), 40}});
        std::sort(dims.begin(), dims.end());
        int k = 1;
        for (const auto& [letter, typed] : dims) {
            columns += QStringLiteral(", M%1, T%1, L%1").arg(k++);
            values << letter << typed.first << typed.second;
        }
        // One placeholder per value, including the dimension columns appended above.
        QString marks = QStringLiteral("?");
        for (int i = 1; i < values.size(); ++i) marks += QStringLiteral(", ?");
        db->executeWith(QStringLiteral("INSERT INTO ListaD (%1) VALUES (%2)").arg(columns, marks),
                        values);
        ++bars;
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// The baseline: reading the list's rows, the step both exports start with; a short read is flagged
// rather than timed as valid.
void BM_ReadRows(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        const auto rows = exchange::readListRows(*f.db, kKey);
        if (int(rows.size()) != f.bars) state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(rows.data());
    }
}

// Writes the whole list to one file per format each iteration; the workbook must have one line per
// row, and records plus skipped rows must also equal the row count, so a row the machine cannot
// take is accounted for by its reason.
void exportTo(benchmark::State& state, exchange::ExportFormat format, const QString& name) {
    Fixture& f = fixture();
    const QString path = f.dir.filePath(name);
    for (auto _ : state) {
        const auto outcome = exchange::exportToFile(*f.db, format, kKey, {}, path);
        const int machineLines = outcome.records + int(outcome.skipped.size());
        if (!outcome.written || outcome.lines != f.bars || machineLines != f.bars)
            state.SkipWithError("the export does not account for every row read");
    }
}

void BM_BvbsExport(benchmark::State& state) {
    exportTo(state, exchange::ExportFormat::Bvbs, QStringLiteral("lista.abs"));
}
void BM_XlsxExport(benchmark::State& state) {
    exportTo(state, exchange::ExportFormat::Xlsx, QStringLiteral("lista.xlsx"));
}

BENCHMARK(BM_ReadRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BvbsExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XlsxExport)->Unit(benchmark::kMillisecond);

} // namespace

// Each export's time is reported as a ratio over the read, with its target as the label.
int main(int argc, char** argv) {
    bench::RatioReporter reporter;
    reporter.addRatio("BM_BvbsExport", "BM_ReadRows", "at most 2x");
    reporter.addRatio("BM_XlsxExport", "BM_ReadRows", "at most 5x");
    return bench::runWithRatios(argc, argv, reporter);
}
