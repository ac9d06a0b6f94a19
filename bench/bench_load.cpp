// Loading a 1,000-row bar element (editor::traerLista: the element's and the
// list's weights and the element's rows, in grid order) in projects of 1k to
// 500k list lines, against a raw read of the same: the same three statements
// stepped with SQLite's own calls and their columns turned into the same
// texts. Before timing, both results are compared field by field.
//
// Reported: load / raw read at each size (target <= 2).
#include "editor/storage/persistence.h"
#include "store/numbers.h"

#include "project.h"
#include "ratio.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

namespace {

using editor::LoadedElement;

// Converts a column to text according to its stored type. NULL gives an empty QString, integers
// print in decimal, and floats go through store::formatNumber. Text is read as UTF-8 using its
// byte length.
QString columnText(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return QString::number(sqlite3_column_int64(st, i));
    case SQLITE_FLOAT: return store::formatNumber(sqlite3_column_double(st, i));
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                 sqlite3_column_bytes(st, i));
    }
}

// Binds the first `columns` parts of the saved element's key in the order of the WHERE clauses: 4
// for the list and 7 for the element. SQLITE_TRANSIENT makes SQLite copy the bytes, because `t` is
// destroyed at the end of each pass.
void bindKey(sqlite3_stmt* st, int columns) {
    const QString key[] = {bench::kSavedElement.cliente,  bench::kSavedElement.obra,
                           bench::kSavedElement.frente,   bench::kSavedElement.lista,
                           bench::kSavedElement.elemento, bench::kSavedElement.numero,
                           bench::kSavedElement.plano};
    for (int i = 0; i < columns; ++i) {
        const QByteArray t = key[i].toUtf8();
        sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
}

// Rounds to whole kilos with store::roundHalfEven, then formats the result.
QString wholeKilos(double v) { return store::formatNumber(store::roundHalfEven(v, 0)); }

// The three statements are prepared once in the constructor and reused by every read(), which
// resets them after use. The destructor finalizes them.
struct RawRead {
    sqlite3_stmt* element = nullptr;
    sqlite3_stmt* list = nullptr;
    sqlite3_stmt* rows = nullptr;

    // The first statement sums the element's PesoT under its 7-part key. The second sums the whole
    // list under the 4-part key. The third selects the element's FI rows in grid order; rowid
    // breaks ties in Fila.
    explicit RawRead(sqlite3* h) {
        const char* key = " WHERE Cliente=? AND Obra=? AND Frente=? AND Lista=? AND Elemento=? AND "
                          "Numero=? AND Plano=?";
        sqlite3_prepare_v2(h, (std::string("SELECT Sum(PesoT) FROM ListaD") + key).c_str(), -1,
                           &element, nullptr);
        sqlite3_prepare_v2(
            h, "SELECT Sum(PesoT) FROM ListaD WHERE Cliente=? AND Obra=? AND Frente=? AND Lista=?",
            -1, &list, nullptr);
        std::string cols =
            "Marca, MarcaL, Cantidad, Diametro, Calidad, Figura, NFigura, Longitud, Imagen, PesoU, "
            "Codigo, Fabricacion, Transporte, CantidadE, PesoE";
        // Columns 0 to 14 are fixed, then each slot adds M, T and L. Slot 1 takes columns 15 to
        // 17, slot 2 takes 18 to 20, and so on.
        for (int k = 1; k <= editor::kSlots; ++k) {
            const std::string n = std::to_string(k);
            cols += ", M" + n + ", T" + n + ", L" + n;
        }
        sqlite3_prepare_v2(
            h,
            ("SELECT " + cols + " FROM ListaD" + key + " AND Tipo='FI' ORDER BY Fila, rowid")
                .c_str(),
            -1, &rows, nullptr);
    }
    ~RawRead() {
        sqlite3_finalize(element);
        sqlite3_finalize(list);
        sqlite3_finalize(rows);
    }

    LoadedElement read() {
        LoadedElement out;
        bindKey(element, 7);
        // A sum over no rows is NULL, which sqlite3_column_double reads as 0.0, so an empty
        // element weighs "0".
        sqlite3_step(element);
        const double elementKilos = store::roundHalfEven(sqlite3_column_double(element, 0), 0);
        sqlite3_reset(element);
        out.elementWeight = wholeKilos(elementKilos);
        bindKey(list, 4);
        sqlite3_step(list);
        // restOfList is set only when the list has rows. It is the rounded list total minus the
        // rounded element total: 1234.6 and 200.4 give 1235 − 200 = 1035.
        if (sqlite3_column_type(list, 0) != SQLITE_NULL)
            out.restOfList =
                wholeKilos(store::roundHalfEven(sqlite3_column_double(list, 0), 0) - elementKilos);
        sqlite3_reset(list);

        bindKey(rows, 7);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            // The element's quantity and weight (CantidadE, PesoE) come from its first row.
            // `found` stays false when no row matches.
            if (!out.found) {
                out.found = true;
                out.cantidad = columnText(rows, 13);
                out.pesoE = columnText(rows, 14);
            }
            editor::LoadedBar bar;
            editor::BarLine& b = bar.line;
            b.marca = columnText(rows, 0), b.marcaL = columnText(rows, 1),
            b.cantidad = columnText(rows, 2);
            b.diametro = columnText(rows, 3), b.calidad = columnText(rows, 4),
            b.figura = columnText(rows, 5);
            b.nFigura = columnText(rows, 6), b.longitud = columnText(rows, 7),
            b.imagen = columnText(rows, 8);
            // The formula is built only for a positive leading length, which keeps the division
            // away from zero. PesoU 1.4 with length 250 gives 1.4 / 2.5 = 0.56, rounded to 9
            // places.
            const double longitud = store::leadingNumber(b.longitud);
            if (longitud > 0)
                bar.pesoUFormula = QStringLiteral("(D#/100)*") +
                                   store::formatNumber(store::roundHalfEven(
                                       sqlite3_column_double(rows, 9) / (longitud / 100), 9));
            b.codigo = columnText(rows, 10), b.fabricacion = columnText(rows, 11);
            b.transporte = columnText(rows, 12);
            // Each slot is filled in the order M, T, L, from the column positions set up in the
            // constructor.
            for (int k = 0; k < editor::kSlots; ++k) {
                b.dims[size_t(k)] = {columnText(rows, 15 + 3 * k), columnText(rows, 16 + 3 * k),
                                     columnText(rows, 17 + 3 * k)};
            }
            out.bars.push_back(std::move(bar));
        }
        // Reset after the loop so the next read() can bind and step again.
        sqlite3_reset(rows);
        return out;
    }
};

// True only when the header fields, the bar count and each bar's cells and formula all match,
// compared in order.
bool same(const LoadedElement& a, const LoadedElement& b) {
    if (a.found != b.found || a.cantidad != b.cantidad || a.pesoE != b.pesoE ||
        a.elementWeight != b.elementWeight || a.restOfList != b.restOfList ||
        a.bars.size() != b.bars.size())
        return false;
    for (size_t i = 0; i < a.bars.size(); ++i)
        if (a.bars[i].line.cells() != b.bars[i].line.cells() ||
            a.bars[i].pesoUFormula != b.bars[i].pesoUFormula)
            return false;
    return true;
}

// The project with the element saved by the product, checked against the raw read.
store::Database& project(benchmark::State& state) {
    // Takes the project with state.range(0) list lines and saves the element into it. Its load is
    // then checked against the raw read, before either benchmark's timing starts.
    store::Database& db = bench::projectFiles().project(int(state.range(0)));
    if (!editor::grabaLista(db, bench::savedElement()).saved)
        state.SkipWithError("the element cannot be saved");
    RawRead raw(db.handle());
    const LoadedElement product =
        editor::traerLista(db, bench::kSavedElement, editor::LoadMode::Bars);
    // Fails the benchmark when the load does not return bench::kElementRows bars or differs from
    // the raw read, so the ratio compares the same result.
    if (product.bars.size() != size_t(bench::kElementRows) || !same(product, raw.read()))
        state.SkipWithError("the raw read differs from the product's load");
    return db;
}

void BM_Load(benchmark::State& state) {
    store::Database& db = project(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            editor::traerLista(db, bench::kSavedElement, editor::LoadMode::Bars));
}

void BM_RawRead(benchmark::State& state) {
    store::Database& db = project(state);
    // Prepared once outside the loop, so only binding, stepping and conversion are timed.
    RawRead raw(db.handle());
    for (auto _ : state) benchmark::DoNotOptimize(raw.read());
}

// ArgsProduct makes one benchmark per size, named with a "/size" suffix, as main expects.
const std::vector<int64_t> kSizes{1000, 10000, 100000, 500000};

} // namespace

// Three repetitions of at least 0.3 s each, with only their aggregates reported.
BENCHMARK(BM_Load)
    ->ArgsProduct({kSizes})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.3)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(BM_RawRead)
    ->ArgsProduct({kSizes})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.3)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

// One ratio per project size, load time over raw-read time.
int main(int argc, char** argv) {
    bench::RatioReporter reporter;
    for (int64_t n : kSizes) {
        const std::string s = "/" + std::to_string(n);
        reporter.addRatio("BM_Load" + s, "BM_RawRead" + s, "CPU; target <= 2.00x");
    }
    return bench::runWithRatios(argc, argv, reporter);
}
