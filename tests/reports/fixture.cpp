/*
 * Builds the database every report test starts from: a client, a project, two lists of bar
 * elements and a stock product, saved through the editor's grabaLista so the tables hold what the
 * editor itself writes. The bar helper derives each line's mark, totals and weights from its
 * arguments and the diameter catalogue, and the save helper wraps lines into one element. The
 * fixture also gives the example selection, a list's summary weight, and a reader that turns a PDF
 * back into text page by page.
 */
#include "fixture.h"

#include "editor/storage/persistence.h"

#include <QProcess>

#include <tuple>

using namespace editor;

namespace reports_test {

namespace {

struct Dim {
    const char* letter;
    const char* type;
    double value;
};

BarLine bar(store::Database& db, const QString& marca, const QString& size, const QString& figura,
            const QString& nFigura, int cantidad, int elements, int longitud,
            std::vector<Dim> dims) {
    BarLine b;
    b.marca = marca;
    // The bar mark is size, cut length, then R for the straight shape "000" or L for any other;
    // size "5", length 300 and shape "103" give "5300L".
    b.marcaL = size + QString::number(longitud) +
               (figura == QLatin1String("000") ? QStringLiteral("R") : QStringLiteral("L"));
    b.diametro = size;
    b.longitud = QString::number(longitud);
    b.nFigura = nFigura;
    b.figura = figura;
    b.cantidad = QString::number(cantidad);
    b.total = QString::number(cantidad * elements);
    b.calidad = QStringLiteral("W60");
    const double kgPerM =
        db.scalar(QStringLiteral("SELECT PesoU FROM Diametro WHERE Codigo = ?"), {size}).toDouble();
    // The piece weight is the catalogue's PesoU times the length divided by 100; the line weight
    // multiplies it by pieces per element and by elements, and both are kept to four decimals.
    const double pieza = kgPerM * longitud / 100.0;
    b.pesoU = QString::number(pieza, 'f', 4);
    b.pesoT = QString::number(pieza * cantidad * elements, 'f', 4);
    for (size_t k = 0; k < dims.size(); ++k)
        b.dims[k] = {QLatin1String(dims[k].letter), QLatin1String(dims[k].type),
                     QString::number(dims[k].value)};
    return b;
}

void save(store::Database& db, const QString& lista, const QString& elemento, const QString& numero,
          const QString& plano, int elements, std::vector<BarLine> bars) {
    SaveInput in;
    in.key = {QStringLiteral("C1"),
              QStringLiteral("O1"),
              QStringLiteral("Unico"),
              lista,
              elemento,
              numero,
              plano};
    in.cantidadE = QString::number(elements);
    in.pesoE = QStringLiteral("0");
    in.visible = LineKind::Bars;
    // A blank line is appended after the bars before saving, as the stock rows below also end with
    // one.
    bars.emplace_back();
    in.bars = std::move(bars);
    const SaveResult r = grabaLista(db, in);
    // ASSERT here only leaves this helper, so SetUp goes on after a failed save; the failure is
    // still recorded for the test.
    ASSERT_TRUE(r.saved) << r.message.toStdString();
}

} // namespace

// The client and project rows go in first because the report headers read their names; then three
// elements of L1, one of L2 and the stock product are saved.
void Reports::SetUp() {
    db_ = folder_.openWorking();
    context_.folder = folder_.folder();
    context_.db = db_.get();
    context_.prompter = &prompter_;
    context_.clock = ui::Clock([] { return QDateTime(QDate(2025, 3, 14), QTime(9, 0)); });
    db_->execute(QStringLiteral(
        "INSERT INTO Empresas (Codigo, Nombre) VALUES ('C1', 'Constructora Andina')"));
    db_->execute(
        QStringLiteral("INSERT INTO Obras (Empresa, Codigo, Nombre, Frentes) VALUES ('C1', 'O1', "
                       "'Edificio Mirador', 0)"));
    store::Database& db = *db_;

    // M4 carries fabrication flag 2 and transport flag 3, and M5 below carries code flag 1, the
    // values the problem filter looks for; no other bar is flagged.
    BarLine m4 = bar(db, "M4", "6", "000", "RECTA", 3, 1, 1250, {{"A", "L", 1250}});
    m4.fabricacion = QStringLiteral("2");
    m4.transporte = QStringLiteral("3");
    BarLine m5 = bar(db, "M5", "5", "103", "DOBLEZ A ANGULO", 2, 1, 300,
                     {{"A", "L", 100}, {"B", "G", 45}, {"C", "L", 200}});
    m5.codigo = QStringLiteral("1");
    // Viga 1 counts 2 elements, so its bars' totals are twice their pieces; the stirrup M3 has
    // seven dimensions, with B an angle.
    save(db, "L1", "Viga", "1", "3", 2,
         {bar(db, "M1", "4", "204", "ESCUADRA CON GANCHO", 4, 2, 380,
              {{"A", "L", 60}, {"C", "L", 300}, {"E", "L", 20}}),
          bar(db, "M2", "5", "000", "RECTA", 2, 2, 600, {{"A", "L", 600}}),
          bar(db, "M3", "3", "501", "ESTRIBO", 10, 2, 122,
              {{"A", "L", 11},
               {"B", "G", 135},
               {"C", "L", 30},
               {"E", "L", 20},
               {"G", "L", 30},
               {"I", "L", 20},
               {"K", "L", 11}})});
    save(db, "L1", "Columna", "2", "4", 1, {m4, m5});
    save(db, "L1", "Zapata", "5", "4", 3,
         {bar(db, "M6", "4", "201", "U", 6, 3, 190,
              {{"A", "L", 20}, {"C", "L", 150}, {"E", "L", 20}})});
    save(db, "L2", "Losa", "1", "1", 1,
         {bar(db, "M7", "3", "000", "RECTA", 10, 1, 900, {{"A", "L", 900}})});

    SaveInput stock;
    stock.key = {QStringLiteral("C1"),
                 QStringLiteral("O1"),
                 QStringLiteral("Unico"),
                 QStringLiteral("L1"),
                 QStringLiteral("Productos Stock"),
                 QStringLiteral("PS001"),
                 QStringLiteral("001")};
    stock.cantidadE = QStringLiteral("1");
    stock.visible = LineKind::Stock;
    stock.stock = {{QStringLiteral("01"), QStringLiteral("ALB RCD CAL 17"), QStringLiteral("KG"),
                    QStringLiteral("25"), QStringLiteral("1"), QStringLiteral("25"),
                    QStringLiteral("RECOCIDO")},
                   {}};
    const SaveResult r = grabaLista(db, stock);
    ASSERT_TRUE(r.saved) << r.message.toStdString();
}

// Static, so tests without a database can build one; an empty element list selects every element
// of the list.
reports::Selection Reports::selection(const QString& lista,
                                      std::vector<reports::ElementPick> elements) {
    reports::Selection s;
    s.cliente = QStringLiteral("C1");
    s.obra = QStringLiteral("O1");
    s.frente = QStringLiteral("Unico");
    s.lista = lista;
    s.elements = std::move(elements);
    return s;
}

// Sums the database's own list summary, which report totals are checked against; a list with no
// rows gives 0.
double Reports::summaryWeight(const QString& lista) {
    return db_
        ->scalar(QStringLiteral(
                     "SELECT sum(Peso) FROM ResumenListaD WHERE Cliente = 'C1' AND Obra = 'O1' "
                     "AND Lista = ?"),
                 {lista})
        .toDouble();
}

QStringList pdfPages(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << path.toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return {};
    }
    // pdftotext ends each page with a form feed, so splitting on it gives one entry per page plus
    // an empty tail, which the next line drops.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

} // namespace reports_test
