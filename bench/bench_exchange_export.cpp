// Writing the exchange file of a 20,000-row list (template copy, the eight
// tables, commit) through exchange::writeExchangeFile, against the limit: the
// same file made by hand with one INSERT ... SELECT per table over the
// attached copy, on a plain SQLite connection (target: at most 2x). Both
// files are compared before timing.
#include "exchange/exchangefile.h"
#include "store/files.h"
#include "store/schema.h"

#include "ratio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <string>

namespace {

// Rows in each of the three fixture lists, so ListaD holds 60,000 rows; BM_ExportList also uses it
// as a floor on the dump's length, so a dump shorter than 20,000 characters fails even when both
// files agree.
constexpr int kRows = 20000;

// The key of the list sent: the middle list the fixture fills, and the same four values
// handWritten binds to ?1 through ?4.
ui::ListChoice theList() {
    ui::ListChoice c;
    c.cliente = QStringLiteral("C01");
    c.obra = QStringLiteral("O1");
    c.frente = QStringLiteral("Unico");
    c.lista = QStringLiteral("Torre A");
    return c;
}

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<store::Database> db;
    // This relies on dir being declared before envios: members are initialized in declaration
    // order, so the temporary directory exists before its path is taken.
    QString envios = dir.filePath(QStringLiteral("Envios"));

    // Builds a working database with every table and an empty exchange template at envios, then
    // fills ListaD through a recursive CTE that counts i from 1 to kRows; i drives the varying
    // columns, e.g. i=15 gives Diametro 3+15%6=6, Cantidad 1+15%7=2 and Total 6, while rows with
    // i%10<2 get Figura '000' and NULL M2, L2 and T2.
    Fixture() {
        db = store::createDatabase(dir.filePath(QStringLiteral("Zafro.mdb")), store::allTables(),
                                   store::kWorkingVersion);
        // The returned handle is a temporary that is dropped at the end of the statement; only the
        // template file at envios is kept.
        store::createDatabase(envios, store::exchangeTables(), store::kExchangeVersion);
        // One company, obra, contact and list header, so each single-row exchange table finds
        // exactly one match for the key.
        db->executeScript(
            QStringLiteral("INSERT INTO Empresas (Codigo, Nombre) VALUES ('C01', 'Constructora');"
                           "INSERT INTO Obras (Empresa, Codigo, Nombre, Marca, Centimetros) VALUES "
                           "('C01', 'O1', 'Torre', 1, 1);"
                           "INSERT INTO ContactosObras (Empresa, Obra, Codigo, Tipo, Nombre) "
                           "VALUES ('C01', 'O1', '1', '2', 'Ana');"
                           "INSERT INTO Lista (Cliente, Obra, Frente, Lista, Pesop) VALUES ('C01', "
                           "'O1', 'Unico', 'Torre A', 0);"));
        // Three lists of 20,000 rows; the middle one is sent.
        for (const char* lista : {"Torre 0", "Torre A", "Torre B"})
            db->execute(
                QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                    "INSERT INTO ListaD (Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, "
                    "Plano, Marca, "
                    "Fila, MarcaL, CantidadE, PesoE, Cantidad, Total, Calidad, Diametro, Figura, "
                    "NFigura, "
                    "Longitud, PesoU, PesoT, Imagen, M1, L1, T1, M2, L2, T2, Codigo) "
                    "SELECT 'FI', 'C01', 'O1', 'Unico', ?, 'E' || (i / 100), '1', '1', i, i, "
                    "(3 + i % 6) || (300 + i % 900), 3, 5000, 1 + i % 7, 3 * (1 + i % 7), 'W60', "
                    "3 + i % 6, CASE WHEN i % 10 < 2 THEN '000' ELSE '100' END, 'Gancho', "
                    "300 + i % 900, 2.98, 5.96 * (1 + i % 7), '100.jpg', 'A', 300 + i % 900, 'L', "
                    "CASE WHEN i % 10 < 2 THEN NULL ELSE 'B' END, CASE WHEN i % 10 < 2 THEN NULL "
                    "ELSE 15 END, "
                    "CASE WHEN i % 10 < 2 THEN NULL ELSE 'L' END, NULL FROM n"),
                kRows, QString::fromLatin1(lista));
    }
};

// The hand-written statements: the same copy, substitutes spelled out.
std::vector<std::string> handStatements() {
    // listad names the target columns of envio.ListaD and sel holds the matching expressions over
    // main.ListaD; entry k of one feeds entry k of the other.
    std::string listad, sel;
    for (const char* c :
         {"Tipo", "Cliente", "Obra", "Frente", "Lista", "Elemento", "Numero", "Plano", "Marca",
          "Fila", "MarcaL", "CantidadE", "PesoE", "Cantidad", "Total"}) {
        listad += std::string(listad.empty() ? "" : ",") + c;
        sel += std::string(sel.empty() ? "" : ",") + c;
    }
    // A NULL in any of these text columns becomes a single space.
    for (const char* c : {"Calidad", "Diametro", "Figura", "NFigura", "Longitud"}) {
        listad += std::string(",") + c;
        sel += std::string(",COALESCE(") + c + ",' ')";
    }
    listad += ",PesoU,PesoT,Imagen";
    sel += ",PesoU,PesoT,COALESCE(Imagen,' ')";
    // Builds the 15 dimension triples: a NULL M becomes an empty string, a NULL L becomes 0 and a
    // NULL T becomes a space; for example, k=2 appends ",M2,L2,T2" and
    // ",COALESCE(M2,''),COALESCE(L2,0),COALESCE(T2,' ')".
    for (int k = 1; k <= 15; ++k) {
        const std::string n = std::to_string(k);
        listad += ",M" + n + ",L" + n + ",T" + n;
        sel += ",COALESCE(M" + n + ",''),COALESCE(L" + n + ",0),COALESCE(T" + n + ",' ')";
    }
    for (const char* c : {"Codigo", "Fabricacion", "Transporte", "LongitudR", "PesoTR"}) {
        listad += std::string(",") + c;
        sel += std::string(",COALESCE(") + c + ",0)";
    }
    // The parameters are numbered, so a statement that uses only ?1 and ?2 reports a parameter
    // count of 2, and handWritten binds just the first two key values; ORDER BY rowid keeps
    // insertion order.
    const std::string key =
        " WHERE Cliente=?1 AND Obra=?2 AND Frente=?3 AND Lista=?4 ORDER BY rowid";
    // Obras columns whose NULLs become 0; every other column is copied as is. The INSERT names no
    // target columns, so this schema order must match envio.Obras position by position.
    const std::string obrasZero[] = {"DuracionE", "ConsumoT", "FacturaOb", "FacturaOf",
                                     "FacturaC",  "CertOb",   "CertOf",    "CertC",
                                     "GruaDe",    "Tiempo",   "Frentes",   "HoraLLegada"};
    std::string obras;
    for (const QString& c : store::findTable(QStringLiteral("Obras"))->columnNames()) {
        const std::string name = c.toStdString();
        bool zero = false;
        for (const std::string& z : obrasZero) zero = zero || z == name;
        obras += std::string(obras.empty() ? "" : ",") + (zero ? "COALESCE(" + name + ",0)" : name);
    }
    std::string digita;
    const QStringList mallas = store::findTable(QStringLiteral("DigitaDMallas"))->columnNames();
    // The first seven DigitaDMallas columns are copied as they are; from index 7 on, a NULL
    // becomes 0.
    for (int i = 0; i < mallas.size(); ++i)
        digita +=
            std::string(i ? "," : "") +
            (i >= 7 ? "COALESCE(" + mallas[i].toStdString() + ",0)" : mallas[i].toStdString());
    // One statement per exchange table, eight in all; Empresas, Obras, Lista and DigitaMallas take
    // at most one row.
    return {
        "INSERT INTO envio.Empresas SELECT * FROM main.Empresas WHERE Codigo=?1 ORDER BY rowid "
        "LIMIT 1",
        "INSERT INTO envio.Obras SELECT " + obras +
            " FROM main.Obras WHERE Empresa=?1 AND Codigo=?2 ORDER BY rowid LIMIT 1",
        "INSERT INTO envio.Lista SELECT Cliente,Obra,Frente,Lista,COALESCE(Identificacion,' "
        "'),OrdenC,"
        "COALESCE(Zona,' '),COALESCE(Plano,' "
        "'),Fecha,Desde,Hasta,Pesop,COALESCE(PesoE,0),Observaciones "
        "FROM main.Lista" +
            key + " LIMIT 1",
        "INSERT INTO envio.ListaD (" + listad + ") SELECT " + sel + " FROM main.ListaD" + key,
        "INSERT INTO envio.DigitaMallas (Cliente,Obra,Frente,Lista,Numero) SELECT "
        "Cliente,Obra,Frente,Lista,"
        "COALESCE(Numero,' ') FROM main.DigitaMallas" +
            key + " LIMIT 1",
        "INSERT INTO envio.DigitaDMallas SELECT " + digita + " FROM main.DigitaDMallas" + key,
        "INSERT INTO envio.ContactosObras SELECT * FROM main.ContactosObras WHERE Empresa=?1 AND "
        "Obra=?2 "
        "ORDER BY rowid",
        "INSERT INTO envio.FigurasP SELECT * FROM main.FigurasP WHERE Empresa=?1 ORDER BY rowid",
    };
}

void handWritten(sqlite3* h, const QString& envios, const QString& target) {
    // Built on the first call and kept for the whole process, so later calls skip the schema
    // lookups.
    static const std::vector<std::string> statements = handStatements();
    // The old file is removed first because QFile::copy does not overwrite an existing file, so
    // every run starts from a fresh copy of the template.
    QFile::remove(target);
    QFile::copy(envios, target);
    sqlite3_stmt* attach = nullptr;
    sqlite3_prepare_v2(h, "ATTACH DATABASE ?1 AS envio", -1, &attach, nullptr);
    const QByteArray path = target.toUtf8();
    // SQLITE_STATIC needs path to outlive the step; it does, because path stays in scope until
    // after finalize.
    sqlite3_bind_text(attach, 1, path.constData(), -1, SQLITE_STATIC);
    sqlite3_step(attach);
    sqlite3_finalize(attach);
    // All eight inserts go into one transaction, so the file is committed once.
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    static const char* key[] = {"C01", "O1", "Unico", "Torre A"};
    for (const std::string& sql : statements) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr);
        // Binds key[i-1] to ?i: Empresas and FigurasP get only C01, Obras and ContactosObras get
        // C01 and O1, and the list tables get all four values.
        for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i)
            sqlite3_bind_text(st, i, key[i - 1], -1, SQLITE_STATIC);
        // An INSERT yields no rows, so this loop only steps until the statement finishes or fails.
        while (sqlite3_step(st) == SQLITE_ROW) {}
        sqlite3_finalize(st);
    }
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    // Detaching lets the next call remove target, copy it again and attach it under the same name.
    sqlite3_exec(h, "DETACH DATABASE envio", nullptr, nullptr, nullptr);
}

// Every table of a file as one text, to compare the two files.
std::string dump(const QString& path) {
    // Opens the file read-only and writes each value as its type name, a colon and its text, with
    // rows in rowid order and tables in exchangeTables order, so a value stored with another type
    // differs even when its text matches.
    auto db = store::Database::open(path, store::Database::Mode::ReadOnlyUntrusted);
    std::string out;
    for (const store::Table& t : store::exchangeTables()) {
        store::Cursor c = db->query(QStringLiteral("SELECT * FROM ") + t.name +
                                    QStringLiteral(" ORDER BY rowid"));
        while (c.next()) {
            for (int i = 0; i < c.columnCount(); ++i)
                out += std::string(c.value(i).typeName() ? c.value(i).typeName() : "null") + ":" +
                       c.value(i).toString().toStdString() + "|";
            out += "\n";
        }
    }
    return out;
}

// Opens the working database through SQLite directly, bypassing store::Database; the caller closes
// the handle.
sqlite3* plainConnection(const Fixture& f) {
    sqlite3* h = nullptr;
    sqlite3_open(f.dir.filePath(QStringLiteral("Zafro.mdb")).toUtf8().constData(), &h);
    return h;
}

// Writes both files once and compares their dumps; only then does it time writeExchangeFile alone,
// rewriting the same product path on every iteration.
void BM_ExportList(benchmark::State& state) {
    Fixture f;
    const QString product = f.dir.filePath(QStringLiteral("producto"));
    const QString baseline = f.dir.filePath(QStringLiteral("base"));
    exchange::writeExchangeFile(*f.db, f.envios, product, theList(), std::nullopt);
    sqlite3* h = plainConnection(f);
    handWritten(h, f.envios, baseline);
    sqlite3_close(h);
    const std::string a = dump(product), b = dump(baseline);
    // The length floor also catches the case where both files are equally empty.
    if (a != b || a.size() < size_t(kRows)) state.SkipWithError("the two files differ");
    for (auto _ : state)
        exchange::writeExchangeFile(*f.db, f.envios, product, theList(), std::nullopt);
}

// The limit: the same handWritten run, with one connection held open across all iterations.
void BM_InsertSelect(benchmark::State& state) {
    Fixture f;
    sqlite3* h = plainConnection(f);
    const QString baseline = f.dir.filePath(QStringLiteral("base"));
    for (auto _ : state) handWritten(h, f.envios, baseline);
    sqlite3_close(h);
}

// Uses a steady clock, which wall-clock adjustments cannot move.
double wallSeconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both wait on the disk at their commit: wall times, alternated.
void BM_ExportListWall(benchmark::State& state) {
    // Alternates product and baseline within each iteration, so changing disk conditions affect
    // both; only the product's time is reported, while the baseline's time is summed with the
    // timer paused.
    Fixture f;
    sqlite3* h = plainConnection(f);
    const QString product = f.dir.filePath(QStringLiteral("producto"));
    const QString baseline = f.dir.filePath(QStringLiteral("base"));
    double mine = 0, limit = 0;
    for (auto _ : state) {
        const double t = wallSeconds([&] {
            exchange::writeExchangeFile(*f.db, f.envios, product, theList(), std::nullopt);
        });
        // With UseManualTime, this value is the iteration's reported time.
        state.SetIterationTime(t);
        mine += t;
        state.PauseTiming();
        limit += wallSeconds([&] { handWritten(h, f.envios, baseline); });
        state.ResumeTiming();
    }
    sqlite3_close(h);
    // The ratio of the summed wall times; for example, 0.30 s against 0.20 s gives 1.5.
    state.counters["wall_vs_insert_select"] = mine / limit;
}

} // namespace

// Each of these two runs for at least two seconds.
BENCHMARK(BM_ExportList)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_InsertSelect)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// Exactly ten alternated rounds, measured by manual timing.
BENCHMARK(BM_ExportListWall)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

int main(int argc, char** argv) {
    // The QCoreApplication is created before any benchmark runs, so the Qt file and path classes
    // have an application object.
    QCoreApplication app(argc, argv);
    bench::RatioReporter reporter;
    // Pairs BM_ExportList's CPU time with BM_InsertSelect's under the 2x target.
    reporter.addRatio("BM_ExportList", "BM_InsertSelect", "CPU; target <= 2.00x");
    return bench::runWithRatios(argc, argv, reporter);
}
