// Saving a 1,000-row bar element of a 20,000-row list (delete, inserts, list
// summary rebuild) through editor::grabaLista, against a hand-written
// baseline on the same connection: one prepared insert of the same rows plus
// the summary statements, in one transaction (target: at most 2x). Also
// reported: the same work as per-row statements in autocommit mode.
#include "editor/storage/persistence.h"
#include "editor/storage/summary.h"
#include "store/files.h"
#include "store/schema.h"

#include "ratio.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kElements = 20;
constexpr int kRows = 1000;

using editor::BarLine;

BarLine barRow(int r) {
    BarLine b;
    const bool straight = r % 10 < 2;
    const QString size = QString::number(3 + r % 6);
    const QString length = r % 10 == 0 ? QStringLiteral("1200") : QString::number(300 + r % 900);
    b.marca = QStringLiteral("M%1").arg(r);
    b.marcaL = straight && r % 10 == 0 ? size + QStringLiteral("1200R") : size + length + QStringLiteral("L");
    b.diametro = size;
    b.longitud = length;
    b.nFigura = straight ? QStringLiteral("Recta") : QStringLiteral("Gancho");
    b.cantidad = QString::number(1 + r % 7);
    b.total = QString::number(3 * (1 + r % 7));
    b.calidad = QStringLiteral("W60");
    b.figura = straight ? QStringLiteral("000") : QStringLiteral("100");
    b.pesoU = QString::number(0.994 * length.toDouble() / 100, 'f', 4);
    b.pesoT = QString::number(0.994 * length.toDouble() / 100 * 3 * (1 + r % 7), 'f', 4);
    b.imagen = QStringLiteral("100.jpg");
    b.dims[0] = {QStringLiteral("A"), QStringLiteral("L"), length};
    if (!straight) b.dims[1] = {QStringLiteral("B"), QStringLiteral("L"), QStringLiteral("15")};
    return b;
}

editor::SaveInput element(int e) {
    editor::SaveInput in;
    in.key = {QStringLiteral("C01"), QStringLiteral("O1"), e % 2 ? QStringLiteral("Norte") : QStringLiteral("Unico"),
              QStringLiteral("Torre A"), QStringLiteral("E%1").arg(e), QStringLiteral("1"), QStringLiteral("1")};
    in.cantidadE = QStringLiteral("3");
    in.pesoE = QStringLiteral("5000");
    for (int r = 0; r < kRows; ++r) in.bars.push_back(barRow(r));
    in.bars.emplace_back();
    return in;
}

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<store::Database> db;
    editor::SaveInput input = element(0);

    Fixture() {
        db = store::createDatabase(dir.filePath(QStringLiteral("Zafro.mdb")), store::allTables(),
                                   store::kWorkingVersion);
        for (int e = 0; e < kElements; ++e) editor::grabaLista(*db, element(e));
    }
    void exec(const char* sql) { sqlite3_exec(db->handle(), sql, nullptr, nullptr, nullptr); }
};

// Plain values of the element's rows, ready to bind.
struct PlainRow {
    std::vector<std::string> text; // per column, empty = null
    std::vector<double> num;
    std::vector<bool> isNum;
};

// ListaD columns in the order of the baseline insert.
const char* const kColumns[] = {"Tipo", "Cliente", "Obra", "Frente", "Lista", "Elemento", "Numero", "Plano",
                                "Marca", "Fila", "MarcaL", "CantidadE", "PesoE", "Cantidad", "Total",
                                "Calidad", "Diametro", "Figura", "NFigura", "Longitud", "PesoU", "PesoT",
                                "Imagen", "M1", "T1", "L1", "M2", "T2", "L2"};
constexpr int kColumnCount = int(std::size(kColumns));

std::vector<PlainRow> plainRows(const editor::SaveInput& in) {
    std::vector<PlainRow> rows;
    for (int r = 0; r < kRows; ++r) {
        const BarLine& b = in.bars[size_t(r)];
        auto t = [](const QString& s) { return s.toStdString(); };
        PlainRow p;
        p.text = {"FI", t(in.key.cliente), t(in.key.obra), t(in.key.frente), t(in.key.lista), t(in.key.elemento),
                  t(in.key.numero), t(in.key.plano), t(b.marca), "", t(b.marcaL), "", "", "", "", t(b.calidad),
                  t(b.diametro), t(b.figura), t(b.nFigura), "", "", "", t(b.imagen), t(b.dims[0].letra),
                  t(b.dims[0].tipo), "", t(b.dims[1].letra), t(b.dims[1].tipo), ""};
        p.num = {0, 0, 0, 0, 0, 0, 0, 0, 0, double(r + 1), 0, 3, 5000, b.cantidad.toDouble(), b.total.toDouble(),
                 0, 0, 0, 0, b.longitud.toDouble(), b.pesoU.toDouble(), b.pesoT.toDouble(), 0, 0, 0,
                 b.dims[0].valor.toDouble(), 0, 0, b.dims[1].valor.toDouble()};
        p.isNum.assign(kColumnCount, false);
        for (int c : {9, 11, 12, 13, 14, 19, 20, 21, 25, 28}) p.isNum[size_t(c)] = true;
        rows.push_back(std::move(p));
    }
    return rows;
}

std::string insertSql() {
    std::string cols, marks;
    for (int c = 0; c < kColumnCount; ++c) {
        cols += std::string(c ? "," : "") + kColumns[c];
        marks += c ? ",?" : "?";
    }
    return "INSERT INTO ListaD (" + cols + ") VALUES (" + marks + ")";
}

// The summary statements written out by hand, list key bound as ?1 ?2 ?3.
const char* const kSummary[] = {
    "DELETE FROM ResumenListaD WHERE Cliente=?1 AND Obra=?2 AND Lista=?3",
    "INSERT INTO ResumenListaD (Tipo,Cliente,Obra,Frente,Lista,Elemento,Numero,Diametro,Calidad,Marca,Peso) "
    "SELECT Tipo,Cliente,Obra,Frente,Lista,Elemento,Numero,'PS','W60',Marca,Sum(Round(PesoT,3)) FROM ListaD "
    "WHERE Cliente=?1 AND Obra=?2 AND Lista=?3 AND Tipo='PS' AND (Figura<>'000' OR Figura IS NULL) "
    "AND (Longitud NOT IN ('600','900','1200') OR Longitud IS NULL) "
    "GROUP BY Tipo,Cliente,Obra,Frente,Lista,Elemento,Numero,Marca,Longitud",
    "INSERT INTO ResumenListaD (Tipo,Cliente,Obra,Frente,Lista,Elemento,Numero,Diametro,Calidad,Marca,Peso) "
    "SELECT Tipo,Cliente,Obra,Frente,Lista,Elemento,Numero,Diametro,Calidad,Diametro,Sum(Round(PesoT,3)) "
    "FROM ListaD WHERE Cliente=?1 AND Obra=?2 AND Lista=?3 AND Tipo='FI' AND Figura<>'000' "
    "GROUP BY Cliente,Frente,Obra,Lista,Elemento,Numero,Diametro,Calidad",
    "INSERT INTO ResumenListaD (Tipo,Cliente,Obra,Frente,Lista,Elemento,Numero,Diametro,Calidad,Marca,Peso) "
    "SELECT 'PS',Cliente,Obra,Frente,Lista,'Productos Stock','PS002','PS',Calidad,MarcaL,Sum(Round(PesoT,3)) "
    "FROM ListaD WHERE Cliente=?1 AND Obra=?2 AND Lista=?3 AND Figura='000' AND Longitud IN ('1200','900','600') "
    "GROUP BY Cliente,Obra,Frente,Lista,Calidad,MarcaL",
    "INSERT INTO ResumenListaD (Tipo,Cliente,Obra,Frente,Lista,Elemento,Numero,Diametro,Calidad,Marca,Peso) "
    "SELECT 'MA',Cliente,Obra,Frente,Lista,'Productos Stock','MA002','',Calidad,Marca,Sum(PesoT) FROM ListaD "
    "WHERE Cliente=?1 AND Obra=?2 AND Lista=?3 AND Tipo='MA' GROUP BY Cliente,Obra,Frente,Lista,Diametro,Calidad,Marca",
    "CREATE TEMP TABLE IF NOT EXISTS s AS SELECT * FROM ResumenListaD WHERE 0",
    "DELETE FROM temp.s",
    "INSERT INTO temp.s (Tipo,Cliente,Obra,Frente,Lista,Elemento,Numero,Diametro,Calidad,Peso) "
    "SELECT Tipo,Cliente,Obra,Frente,Lista,Elemento,Numero,Diametro,Calidad,Sum(Round(PesoT,3)) FROM ListaD "
    "WHERE Cliente=?1 AND Obra=?2 AND Lista=?3 AND Tipo='FI' AND Figura='000' "
    "AND Longitud NOT IN ('1200','900','600') GROUP BY Tipo,Cliente,Frente,Obra,Lista,Elemento,Numero,Diametro,Calidad",
    "UPDATE ResumenListaD AS r SET Peso=r.Peso+s.Peso FROM temp.s AS s WHERE r.Cliente=s.Cliente "
    "AND r.Obra=s.Obra AND r.Lista=s.Lista AND r.Frente=s.Frente AND r.Elemento=s.Elemento AND r.Numero=s.Numero "
    "AND r.Tipo=s.Tipo AND r.Diametro=s.Diametro AND r.Calidad=s.Calidad",
    "INSERT INTO ResumenListaD (Tipo,Cliente,Obra,Frente,Lista,Elemento,Numero,Diametro,Calidad,Marca,Peso) "
    "SELECT Tipo,Cliente,Obra,Frente,Lista,Elemento,Numero,Diametro,Calidad,Diametro,Peso FROM temp.s AS s "
    "WHERE NOT EXISTS (SELECT 1 FROM ResumenListaD AS r WHERE r.Cliente=s.Cliente AND r.Obra=s.Obra "
    "AND r.Lista=s.Lista AND r.Frente=s.Frente AND r.Elemento=s.Elemento AND r.Numero=s.Numero "
    "AND r.Tipo=s.Tipo AND r.Diametro=s.Diametro AND r.Calidad=s.Calidad)",
};

// Stock-bar marks to item codes, one CASE over every mark.
const std::string& markStatement() {
    static const std::string sql = [] {
        std::string cases, in;
        for (const QString& m : editor::stockBarMarks()) {
            const std::string mark = m.toStdString(), code = editor::stockBarItemCode(m).toStdString();
            cases += " WHEN '" + mark + "' THEN '" + code + "'";
            in += (in.empty() ? "'" : ",'") + mark + "'";
        }
        return "UPDATE ResumenListaD SET Marca=CASE Marca" + cases +
               " ELSE Marca END WHERE Cliente=?1 AND Obra=?2 AND Lista=?3 AND Marca IN (" + in + ")";
    }();
    return sql;
}

void run(sqlite3* h, const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i) {
        static const char* key[] = {"C01", "O1", "Torre A"};
        sqlite3_bind_text(st, i, key[i - 1], -1, SQLITE_STATIC);
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
    }
    sqlite3_finalize(st);
}

// The element's delete, its inserts and the summary, hand-written.
void handWritten(sqlite3* h, const std::vector<PlainRow>& rows, bool oneTransaction) {
    if (oneTransaction) sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    run(h, "DELETE FROM ListaD WHERE Cliente='C01' AND Obra='O1' AND Frente='Unico' AND Lista='Torre A' "
           "AND Elemento='E0' AND Numero='1' AND Plano='1' AND Tipo='FI'");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, insertSql().c_str(), -1, &st, nullptr);
    for (const PlainRow& p : rows) {
        for (int c = 0; c < kColumnCount; ++c) {
            if (p.isNum[size_t(c)]) sqlite3_bind_double(st, c + 1, p.num[size_t(c)]);
            else if (p.text[size_t(c)].empty()) sqlite3_bind_null(st, c + 1);
            else sqlite3_bind_text(st, c + 1, p.text[size_t(c)].c_str(), -1, SQLITE_STATIC);
        }
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    for (const char* sql : kSummary) run(h, sql);
    run(h, markStatement().c_str());
    if (oneTransaction) sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
}

void BM_GrabaLista(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        const auto r = editor::grabaLista(*f.db, f.input);
        if (!r.saved) state.SkipWithError(r.message.toStdString().c_str());
    }
}

void BM_HandWritten(benchmark::State& state) {
    Fixture f;
    const auto rows = plainRows(f.input);
    for (auto _ : state) handWritten(f.db->handle(), rows, true);
}

double wallSeconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Every statement commits on its own, so it waits on the disk: its wall time
// is compared with the one-transaction baseline's, run alongside.
void BM_Autocommit(benchmark::State& state) {
    Fixture f;
    const auto rows = plainRows(f.input);
    double autocommit = 0, oneTransaction = 0;
    for (auto _ : state) {
        const double t = wallSeconds([&] { handWritten(f.db->handle(), rows, false); });
        state.SetIterationTime(t);
        autocommit += t;
        state.PauseTiming();
        oneTransaction += wallSeconds([&] { handWritten(f.db->handle(), rows, true); });
        state.ResumeTiming();
    }
    state.counters["wall_vs_one_transaction"] = autocommit / oneTransaction;
}

} // namespace

BENCHMARK(BM_GrabaLista)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_HandWritten)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Autocommit)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

int main(int argc, char** argv) {
    bench::RatioReporter reporter;
    reporter.addRatio("BM_GrabaLista", "BM_HandWritten", "target <= 2.00x");
    reporter.addRatio("BM_Autocommit", "BM_HandWritten", "per-row autocommit, CPU time; wall ratio in its counter");
    return bench::runWithRatios(argc, argv, reporter);
}
