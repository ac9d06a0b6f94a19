// The order desk's ingest against the plain COPY it must stay close to
// (target: at most 2x at one worker). Runs against the server of PG*:
//   PG_SERVER_DURABLE=1 scripts/pg-server build/bench/bench_desk_ingest
// Without a server it says so and measures nothing.
//   BM_DeskIngest/W:  ZAFRO_DESK_BENCH_FILES exchange files (1,000 by default,
//                     50 to 500 bar rows each) read by W workers, each with its
//                     own connection, as "zafro-mesa recibir" reads them
//   BM_PlainCopy:     the rows the one-worker run stored, in the same tables
//                     of a fresh database, by one COPY per table
// Both leave the same rows (counts and weights are compared). The process's
// resident memory is noted every quarter of the one-worker run: it must not
// grow with the number of files. A machine shared with builds makes wall
// times noisy, so the CPU both runs took (this process and the server
// processes serving it, read from /proc) is compared too.
#include "desk/Receiver.h"
#include "desk/migrations.h"
#include "desk/samples.h"
#include "desk/server.h"

#include "ratio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace {

const char* const kTables[] = {"clientes", "obras",  "contactos",      "listas", "revisiones",
                               "filas",    "mallas", "mallas_detalle", "figuras"};

// CPU seconds of this process, all threads.
double ownCpu() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// CPU seconds a process of this machine has used so far (the server's
// processes run here too).
double processCpu(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; fields >> field && i <= 15; ++i)
        if (i == 14 || i == 15) ticks += std::stod(field);
    return ticks / double(sysconf(_SC_CLK_TCK));
}

double serverCpu(pqxx::connection& c) {
    pqxx::nontransaction tx(c);
    return processCpu(tx.exec("SELECT pg_backend_pid()")[0][0].as<int>());
}

std::map<std::string, double> cpuSeconds;

struct Fixture {
    QTemporaryDir dir;
    QString program = QStringLiteral(ZAFRO_PROGRAM_DIR);
    QString files; // the generated exchange files, never moved
    int count = 0;
    long long rows = 0;
    std::string ingested; // the database the one-worker run filled
    QStringList memory;

    Fixture() {
        count = qEnvironmentVariableIntValue("ZAFRO_DESK_BENCH_FILES");
        if (count <= 0) count = 1000;
        files = dir.filePath(QStringLiteral("archivos"));
        QDir().mkpath(files);
        const store::ProgramFolder folder(program);
        for (int n = 0; n < count; ++n) {
            const desk::SampleList s = desk::sampleNumber(n, 50 + (n * 7919) % 451);
            rows += s.rows + 2;
            desk::writeSample(folder, QDir(files).filePath(QStringLiteral("envio-%1").arg(n)), s);
        }
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

bool serverThere() {
    try {
        desk::connect(QString());
        return true;
    } catch (const desk::Error& e) {
        std::fprintf(stderr, "Sin servidor PostgreSQL: %s\n", e.message().toUtf8().constData());
        return false;
    }
}

std::string freshDatabase(const std::string& name) {
    auto admin = desk::connect(QString());
    pqxx::nontransaction tx(*admin);
    tx.exec("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
    tx.exec("CREATE DATABASE " + name);
    auto db = desk::connect(QStringLiteral("dbname=") + QString::fromStdString(name));
    desk::migrate(*db);
    return name;
}

QString inboxCopy(const QString& to) {
    QDir().mkpath(to);
    for (const QString& f : QDir(fixture().files).entryList(QDir::Files))
        QFile::copy(fixture().files + QLatin1Char('/') + f, to + QLatin1Char('/') + f);
    return to;
}

long long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long long kb = 0;
    while (status >> key)
        if (key == "VmRSS:" && status >> kb) return kb;
    return 0;
}

// Rows and total line weight of a database, to compare the two runs.
// Summed exactly, so the order the rows lie in does not matter.
std::pair<long long, std::string> contents(const std::string& name) {
    auto c = desk::connect(QStringLiteral("dbname=") + QString::fromStdString(name));
    pqxx::read_transaction tx(*c);
    const pqxx::row r = tx.exec("SELECT count(*), coalesce(sum(pesot::numeric), 0) FROM filas")[0];
    return {r[0].as<long long>(), r[1].as<std::string>()};
}

void BM_DeskIngest(benchmark::State& state) {
    Fixture& f = fixture();
    const int workers = int(state.range(0));
    const std::string name = "zafro_bench_" + std::to_string(workers);
    for (auto _ : state) {
        state.PauseTiming();
        freshDatabase(name);
        QTemporaryDir inboxDir;
        const QString inbox = inboxCopy(inboxDir.filePath(QStringLiteral("entrada")));
        std::atomic<int> done{0};
        std::atomic<long long> serverMs{0};
        const double before = ownCpu();
        state.ResumeTiming();
        std::vector<std::thread> threads;
        for (int w = 0; w < workers; ++w)
            threads.emplace_back([&, w] {
                auto c = desk::connect(QStringLiteral("dbname=") + QString::fromStdString(name));
                desk::Scratch scratch{store::ProgramFolder(f.program)};
                desk::Receiver r(*c, scratch, inbox, QStringLiteral("bench%1").arg(w));
                r.each = [&](const desk::FileOutcome&) {
                    const int n = ++done;
                    if (workers == 1 && n % (f.count / 4 > 0 ? f.count / 4 : 1) == 0)
                        f.memory << QStringLiteral("%1 archivos: %2 MB")
                                        .arg(n)
                                        .arg(residentKb() / 1024.0, 0, 'f', 1);
                };
                r.run();
                serverMs += (long long)(serverCpu(*c) * 1000);
            });
        for (auto& t : threads) t.join();
        cpuSeconds["BM_DeskIngest/" + std::to_string(workers)] =
            ownCpu() - before + double(serverMs) / 1000;
        cpuSeconds["BM_DeskIngest/" + std::to_string(workers) + " (servidor)"] =
            double(serverMs) / 1000;
        if (done != f.count) state.SkipWithError("not every file was ingested");
    }
    state.counters["files/s"] =
        benchmark::Counter(double(f.count), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["rows/s"] =
        benchmark::Counter(double(f.rows), benchmark::Counter::kIsIterationInvariantRate);
    if (workers == 1) f.ingested = name;
}

// COPY TO of every table of the ingested database, then, timed, COPY FROM
// into a fresh one: the server's own floor for writing those rows.
void BM_PlainCopy(benchmark::State& state) {
    Fixture& f = fixture();
    if (f.ingested.empty()) {
        state.SkipWithError("the one-worker ingest did not run");
        return;
    }
    std::vector<std::vector<std::string>> data;
    {
        auto c = desk::connect(QStringLiteral("dbname=") + QString::fromStdString(f.ingested));
        pqxx::work tx(*c);
        for (const char* t : kTables) {
            data.emplace_back();
            pqxx::stream_from s(tx, t);
            std::string line;
            while (s.get_raw_line(line)) {
                if (line.empty() || line.back() != '\n') line += '\n';
                data.back().push_back(line);
            }
            s.complete();
        }
    }
    const std::string name = "zafro_bench_copy";
    for (auto _ : state) {
        state.PauseTiming();
        freshDatabase(name);
        const std::string info = "dbname=" + name;
        PGconn* c = PQconnectdb(info.c_str());
        const double before = ownCpu();
        state.ResumeTiming();
        PQclear(PQexec(c, "BEGIN"));
        for (size_t i = 0; i < std::size(kTables); ++i) {
            PQclear(PQexec(c, (std::string("COPY ") + kTables[i] + " FROM STDIN").c_str()));
            for (const std::string& line : data[i]) PQputCopyData(c, line.data(), int(line.size()));
            PQputCopyEnd(c, nullptr);
            while (PGresult* r = PQgetResult(c)) {
                if (PQresultStatus(r) != PGRES_COMMAND_OK) state.SkipWithError(PQerrorMessage(c));
                PQclear(r);
            }
        }
        PQclear(PQexec(c, "COMMIT"));
        state.PauseTiming();
        cpuSeconds["BM_PlainCopy (servidor)"] = processCpu(PQbackendPID(c));
        cpuSeconds["BM_PlainCopy"] = ownCpu() - before + cpuSeconds["BM_PlainCopy (servidor)"];
        state.ResumeTiming();
        PQfinish(c);
    }
    if (contents(name) != contents(f.ingested)) state.SkipWithError("the copies differ");
    state.counters["rows/s"] =
        benchmark::Counter(double(f.rows), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!serverThere()) return 0;
    fixture();
    std::printf("%d archivos, %lld filas\n", fixture().count, fixture().rows);
    for (int w : {1, 2, 4})
        benchmark::RegisterBenchmark("BM_DeskIngest", BM_DeskIngest)
            ->Arg(w)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PlainCopy", BM_PlainCopy)
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    bench::RatioReporter reporter;
    reporter.addRatio("BM_DeskIngest/1", "BM_PlainCopy", "target <= 2x");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, cpu] : cpuSeconds)
        std::printf("CPU (este proceso y el servidor) %s: %.2f s\n", name.c_str(), cpu);
    if (cpuSeconds.count("BM_PlainCopy") && cpuSeconds["BM_PlainCopy"] > 0)
        for (int w : {1, 2, 4}) {
            const std::string n = "BM_DeskIngest/" + std::to_string(w);
            if (cpuSeconds.count(n))
                std::printf("CPU %s / BM_PlainCopy: %.2fx\n", n.c_str(),
                            cpuSeconds[n] / cpuSeconds["BM_PlainCopy"]);
        }
    for (const QString& m : fixture().memory)
        std::printf("memoria (1 trabajador) tras %s\n", m.toUtf8().constData());
    auto admin = desk::connect(QString());
    pqxx::nontransaction tx(*admin);
    for (const char* db : {"zafro_bench_1", "zafro_bench_2", "zafro_bench_4", "zafro_bench_copy"})
        tx.exec(std::string("DROP DATABASE IF EXISTS ") + db + " WITH (FORCE)");
    benchmark::Shutdown();
    return 0;
}
