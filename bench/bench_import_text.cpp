// Importing a fixed-column text file of 5,000 bars in 50 elements (reading
// the file, the item rows, finding each element, typing every mark into
// the bar grid model and saving each element), against a user's work
// without a file: the same marks typed into the same model, the same
// elements saved, in one transaction as the import runs (target: at most
// 1.2x). Each run starts from a fresh copy of the shipped template opened as
// the program opens it; the stored rows of both are compared after the runs,
// and the program fails when they differ.
//   bench_import_text [--template=<Corvantes.mdb>]   (default: ../bin beside it)
#include "editor/bars/BarEntry.h"
#include "editor/bars/bargrid.h"
#include "import/text/ImportarTexto.h"
#include "store/bootstrap.h"

#include "ratio.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kElements = 50;
constexpr int kBarsPerElement = 100;

namespace BarCol = editor::BarCol;
using import::text::FixedAnswers;

QString templatePath;

struct Element {
    QString group, id, quantity;
    std::vector<QString> marks;
};

// Straight bars, hooks, U-bars and stirrups of four sizes; every mark of an
// element differs, and none raises a message.
std::vector<Element> elements() {
    static const char* const letters[] = {"R", "L", "U", "E"};
    std::vector<Element> out;
    for (int e = 0; e < kElements; ++e) {
        Element el{e < kElements / 2 ? QStringLiteral("VIGAS") : QStringLiteral("COLUMNAS"),
                   QStringLiteral("E-%1").arg(e + 1),
                   QString::number(1 + e % 4),
                   {}};
        for (int b = 0; b < kBarsPerElement; ++b)
            el.marks.push_back(QString::number(3 + b % 4) + QString::number(100 + 10 * b) +
                               letters[b % 4]);
        out.push_back(std::move(el));
    }
    return out;
}

QByteArray textFile(const std::vector<Element>& els) {
    static const char* const codes[] = {"0", "1", "2", "5"};
    auto field = [](const QString& s) { return s.rightJustified(5, QLatin1Char(' ')).toLatin1(); };
    QByteArray out = "VALDRO\r\nITEMS\r\n";
    QString group;
    for (const Element& el : els) {
        if (el.group != group) out += el.group.toLatin1() + "\r\n";
        group = el.group;
        out += field(el.quantity) + el.id.toLatin1() + "\r\n";
    }
    out += "ELEMENTOS\r\n";
    for (const Element& el : els) {
        out += el.id.toLatin1() + "\r\n";
        for (int b = 0; b < kBarsPerElement; ++b) {
            const QString& mark = el.marks[size_t(b)];
            const QString size = mark.left(1);
            out += field(size) + field(size) + field(mark.mid(1, mark.size() - 2)) +
                   field(codes[b % 4]) + "\r\n";
        }
    }
    return out;
}

const editor::ElementKey kList{QStringLiteral("900"),
                               QStringLiteral("9002"),
                               QStringLiteral("Unico"),
                               QStringLiteral("Torre A"),
                               QString(),
                               QStringLiteral("1"),
                               QStringLiteral("1")};

struct Store {
    QTemporaryDir dir;
    std::unique_ptr<store::Database> db;
    Store() {
        const QString working = dir.filePath(QStringLiteral("Zafro.mdb"));
        if (!QFile::copy(templatePath, working)) return;
        QFile(working).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        db = store::Database::open(working);
        store::prepareWorkingConnection(*db);
        db->execute(QStringLiteral(
            "Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'C', 9002)"));
        db->execute(
            QStringLiteral("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) "
                           "Values ('900', '9002', 'O', 1, 1)"));
    }
};

// The product: the file read, the items, the elements found, every bar
// typed; the last element saved as its user saves it on screen.
bool importFile(store::Database& db, const QString& path) {
    FixedAnswers answers;
    import::text::TextImportSettings settings;
    settings.key = kList;
    import::text::ImportarTexto importer(db, answers, settings);
    const import::text::TextImportSummary s = importer.runFile(path);
    return s.readFile && s.barsTyped == kElements * kBarsPerElement && importer.entry().save();
}

// The baseline: the same marks typed by hand into the same model set up as
// the import sets it up, each element saved, the list header written first.
bool typeByHand(store::Database& db, const std::vector<Element>& els) {
    FixedAnswers answers;
    editor::BarEntry entry(&db, answers);
    entry.setVisibleRows(12);
    entry.loadCatalogue();
    entry.setSupplierMarks(true);
    entry.setMetreMarks(false);
    int typed = 0;
    {
        auto tx = db.transaction();
        if (!db.scalar(QStringLiteral(
                           "Select 1 From Lista Where Cliente = ? And Obra = ? And Frente = ? And "
                           "Lista = ?"),
                       {kList.cliente, kList.obra, kList.frente, kList.lista})
                 .isValid())
            db.execute(QStringLiteral(
                           "Insert Into Lista (Cliente, Obra, Frente, Lista) Values (?, ?, ?, ?)"),
                       kList.cliente, kList.obra, kList.frente, kList.lista);
        for (size_t e = 0; e < els.size(); ++e) {
            if (e > 0 && !entry.save()) return false;
            entry.resetDimensions();
            entry.reset();
            editor::ElementKey key = kList;
            key.elemento = els[e].group;
            key.numero = key.plano = els[e].id;
            entry.setKey(key);
            entry.setQuantity(els[e].quantity);
            ui::Sheet& bars = entry.bars();
            int row = 1;
            for (const QString& mark : els[e].marks) {
                bars.setActiveCell(BarCol::Marca, row);
                bars.userEdit(BarCol::Marca, row, mark);
                bars.setActiveCell(BarCol::Cantidad, row);
                bars.userEdit(BarCol::Cantidad, row, QStringLiteral("1"));
                typed += !bars.isEmpty(BarCol::Marca, row);
                entry.resetDimensions();
                ++row;
            }
        }
        tx.commit();
    }
    return typed == kElements * kBarsPerElement && entry.save();
}

// Every stored row of the tables the import writes, as text, in one order.
std::string storedRows(store::Database& db) {
    std::string out;
    for (const char* table : {"Lista", "ListaD", "ResumenListaD", "ValidaMarca"}) {
        sqlite3_stmt* st = nullptr;
        const std::string sql = std::string("Select * From ") + table;
        if (sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            return "error";
        std::vector<std::string> rows;
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string row = table;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const unsigned char* v = sqlite3_column_text(st, c);
                row += '|';
                row += v ? reinterpret_cast<const char*>(v) : "<null>";
            }
            rows.push_back(row);
        }
        sqlite3_finalize(st);
        std::sort(rows.begin(), rows.end());
        for (const std::string& r : rows) out += r + '\n';
    }
    return out;
}

struct Input {
    QTemporaryDir dir;
    std::vector<Element> els = elements();
    QString path = dir.filePath(QStringLiteral("edificio.txt"));
    Input() {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(textFile(els));
    }
};
Input* input = nullptr;

// The stored rows each benchmark's last run left; both must agree, or the
// ratio compares different work. Compared after the runs, so the check costs
// no extra import and typing.
std::string importedRows, typedRows;

template <typename Run> void timed(benchmark::State& state, Run run, std::string& rows) {
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<Store>();
        state.ResumeTiming();
        if (!fresh->db || !run(*fresh->db)) state.SkipWithError("the run did not type every bar");
        state.PauseTiming();
        if (fresh->db) rows = storedRows(*fresh->db);
        fresh.reset();
        state.ResumeTiming();
    }
}

bool rowsDiffer() {
    return !importedRows.empty() && !typedRows.empty() && importedRows != typedRows;
}

void BM_ImportTextFile(benchmark::State& state) {
    timed(
        state, [](store::Database& db) { return importFile(db, input->path); }, importedRows);
}
void BM_TypeMarksByHand(benchmark::State& state) {
    timed(
        state, [](store::Database& db) { return typeByHand(db, input->els); }, typedRows);
    if (rowsDiffer()) state.SkipWithError("the import and the typing stored different rows");
}

// Three runs each, the median compared: one run takes some 15 seconds.
BENCHMARK(BM_ImportTextFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TypeMarksByHand)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    templatePath = QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath() +
                   QStringLiteral("/../bin/Corvantes.mdb");
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--template=", 11) == 0)
            templatePath = QString::fromLocal8Bit(argv[i] + 11);
    Input in;
    input = &in;
    if (!Store().db) {
        std::fprintf(stderr, "no template at %s\n", qPrintable(templatePath));
        return 1;
    }
    bench::RatioReporter reporter;
    reporter.addRatio("BM_ImportTextFile", "BM_TypeMarksByHand", "CPU; target: at most 1.20x");
    const int status = bench::runWithRatios(argc, argv, reporter);
    if (rowsDiffer()) {
        std::fprintf(stderr, "the import and the typing stored different rows\n");
        return 1;
    }
    if (!importedRows.empty() && !typedRows.empty())
        std::printf(
            "stored rows identical: %lld lines of Lista, ListaD, ResumenListaD, ValidaMarca\n",
            static_cast<long long>(std::count(importedRows.begin(), importedRows.end(), '\n')));
    return status;
}
