// Bundle tags of a 10,000-row list to PDF (positions worked out, rows read,
// every tag drawn with its sketch and its PDF417 barcode; one tag a page on
// the roll, eight on an A4 sheet)
// against a baseline that reads the same rows and writes them as a plain
// text table to PDF, as the reports' benchmark does (target: at most 3x).
// Before timing, both PDFs must hold every row's position. Memory: the
// peak resident size after a 2,000-row sheet and after a 10,000-row one,
// and what each further tag added (the tags are drawn page by page and not
// kept; what remains is a digest per distinct bar for its position, the
// PDF's table of objects and SQLite's page cache, which stops at 2 MB).
#include "reports/tags/TagPainter.h"
#include "store/files.h"
#include "store/schema.h"

#include "plaintable.h"
#include "ratio.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kRows = 10000;
constexpr int kSmallRows = 2000;
constexpr int kRowsPerElement = 50;

struct Shape {
    const char* code;
    const char* name;
    std::vector<std::pair<const char*, double>> dims;
    const char* angles;
};

const Shape kShapes[] = {
    {"000", "RECTA", {{"A", 600}}, ""},
    {"204", "ESCUADRA CON GANCHO", {{"A", 60}, {"C", 300}, {"E", 20}}, ""},
    {"201", "U", {{"A", 20}, {"C", 150}, {"E", 20}}, ""},
    {"501",
     "ESTRIBO",
     {{"A", 11}, {"B", 135}, {"C", 30}, {"E", 20}, {"G", 30}, {"I", 20}, {"K", 11}},
     "B"},
    {"103", "DOBLEZ A ANGULO", {{"A", 100}, {"B", 45}, {"C", 200}}, "B"},
};

// A list of `rows` bars, every one a bar of its own (its first leg grows
// row by row) under a mark that is its position.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<store::Database> db;

    Fixture() {
        db = store::createDatabase(dir.filePath(QStringLiteral("Zafro.mdb")), store::allTables(),
                                   store::kWorkingVersion);
        db->execute(QStringLiteral(
            "INSERT INTO Empresas (Codigo, Nombre) VALUES ('C1', 'Constructora Andina')"));
        db->execute(QStringLiteral(
            "INSERT INTO Obras (Empresa, Codigo, Nombre) VALUES ('C1', 'O1', 'Edificio')"));
        fill(QStringLiteral("L1"), kRows);
        fill(QStringLiteral("L2"), kSmallRows);
    }

    void fill(const QString& lista, int rows) {
        QStringList columns = {"Tipo",     "Cliente", "Obra",    "Frente",   "Lista",  "Elemento",
                               "Numero",   "Plano",   "Marca",   "Fila",     "MarcaL", "CantidadE",
                               "Cantidad", "Total",   "Calidad", "Diametro", "Figura", "NFigura",
                               "Longitud", "PesoU",   "PesoT"};
        for (int k = 1; k <= 7; ++k)
            columns << QStringLiteral("M%1").arg(k) << QStringLiteral("T%1").arg(k)
                    << QStringLiteral("L%1").arg(k);
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
        const QString insert =
            QStringLiteral("INSERT INTO ListaD (%1) VALUES (%2)")
                .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        auto tx = db->transaction();
        for (int r = 0; r < rows; ++r) {
            const Shape& s = kShapes[r % std::size(kShapes)];
            const double grow = r / std::size(kShapes);
            double length = grow;
            for (const auto& [letter, v] : s.dims)
                if (!QByteArray(s.angles).contains(letter)) length += v;
            const QString size = QString::number(3 + r % 5);
            QVariantList v = {"FI",
                              "C1",
                              "O1",
                              "Unico",
                              lista,
                              QStringLiteral("Viga"),
                              QString::number(r / kRowsPerElement + 1),
                              "1",
                              QStringLiteral("M%1").arg(r + 1),
                              r % kRowsPerElement + 1,
                              QStringLiteral("P%1").arg(r + 1),
                              2,
                              1 + r % 7,
                              2 * (1 + r % 7),
                              "W60",
                              size,
                              s.code,
                              s.name,
                              QString::number(length),
                              length / 100,
                              length / 100 * 2 * (1 + r % 7)};
            bool first = true;
            for (const auto& [letter, value] : s.dims) {
                const bool angle = QByteArray(s.angles).contains(letter);
                v << QString::fromLatin1(letter)
                  << (angle ? QStringLiteral("G") : QStringLiteral("L"))
                  << (first ? value + grow : value);
                first = false;
            }
            while (v.size() < columns.size()) v << QVariant();
            db->executeWith(insert, v);
        }
        tx.commit();
    }
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    exchange::ListKey list(const char* lista = "L1") const {
        return {QStringLiteral("C1"), QStringLiteral("O1"), QStringLiteral("Unico"),
                QLatin1String(lista)};
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// The product: the tags as the window and the command line write them.
int tags(const QString& path, reports::TagSheet sheet = reports::TagSheet::Roll,
         const char* lista = "L1") {
    Fixture& f = fixture();
    const reports::TagsOutcome o = reports::writeTags(path, sheet, *f.db, f.list(lista), {});
    if (!o.written) std::fprintf(stderr, "tags not written: %s\n", qPrintable(o.error));
    return o.tags;
}

// The baseline: the same rows' texts, one line each, in columns, a page
// number on every page; no tags, no sketches, no barcodes.
void plainTable(const QString& path) {
    Fixture& f = fixture();
    store::Cursor c = f.db->query(
        QStringLiteral("SELECT MarcaL, Marca, Diametro, Calidad, Cantidad, Total, Longitud, "
                       "PesoU, PesoT, Figura, NFigura "
                       "FROM ListaD WHERE Cliente = 'C1' AND Obra = 'O1' AND Lista = 'L1' AND "
                       "Frente = 'Unico' ORDER BY Elemento, Numero, Plano, Fila"));
    bench::plainTablePdf(c, path);
}

// Every row's position ("P1" ... "P10000") in the PDF's text.
bool holdsEveryPosition(const QString& path) {
    QStringList positions;
    for (int r = 1; r <= kRows; ++r) positions << QStringLiteral("P%1").arg(r);
    return bench::pdfHoldsEvery(path, positions);
}

long peakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void BM_Etiquetas(benchmark::State& state) {
    const QString path = fixture().path("etiquetas.pdf");
    for (auto _ : state) tags(path);
}

void BM_EtiquetasA4(benchmark::State& state) {
    const QString path = fixture().path("hojas.pdf");
    for (auto _ : state) tags(path, reports::TagSheet::A4);
}

void BM_PlainTable(benchmark::State& state) {
    const QString path = fixture().path("tabla.pdf");
    for (auto _ : state) plainTable(path);
}

} // namespace

BENCHMARK(BM_Etiquetas)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_EtiquetasA4)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PlainTable)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The peak after the small sheet, then after the large one: drawn page
    // by page, the large one needs no more.
    tags(fixture().path("pequena.pdf"), reports::TagSheet::Roll, "L2");
    const long small = peakKb();
    const int made = tags(fixture().path("etiquetas.pdf"));
    const long large = peakKb();
    plainTable(fixture().path("tabla.pdf"));
    if (made != kRows) {
        std::fprintf(stderr, "%d tags for %d rows\n", made, kRows);
        return 1;
    }
    for (const char* name : {"etiquetas.pdf", "tabla.pdf"})
        if (!holdsEveryPosition(fixture().path(name))) {
            std::fprintf(stderr, "%s lacks rows\n", name);
            return 1;
        }
    bench::RatioReporter reporter;
    reporter.addRatio("BM_Etiquetas", "BM_PlainTable", "target <= 3.00x");
    reporter.addRatio("BM_EtiquetasA4", "BM_PlainTable", "target <= 3.00x");
    char note[200];
    std::snprintf(note, sizeof note,
                  "peak memory: %ld kB after %d tags, %ld kB after %d tags: %.0f bytes a further "
                  "tag (a tag's page alone is about 5,500 bytes before compression)",
                  small, kSmallRows, large, kRows,
                  1024.0 * double(large - small) / (kRows - kSmallRows));
    reporter.addNote(note);
    return bench::runWithRatios(argc, argv, reporter);
}
