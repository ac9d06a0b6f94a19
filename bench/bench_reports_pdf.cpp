// The verification listing of a 10,000-row list to PDF (rows read, report
// laid out, every bar's sketch drawn) against a baseline that reads the same
// rows and writes them as a plain text table to PDF, no sketches, in the
// same run (target: at most 3x). Before timing, both PDFs are read back
// with pdftotext and must hold every row's mark.
#include "reports/DocumentPainter.h"
#include "reports/ReportData.h"
#include "reports/layouts.h"
#include "store/files.h"
#include "store/schema.h"

#include "plaintable.h"
#include "ratio.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kRows = 10000;
// With 50 rows per element number, Numero runs from 1 to 200 and Fila from 1 to 50 within each.
constexpr int kRowsPerElement = 50;

struct Shape {
    const char* code;
    const char* name;
    std::vector<std::pair<const char*, double>> dims; // letter, value; angles end in "°" via type
    // Names the letters of dims whose values are angles. These letters are left out of the length
    // and stored with type G.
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

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<store::Database> db;
    reports::Selection selection;

    Fixture() {
        db = store::createDatabase(dir.filePath(QStringLiteral("Zafro.mdb")), store::allTables(),
                                   store::kWorkingVersion);
        db->execute(QStringLiteral(
            "INSERT INTO Empresas (Codigo, Nombre) VALUES ('C1', 'Constructora Andina')"));
        db->execute(QStringLiteral(
            "INSERT INTO Obras (Empresa, Codigo, Nombre) VALUES ('C1', 'O1', 'Edificio')"));
        QStringList columns = {"Tipo",     "Cliente", "Obra",    "Frente",   "Lista",  "Elemento",
                               "Numero",   "Plano",   "Marca",   "Fila",     "MarcaL", "CantidadE",
                               "Cantidad", "Total",   "Calidad", "Diametro", "Figura", "NFigura",
                               "Longitud", "PesoU",   "PesoT"};
        // There are 21 fixed columns plus seven M/T/L slots, 42 in all, and one placeholder per
        // column follows.
        for (int k = 1; k <= 7; ++k)
            columns << QStringLiteral("M%1").arg(k) << QStringLiteral("T%1").arg(k)
                    << QStringLiteral("L%1").arg(k);
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
        const QString insert =
            QStringLiteral("INSERT INTO ListaD (%1) VALUES (%2)")
                .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        auto tx = db->transaction();
        for (int r = 0; r < kRows; ++r) {
            const Shape& s = kShapes[r % std::size(kShapes)];
            double length = 0;
            for (const auto& [letter, v] : s.dims)
                if (!QByteArray(s.angles).contains(letter)) length += v;
            // Size also follows r % 5, so each shape always gets the same size: shape i gets size
            // 3 + i.
            const QString size = QString::number(3 + r % 5);
            // MarcaL joins size, length and "L". For example, r = 3 gives "5122L". Marca is "M"
            // followed by r + 1, which is the text the check later looks for. Total is twice
            // Cantidad, and PesoT is PesoU times Total.
            QVariantList v = {"FI",
                              "C1",
                              "O1",
                              "Unico",
                              "L1",
                              QStringLiteral("Viga"),
                              QString::number(r / kRowsPerElement + 1),
                              "1",
                              QStringLiteral("M%1").arg(r + 1),
                              r % kRowsPerElement + 1,
                              size + QString::number(length) + "L",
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
            // Fills the leading slots with the letter, its type and its value. The remaining slots
            // are padded with nulls so the row matches all 42 placeholders. For example, shape 000
            // fills one slot and leaves 18 nulls.
            for (const auto& [letter, value] : s.dims)
                v << QString::fromLatin1(letter)
                  << (QByteArray(s.angles).contains(letter) ? QStringLiteral("G")
                                                            : QStringLiteral("L"))
                  << value;
            while (v.size() < columns.size()) v << QVariant();
            db->executeWith(insert, v);
        }
        tx.commit();
        // The selection picks exactly the rows filled above.
        selection.cliente = QStringLiteral("C1");
        selection.obra = QStringLiteral("O1");
        selection.frente = QStringLiteral("Unico");
        selection.lista = QStringLiteral("L1");
    }
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
};

Fixture& fixture() {
    // Built on first use, after main has created the application. The check and both benchmarks
    // share it, so the rows are inserted only once.
    static Fixture f;
    return f;
}

// The product: the report as the window and the command line make it.
void verification(const QString& path) {
    Fixture& f = fixture();
    // A fixed date keeps the report's content the same on every run.
    const reports::ReportData data = reports::gatherReport(*f.db, f.selection, QDate(2025, 3, 14));
    const reports::Document doc = reports::buildDocument(reports::ReportKind::Verificacion, data);
    // A failed write is only reported. The run goes on, and any lacking output is caught by the
    // mark check.
    if (!reports::writePdf(doc, path, QPageSize(QPageSize::Letter)))
        std::fprintf(stderr, "PDF not written\n");
}

// The baseline: the same rows' texts, one line each, in columns, a page
// number on every page; no headings, no sketches, no totals.
void plainTable(const QString& path) {
    Fixture& f = fixture();
    // Reads the same rows as the report, with the same filter, and passes them in their stored
    // order to the plain table writer.
    store::Cursor c = f.db->query(
        QStringLiteral("SELECT Marca, MarcaL, Diametro, Calidad, Cantidad, Total, Longitud, PesoU, "
                       "PesoT, Figura, NFigura "
                       "FROM ListaD WHERE Cliente = ? AND Obra = ? AND Lista = ? AND Frente = ? "
                       "ORDER BY Elemento, Numero, Plano, Fila"),
        f.selection.cliente, f.selection.obra, f.selection.lista, f.selection.frente);
    bench::plainTablePdf(c, path);
}

// Every row's mark in the PDF's text.
bool holdsEveryMark(const QString& path) {
    QStringList marks;
    // M1 through M10000 are the Marca values written for rows r = 0 to 9999.
    for (int r = 1; r <= kRows; ++r) marks << QStringLiteral("M%1").arg(r);
    return bench::pdfHoldsEvery(path, marks);
}

void BM_Verificacion(benchmark::State& state) {
    // The path is worked out once. Every iteration overwrites the same file.
    const QString path = fixture().path("verificacion.pdf");
    for (auto _ : state) verification(path);
}

void BM_PlainTable(benchmark::State& state) {
    const QString path = fixture().path("tabla.pdf");
    for (auto _ : state) plainTable(path);
}

} // namespace

// Exactly two timed iterations each, since a single pass over 10,000 rows is long.
BENCHMARK(BM_Verificacion)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PlainTable)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) {
    // The offscreen platform lets QGuiApplication start without a display. It has to be set before
    // the application is built.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Both outputs hold the same rows before either is timed.
    verification(fixture().path("verificacion.pdf"));
    plainTable(fixture().path("tabla.pdf"));
    // Either PDF lacking a mark ends the run with status 1 before any benchmark is timed.
    for (const char* name : {"verificacion.pdf", "tabla.pdf"})
        if (!holdsEveryMark(fixture().path(name))) {
            std::fprintf(stderr, "%s lacks rows\n", name);
            return 1;
        }
    bench::RatioReporter reporter;
    // Pairs the report's timing with the plain table under the 3x target label.
    reporter.addRatio("BM_Verificacion", "BM_PlainTable", "target <= 3.00x");
    return bench::runWithRatios(argc, argv, reporter);
}
