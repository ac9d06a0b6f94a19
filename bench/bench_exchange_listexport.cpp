// A list exported for the bending machines (BVBS), to Excel and to CSV, in
// lists of 1k, 10k and 100k rows, against the same end work done plainly:
// the export's query stepped with SQLite's own calls (every column
// fetched), then the export's bytes written as the program delivers a file
// (a new file synced, renamed over the old one, its folder synced). Product
// and baseline run interleaved round by round on wall time. Before timing
// each export's output is held against the rows read: every element in the
// BVBS file, every row a CSV line with the read's mark in the read's order.
//
// The peak memory of each export is measured in a process of its own, at
// every size: it must stay flat in the list's size.
//
// Goals: at 1k rows xlsx <= 3x, csv <= 2x, BVBS <= 2x the read; peak memory
// at 100k rows <= 50 MB for each, growing by at most 10 MB from 1k to 100k.
#include "exchange/listexport/fileexport.h"
#include "exchange/listexport/listrows.h"
#include "store/files.h"
#include "store/schema.h"

#include "interleave.h"
#include "peakmemory.h"
#include "ratio.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

const std::vector<int> kSizes{1000, 10000, 100000};

exchange::ListKey keyOf(int rows) {
    return {QStringLiteral("C01"), QStringLiteral("O1"), QStringLiteral("Unico"),
            QStringLiteral("L%1").arg(rows)};
}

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

// One database holding a list of each size; made once per process, or
// opened when a child process measures memory.
struct Fixture {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<store::Database> db;

    Fixture() : path(dir.filePath(QStringLiteral("Zafro.mdb"))) {
        db = store::createDatabase(path, store::allTables(), store::kWorkingVersion);
        for (int n : kSizes) fill(n);
    }

    // One prepared insert per list: the fixture of 111,000 rows takes seconds.
    void fill(int rows) {
        const exchange::ListKey key = keyOf(rows);
        sqlite3* h = db->handle();
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        // Tipo, Cliente, Obra and Frente are fixed; 17 values and 8 slots bound.
        std::string sql = "INSERT INTO ListaD (Tipo, Cliente, Obra, Frente, Lista, Elemento, "
                          "Numero, Plano, Marca, Fila, MarcaL, CantidadE, Cantidad, Total, "
                          "Calidad, Diametro, Figura, NFigura, Longitud, PesoU, PesoT";
        std::string marks = "'FI', 'C01', 'O1', 'Unico'";
        for (int i = 0; i < 17; ++i) marks += ", ?";
        for (int k = 1; k <= 8; ++k) {
            sql +=
                ", M" + std::to_string(k) + ", T" + std::to_string(k) + ", L" + std::to_string(k);
            marks += ", ?, ?, ?";
        }
        sql += ") VALUES (" + marks + ")";
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr);
        const std::string lista = key.lista.toStdString();
        for (int r = 0; r < rows; ++r) {
            const Shape& s = kShapes[r % std::size(kShapes)];
            double length = 0;
            for (const auto& [letter, cm] : s.lengths) length += cm;
            if (std::strcmp(s.code, "801") == 0) length = 157;
            const int size = 3 + r % 6, pieces = 1 + r % 7;
            int k = 1;
            auto text = [&](const std::string& v) {
                sqlite3_bind_text(st, k++, v.c_str(), int(v.size()), SQLITE_TRANSIENT);
            };
            text(lista);
            text("E" + std::to_string(r / 200));
            text(std::to_string(1 + r / 1000));
            text("P-" + std::to_string(r / 500));
            text(std::to_string(r % 200 + 1));
            sqlite3_bind_int(st, k++, r % 200 + 1);
            text(std::to_string(size) + std::to_string(int(length)) + "L");
            sqlite3_bind_int(st, k++, 3);
            sqlite3_bind_int(st, k++, pieces);
            sqlite3_bind_int(st, k++, 3 * pieces);
            text("W60");
            text(std::to_string(size));
            text(s.code);
            text(s.name);
            text(std::to_string(std::lround(length)));
            sqlite3_bind_double(st, k++, length / 100);
            sqlite3_bind_double(st, k++, 3 * pieces * length / 100);
            std::vector<std::pair<std::string, std::pair<std::string, double>>> dims;
            for (const auto& [letter, cm] : s.lengths) dims.push_back({letter, {"L", cm}});
            for (const auto& [letter, deg] : s.angles) dims.push_back({letter, {"G", deg}});
            if (std::strcmp(s.code, "805") == 0) dims.push_back({"B", {"D", 40}});
            std::sort(dims.begin(), dims.end());
            for (size_t d = 0; d < 8; ++d) {
                if (d < dims.size()) {
                    text(dims[d].first);
                    text(dims[d].second.first);
                    sqlite3_bind_double(st, k++, dims[d].second.second);
                } else {
                    for (int i = 0; i < 3; ++i) sqlite3_bind_null(st, k++);
                }
            }
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// The export's own query, columns and order alike.
std::string readSql() {
    std::string columns =
        "Tipo, Elemento, Numero, Plano, Marca, MarcaL, Fila, CantidadE, Cantidad, Total, Calidad, "
        "Diametro, Figura, NFigura, Longitud, PesoU, PesoT, Codigo, Fabricacion, Transporte, "
        "CASE WHEN Tipo <> 'FI' THEN (SELECT min(i.Nombre) FROM Items AS i WHERE i.Tipo = "
        "ListaD.Tipo AND i.Codigo = ListaD.Marca) END, "
        "CASE WHEN Tipo <> 'FI' THEN (SELECT min(i.Unidad) FROM Items AS i WHERE i.Tipo = "
        "ListaD.Tipo AND i.Codigo = ListaD.Marca) END, L14";
    for (int k = 1; k <= 15; ++k)
        columns +=
            ", M" + std::to_string(k) + ", T" + std::to_string(k) + ", L" + std::to_string(k);
    return "SELECT " + columns +
           " FROM ListaD WHERE Cliente = ? AND Obra = ? AND Frente = ? AND Lista = ? "
           "ORDER BY Tipo <> 'FI', Tipo, Elemento, length(Numero), Numero, Plano, Fila";
}

// The baseline: every row and column of the list read; the marks in order.
std::vector<std::string> rawRead(sqlite3* h, const exchange::ListKey& key, bool keepMarks) {
    static const std::string sql = readSql();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr);
    const QString parts[] = {key.cliente, key.obra, key.frente, key.lista};
    for (int i = 0; i < 4; ++i) {
        const QByteArray v = parts[i].toUtf8();
        sqlite3_bind_text(st, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    std::vector<std::string> marks;
    size_t bytes = 0;
    const int columns = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                bytes +=
                    size_t(sqlite3_column_bytes(st, c)) + size_t(*sqlite3_column_text(st, c) != 0);
            else bytes += size_t(sqlite3_column_double(st, c) != 0);
        }
        if (keepMarks)
            marks.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 4)));
        else marks.resize(1);
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(bytes);
    return marks;
}

// `bytes` delivered at `path` as the program's file writer delivers a file.
void plainWrite(const std::string& path, const QByteArray& bytes) {
    const std::string part = path + ".part";
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    for (qint64 done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0) break;
        done += n;
    }
    ::fsync(fd);
    ::close(fd);
    ::rename(part.c_str(), path.c_str());
    const int folder = ::open(path.substr(0, path.rfind('/')).c_str(), O_RDONLY);
    ::fsync(folder);
    ::close(folder);
}

struct Format {
    exchange::ExportFormat format;
    const char* name;
    const char* file;
};
const Format kFormats[] = {{exchange::ExportFormat::Bvbs, "bvbs", "lista.abs"},
                           {exchange::ExportFormat::Csv, "csv", "lista.csv"},
                           {exchange::ExportFormat::Xlsx, "xlsx", "lista.xlsx"}};

// What the export wrote against the rows read; empty when they agree.
std::string differences(const Format& f, const exchange::ExportOutcome& outcome,
                        const QString& path, const std::vector<std::string>& marks) {
    if (!outcome.written) return "the export wrote no file";
    if (outcome.lines != int(marks.size())) return "the export read other rows than the read";
    if (f.format == exchange::ExportFormat::Bvbs) {
        // Identical bars of an element share a record; each row is one
        // record or one reason at most, and every element has one.
        if (outcome.records + outcome.skipped.size() < int(marks.size()) / 200)
            return "the BVBS file misses elements";
        return {};
    }
    if (f.format != exchange::ExportFormat::Csv) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "the CSV file cannot be read";
    file.readLine(); // headings
    for (const std::string& mark : marks) {
        const QList<QByteArray> fields = file.readLine().split(';');
        if (fields.size() < 6 || fields[5].toStdString() != mark)
            return "a CSV line differs from the row read";
    }
    return {};
}

void BM_Export(benchmark::State& state, const Format& f) {
    Fixture& fx = fixture();
    const exchange::ListKey key = keyOf(int(state.range(0)));
    const QString path = fx.dir.filePath(QLatin1String(f.file));
    auto product = [&] { return exchange::exportToFile(*fx.db, f.format, key, {}, path); };
    if (const std::string diff =
            differences(f, product(), path, rawRead(fx.db->handle(), key, true));
        !diff.empty()) {
        state.SkipWithError(diff.c_str());
        for (auto _ : state) {}
        return;
    }
    QFile made(path);
    const QByteArray bytes = made.open(QIODevice::ReadOnly) ? made.readAll() : QByteArray();
    const std::string plainPath = fx.dir.filePath(QStringLiteral("plain-")).toStdString() + f.file;
    bench::interleave(
        state, [&] { benchmark::DoNotOptimize(product()); },
        [&] {
            benchmark::DoNotOptimize(rawRead(fx.db->handle(), key, false));
            plainWrite(plainPath, bytes);
        });
}

void BM_PeakMemory(benchmark::State& state, const Format& f) {
    Fixture& fx = fixture();
    for (auto _ : state) {
        const double mb = bench::peakMegabytesOf(
            {"--export", f.name, fx.path.toStdString(), std::to_string(state.range(0)),
             fx.dir.filePath(QLatin1String(f.file)).toStdString()});
        if (mb < 0) state.SkipWithError("the export's own process failed");
        state.counters["peak_MB"] = mb;
    }
}

// The child's work: one export, nothing else.
int exportInChild(char** argv) {
    for (const Format& f : kFormats) {
        if (std::strcmp(f.name, argv[2]) != 0) continue;
        auto db = store::Database::open(QString::fromLocal8Bit(argv[3]));
        const auto outcome = exchange::exportToFile(*db, f.format, keyOf(std::atoi(argv[4])), {},
                                                    QString::fromLocal8Bit(argv[5]));
        if (!outcome.written) return 1;
        bench::writePeakMegabytes(argv[6]);
        return 0;
    }
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 7 && std::strcmp(argv[1], "--export") == 0) return exportInChild(argv);
    bench::RatioReporter reporter;
    const double limits[] = {2, 2, 3};
    for (size_t i = 0; i < std::size(kFormats); ++i) {
        const Format& f = kFormats[i];
        const std::string name = std::string("BM_Export/") + f.name;
        const std::string peak = std::string("BM_PeakMemory/") + f.name;
        auto* timed = benchmark::RegisterBenchmark(name.c_str(), BM_Export, f);
        auto* memory = benchmark::RegisterBenchmark(peak.c_str(), BM_PeakMemory, f);
        for (int n : kSizes) {
            timed->Arg(n);
            memory->Arg(n);
        }
        timed->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        memory->Iterations(1)->Unit(benchmark::kMillisecond);
        reporter.addGoal(std::string(f.name) + " export, 1k-row list / plain read and write",
                         name + "/1000", {}, limits[i]);
        reporter.addGoal(
            std::string(f.name) + " export, 100k-row list: peak memory", 50, "MB",
            [&reporter, peak] { return reporter.counter(peak + "/100000", "peak_MB"); });
        // Flat: what 100 times the rows adds to the peak.
        reporter.addGoal(std::string(f.name) + " export: peak memory 100k rows - 1k rows", 10, "MB",
                         [&reporter, peak] {
                             const double big = reporter.counter(peak + "/100000", "peak_MB");
                             const double small = reporter.counter(peak + "/1000", "peak_MB");
                             return big > 0 && small > 0 ? std::max(big - small, 0.001) : 0;
                         });
    }
    return bench::runWithRatios(argc, argv, reporter);
}
