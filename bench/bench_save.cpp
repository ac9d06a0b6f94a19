// Saving a 1,000-row bar element (editor::grabaLista: the element's delete,
// its inserts and the list summary, one transaction) in projects of 1k to
// 500k list lines, on wall time: the commit waits for the disk.
//
// Baseline, SQLite's limit for the same rows: the element's delete and one
// prepared insert of the same values, converted beforehand, in one
// transaction on the same file. Both run once before timing and the element's
// stored rows are compared column by column, types included.
//
// The same in lists of 1k, 10k and 100k rows (a project of 100k rows): the
// save and the limit interleaved round by round, so a burst of load on the
// shared machine falls on both.
//
// Reported: save / limit at each project size (target <= 2) and each list
// size (target <= 1.5), save in the 500k project / save in the 1k project
// (target <= 1.5), and the save / the same rows written by one
// autocommitted statement each (wall time).
#include "editor/storage/persistence.h"
#include "store/numbers.h"

#include "interleave.h"
#include "project.h"
#include "ratio.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// A value as bound: null, whole number, number or text.
struct Value {
    enum Kind { Null, Integer, Real, Text } kind = Null;
    long long integer = 0;
    double real = 0;
    std::string text;
    Value() = default;
    Value(long long v) : kind(Integer), integer(v) {}
    Value(double v) : kind(Real), real(v) {}
    Value(std::string v) : kind(Text), text(std::move(v)) {}
};

// The baseline's own reading of the grid texts, as the save stores them.
Value text(const QString& s) { return s.isEmpty() ? Value() : Value(s.toStdString()); }
Value number(const QString& s) {
    if (s.isEmpty()) return {};
    const double v = store::leadingNumber(s);
    return v == double((long long)v) ? Value((long long)v) : Value(v);
}

const char* const kColumns =
    "Tipo, Cliente, Obra, Frente, Lista, Elemento, Fila, Numero, Plano, PesoE, CantidadE, Marca, "
    "MarcaL, "
    "Diametro, Longitud, NFigura, Cantidad, Total, Calidad, Figura, PesoU, PesoT, Imagen";

std::vector<std::vector<Value>> limitRows(const editor::SaveInput& in) {
    std::vector<std::vector<Value>> rows;
    const editor::ElementKey& k = in.key;
    for (size_t i = 0; i + 1 < in.bars.size(); ++i) {
        const editor::BarLine& b = in.bars[i];
        const int fila = int(i) + 1;
        std::vector<Value> v{std::string("FI"),
                             text(k.cliente),
                             text(k.obra),
                             text(k.frente),
                             text(k.lista),
                             text(k.elemento),
                             (long long)fila,
                             text(k.numero),
                             text(k.plano),
                             number(in.pesoE),
                             number(in.cantidadE),
                             b.marca.isEmpty() ? Value(std::to_string(fila)) : text(b.marca),
                             text(b.marcaL),
                             text(b.diametro),
                             (long long)store::roundHalfEven(store::leadingNumber(b.longitud), 0),
                             text(b.nFigura),
                             number(b.cantidad),
                             number(b.total),
                             text(b.calidad),
                             text(b.figura),
                             number(b.pesoU),
                             number(b.pesoT),
                             text(b.imagen)};
        for (const editor::DimensionSlot& d : b.dims) {
            v.push_back(text(d.letra));
            v.push_back(text(d.tipo));
            const Value l = number(d.valor);
            v.push_back(l.kind == Value::Integer && l.integer == 0 ? Value() : l);
        }
        v.push_back(number(b.codigo));
        v.push_back(number(b.fabricacion));
        v.push_back(number(b.transporte));
        rows.push_back(std::move(v));
    }
    return rows;
}

std::string insertSql() {
    std::string cols = kColumns, marks;
    for (int k = 1; k <= editor::kSlots; ++k)
        cols += ", M" + std::to_string(k) + ", T" + std::to_string(k) + ", L" + std::to_string(k);
    cols += ", Codigo, Fabricacion, Transporte";
    const int count = 23 + 3 * editor::kSlots + 3;
    for (int i = 0; i < count; ++i) marks += i ? ",?" : "?";
    return "INSERT INTO ListaD (" + cols + ") VALUES (" + marks + ")";
}

const char* const kDelete =
    "DELETE FROM ListaD WHERE Cliente='C01' AND Obra='O1' AND Frente='Unico' AND Lista='Torre A' "
    "AND Elemento='E0' AND Numero='1' AND Plano='1' AND Tipo='FI'";

void bind(sqlite3_stmt* st, const std::vector<Value>& row) {
    for (size_t c = 0; c < row.size(); ++c) {
        const int i = int(c) + 1;
        const Value& v = row[c];
        switch (v.kind) {
        case Value::Integer: sqlite3_bind_int64(st, i, v.integer); break;
        case Value::Real: sqlite3_bind_double(st, i, v.real); break;
        case Value::Text:
            sqlite3_bind_text(st, i, v.text.c_str(), int(v.text.size()), SQLITE_STATIC);
            break;
        case Value::Null: sqlite3_bind_null(st, i); break;
        }
    }
}

// The limit: delete and prepared inserts; one transaction unless each
// statement is to commit on its own.
void writeRows(sqlite3* h, sqlite3_stmt* insert, const std::vector<std::vector<Value>>& rows,
               bool oneTransaction) {
    if (oneTransaction) sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(h, kDelete, nullptr, nullptr, nullptr);
    for (const auto& row : rows) {
        bind(insert, row);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    if (oneTransaction) sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
}

// Every column of the element's stored rows, with its type.
std::string storedElement(store::Database& db) {
    QStringList cols;
    for (const QString& c : store::findTable(QStringLiteral("ListaD"))->columnNames())
        cols << QStringLiteral("quote(%1)").arg(c);
    std::string out;
    store::Cursor c =
        db.query(QStringLiteral("SELECT %1 FROM ListaD WHERE Lista = 'Torre A' AND Elemento = 'E0' "
                                "ORDER BY Fila")
                     .arg(cols.join(QStringLiteral("||'|'||"))));
    while (c.next()) out += c.value(0).toString().toStdString() + "\n";
    return out;
}

struct Limit {
    store::Database& db;
    const editor::SaveInput input = bench::savedElement();
    const std::vector<std::vector<Value>> rows = limitRows(input);
    sqlite3_stmt* insert = nullptr;

    explicit Limit(store::Database& d) : db(d) {
        sqlite3_prepare_v2(db.handle(), insertSql().c_str(), -1, &insert, nullptr);
    }
    ~Limit() { sqlite3_finalize(insert); }
    void run(bool oneTransaction = true) { writeRows(db.handle(), insert, rows, oneTransaction); }

    // The product's rows and the baseline's, the same or an error text.
    std::string differences() {
        if (!editor::grabaLista(db, input).saved) return "the product's save failed";
        const std::string product = storedElement(db);
        run();
        return product == storedElement(db) ? std::string()
                                            : "the baseline writes other rows than the product";
    }
};

void BM_Save(benchmark::State& state) {
    store::Database& db = bench::projectFiles().project(int(state.range(0)));
    Limit limit(db);
    if (const std::string diff = limit.differences(); !diff.empty())
        state.SkipWithError(diff.c_str());
    for (auto _ : state) {
        const auto r = editor::grabaLista(db, limit.input);
        if (!r.saved) state.SkipWithError(r.message.toStdString().c_str());
    }
}

void BM_Limit(benchmark::State& state) {
    Limit limit(bench::projectFiles().project(int(state.range(0))));
    if (const std::string diff = limit.differences(); !diff.empty())
        state.SkipWithError(diff.c_str());
    for (auto _ : state) limit.run();
}

// The same rows, every statement committed on its own (so each waits for
// the disk): a few runs are enough to show what one transaction saves.
void BM_Autocommit(benchmark::State& state) {
    Limit limit(bench::projectFiles().project(int(state.range(0))));
    if (const std::string diff = limit.differences(); !diff.empty())
        state.SkipWithError(diff.c_str());
    for (auto _ : state) limit.run(false);
}

// A list of state.range(0) rows in a project of 100k.
void BM_SaveInList(benchmark::State& state) {
    Limit limit(bench::projectFiles().project(100000, int(state.range(0))));
    if (const std::string diff = limit.differences(); !diff.empty()) {
        state.SkipWithError(diff.c_str());
        for (auto _ : state) {}
        return;
    }
    bench::interleave(
        state,
        [&] {
            if (!editor::grabaLista(limit.db, limit.input).saved)
                state.SkipWithError("the product's save failed");
        },
        [&] { limit.run(); });
}

const std::vector<int64_t> kSizes{1000, 10000, 100000, 500000};
const std::vector<int64_t> kListSizes{1000, 10000, 100000};

} // namespace

BENCHMARK(BM_Save)
    ->ArgsProduct({kSizes})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(BM_Limit)
    ->ArgsProduct({kSizes})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(BM_SaveInList)
    ->ArgsProduct({kListSizes})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();
BENCHMARK(BM_Autocommit)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv) {
    bench::RatioReporter reporter;
    for (int64_t n : kSizes) {
        const std::string s = "/" + std::to_string(n);
        reporter.addGoal("save 1k rows / SQLite's limit, project of " + std::to_string(n) + " rows",
                         "BM_Save" + s, "BM_Limit" + s, 2);
    }
    for (int64_t n : kListSizes)
        reporter.addGoal("save 1k rows / SQLite's limit (interleaved), list of " +
                             std::to_string(n) + " rows",
                         "BM_SaveInList/" + std::to_string(n), {}, 1.5);
    reporter.addGoal("save in a 500k-row project / in a 1k-row project", "BM_Save/500000",
                     "BM_Save/1000", 1.5);
    reporter.addRatio("BM_Save/1000", "BM_Autocommit/1000",
                      "wall; one transaction against a commit per row");
    return bench::runWithRatios(argc, argv, reporter);
}
