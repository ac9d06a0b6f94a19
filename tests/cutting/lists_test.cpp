/*
 * Tests how list rows in the working database become a cutting request, a cutting plan and that
 * plan's outputs. The Lists fixture opens a working database in a test folder and inserts one
 * client, one project and four list rows spread over lists L1 and L2. It also fills a ui::Context
 * with that folder, that database and a scripted prompter. The tests then follow the data from
 * listRequest through planCuts and planFaults, the JSON, CSV, XLSX and PDF writers, the zafro-cli
 * command and the CuttingPlanWindow. The window reports to the user only through the prompter, so
 * the tests read its prompts.
 */
#include "cutting/CuttingPlanWindow.h"
#include "cutting/PlanPainter.h"
#include "cutting/feasibility.h"
#include "cutting/listpieces.h"
#include "cutting/planner.h"
#include "cutting/planoutput.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedPrompter;
using testing_support::TestFolder;

// A list L1 of client C1, project O1: straight No. 4 bars, a bent No. 5 and
// a 15 m straight No. 4 that must be lapped; L2 with one more No. 4 row.
class Lists : public ::testing::Test {
protected:
    // The client and project rows go in before the list rows, which refer to C1 and O1. Longitud
    // is stored in centimetres, so the "280" of the Columna row comes back as a 2800 mm piece.
    void SetUp() override {
        db_ = folder_.openWorking();
        db_->execute(QStringLiteral(
            "INSERT INTO Empresas (Codigo, Nombre) VALUES ('C1', 'Constructora Andina')"));
        db_->execute(QStringLiteral("INSERT INTO Obras (Empresa, Codigo, Nombre, Frentes) VALUES "
                                    "('C1', 'O1', 'Edificio Mirador', 0)"));
        row("L1", "Viga", 1, "", "4A1", "4", "000", "350", 12);
        // At 15 m this straight bar is longer than the 12 m longest stock, so the planner laps it:
        // 12000 + 3950 - 950 lap = 15000 mm.
        row("L1", "Viga", 2, "", "4A2", "4", "000", "1500", 2);
        // The empty MarcaL makes this piece take its mark from Marca "7", and figure 204 makes it
        // a bent piece.
        row("L1", "Columna", 1, "7", "", "5", "204", "280", 30);
        row("L2", "Losa", 1, "", "4B1", "4", "000", "520", 9);
        context_.folder = folder_.folder();
        context_.db = db_.get();
        context_.prompter = &prompter_;
    }
    // Every row is an FI row of C1/O1 on frente Unico, Numero 1, Plano 001, quality W60. The bound
    // values follow the order of the ? placeholders, so total is passed before size.
    void row(const char* lista, const char* elemento, int fila, const char* marca,
             const char* marcaL, const char* size, const char* figura, const char* longitud,
             int total) {
        db_->execute(
            QStringLiteral("INSERT INTO ListaD (Tipo, Cliente, Obra, Frente, Lista, Elemento, "
                           "Numero, Plano, Marca, Fila, MarcaL, Total, Calidad, Diametro, Figura, "
                           "Longitud) VALUES ('FI', 'C1', 'O1', 'Unico', ?, ?, '1', '001', ?, ?, "
                           "?, ?, 'W60', ?, ?, ?)"),
            QString::fromUtf8(lista), QString::fromUtf8(elemento), QString::fromUtf8(marca), fila,
            QString::fromUtf8(marcaL), total, QString::fromUtf8(size), QString::fromUtf8(figura),
            QString::fromUtf8(longitud));
    }
    // Each key reads client, project, frente, list.
    std::vector<exchange::ListKey> both() const {
        return {{"C1", "O1", "Unico", "L1"}, {"C1", "O1", "Unico", "L2"}};
    }

    // folder_ is declared before db_, so the database is closed before the folder holding it is
    // destroyed.
    TestFolder folder_;
    std::unique_ptr<store::Database> db_;
    ScriptedPrompter prompter_;
    // Holds plain pointers to db_ and prompter_ that SetUp fills in; the context is valid only
    // while the fixture lives.
    ui::Context context_;
};

TEST_F(Lists, RowsOfSeveralListsBecomeOnePlanWithTheCatalogueStock) {
    const cutting::CutRequest r = cutting::listRequest(*db_, both(), {});
    // listRequest gives one piece line per list row.
    ASSERT_EQ(r.pieces.size(), 4u);
    const cutting::PieceLine& bent = r.pieces[0]; // Columna sorts first
    EXPECT_EQ(bent.mark, QStringLiteral("7")) << "a row without a bar mark goes by its position";
    EXPECT_EQ(bent.length, 2800);
    EXPECT_FALSE(bent.straight);
    // The origin is built as list, element and Numero, then the grid row; the window and CLI
    // refusals below reuse this text.
    EXPECT_EQ(bent.origin, QStringLiteral("Cartilla L1, Columna 1, fila 1"));
    // The shipped catalogue sells No. 4 in 6, 9 and 12 m.
    std::vector<int> lengths;
    for (const auto& s : r.stock.lengthsFor(QStringLiteral("4"), QStringLiteral("W60")))
        lengths.push_back(s.length);
    std::sort(lengths.begin(), lengths.end());
    EXPECT_EQ(lengths, (std::vector<int>{6000, 9000, 12000}));
    // Lap length per size, in millimetres, taken from the catalogue.
    EXPECT_EQ(r.laps.value(QStringLiteral("4")), 950);
    EXPECT_DOUBLE_EQ(r.kgPerMetre.value(QStringLiteral("4")), 0.994);

    const cutting::CuttingPlan plan = cutting::planCuts(r);
    ASSERT_TRUE(plan.ok()) << plan.refused.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(cutting::planFaults(r, plan), QStringList());
    // The pieces use two sizes, No. 4 and No. 5, so the plan has one group for each, with No. 4
    // first.
    ASSERT_EQ(plan.groups.size(), 2u);
    EXPECT_EQ(plan.groups[0].diametro, QStringLiteral("4"));
    ASSERT_EQ(plan.groups[0].lapped.size(), 1u);
    EXPECT_EQ(plan.groups[0].lapped[0].segments, (std::vector<int>{12000, 3950}));
}

TEST(StockText, CatalogueNamesAndTypedLengths) {
    // Catalogue names are matched without regard to case, and metres become millimetres: 12M gives
    // 12000.
    EXPECT_EQ(cutting::stockBarOf(QStringLiteral("BARRA No.4 12M W60")),
              std::make_pair(QStringLiteral("4"), 12000));
    EXPECT_EQ(cutting::stockBarOf(QStringLiteral("barra no. 10 6m")),
              std::make_pair(QStringLiteral("10"), 6000));
    // Names that are not bars give an empty result.
    EXPECT_FALSE(cutting::stockBarOf(QStringLiteral("GRAFIL 5.0MM POR METRO")));
    EXPECT_FALSE(cutting::stockBarOf(QStringLiteral("ALB RCD CAL 17")));

    // Lengths are in metres and may have decimals; they are split on comma or semicolon, and an
    // optional ":count" sets how many bars are available.
    const auto typed = cutting::parseStockLengths(QStringLiteral("6, 9.5;12:40"));
    ASSERT_TRUE(typed);
    ASSERT_EQ(typed->size(), 3u);
    EXPECT_EQ((*typed)[1].length, 9500);
    // A length with no count has no availability limit.
    EXPECT_FALSE((*typed)[0].available);
    EXPECT_EQ((*typed)[2].available, 40);
    QString why;
    // Each malformed entry is refused, and the reason is written to why.
    for (const char* bad : {"", "6,,12", "doce", "0.2", "6:x", "45"}) {
        EXPECT_FALSE(cutting::parseStockLengths(QString::fromLatin1(bad), &why)) << bad;
        EXPECT_FALSE(why.isEmpty());
    }
}

TEST_F(Lists, EveryOutputHoldsThePlan) {
    cutting::CuttingPlan plan = cutting::planCuts(cutting::listRequest(*db_, both(), {}));
    plan.heading = cutting::listHeading(*db_, both());
    // The last heading line names every list in the plan.
    EXPECT_EQ(plan.heading.last(), QStringLiteral("Cartillas: L1, L2"));

    const QJsonObject json = QJsonDocument::fromJson(cutting::planJson(plan)).object();
    EXPECT_EQ(json.value(QStringLiteral("grupos")).toArray().size(), 2);
    const QJsonObject four = json.value(QStringLiteral("grupos")).toArray()[0].toObject();
    EXPECT_EQ(four.value(QStringLiteral("barras")).toInt(), plan.groups[0].bars);
    EXPECT_EQ(four.value(QStringLiteral("traslapos")).toArray().size(), 1);

    const QString csv = folder_.file(QStringLiteral("plan.csv"));
    ASSERT_EQ(cutting::writePlanCsv(plan, csv), QString());
    QFile c(csv);
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    const QByteArray bytes = c.readAll();
    // The CSV opens with the UTF-8 byte-order mark, and its lines end in CRLF.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("Patrones\r\n")));
    // The lapped 15 m bar 4A2 is listed under the label 4A2 T1.
    EXPECT_TRUE(text.contains(QStringLiteral("4A2 T1")));

    const QString xlsx = folder_.file(QStringLiteral("plan.xlsx"));
    ASSERT_EQ(cutting::writePlanXlsx(plan, xlsx), QString());
    QFile x(xlsx);
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    // An XLSX file is a ZIP archive, so it begins with the bytes PK.
    EXPECT_TRUE(x.read(2) == "PK");

    const QString pdf = folder_.file(QStringLiteral("plan.pdf"));
    ASSERT_EQ(cutting::writePlanPdf(plan, pdf, QDate(2025, 3, 14)), QString());
    // The check needs the external pdftotext tool; "-" makes it write the text to standard output.
    QProcess text2;
    text2.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text2.waitForFinished(30000));
    const QString page = QString::fromUtf8(text2.readAllStandardOutput());
    EXPECT_TRUE(page.contains(QStringLiteral("Plan de Corte")));
    EXPECT_TRUE(page.contains(QStringLiteral("Barra No. 4 W60")));
    EXPECT_TRUE(page.contains(QStringLiteral("Barras traslapadas")));
    // The date passed in is printed as day/month/year.
    EXPECT_TRUE(page.contains(QStringLiteral("14/03/2025")));

    // A file that cannot be written is said so, and nothing is left.
    const QString nowhere = folder_.file(QStringLiteral("no/such/folder/plan.csv"));
    // A writer returns an empty string on success and an error message otherwise.
    EXPECT_FALSE(cutting::writePlanCsv(plan, nowhere).isEmpty());
    EXPECT_FALSE(QFile::exists(nowhere));
    // The working database is never a plan's destination.
    const QString own = folder_.file(QStringLiteral("Zafro.mdb"));
    const qint64 size = QFileInfo(own).size();
    EXPECT_FALSE(cutting::writePlanPdf(plan, own, QDate(2025, 3, 14)).isEmpty());
    EXPECT_FALSE(cutting::writePlanXlsx(plan, own).isEmpty());
    EXPECT_EQ(QFileInfo(own).size(), size);
    EXPECT_EQ(db_->scalar(QStringLiteral("SELECT COUNT(*) FROM ListaD")).toInt(), 4);
}

TEST_F(Lists, CommandLinePlansSeveralListsAndRefusesByRow) {
    const QString cli = QStringLiteral(ZAFRO_TEMPLATE_DIR "/zafro-cli");
    ASSERT_TRUE(QFileInfo::exists(cli)) << "build zafro-cli first";
    // Every call names the project by its name, not its code, and returns -1 if the command has
    // not finished after 120 s, otherwise the exit code.
    auto run = [&](const QStringList& more, QString* out = nullptr, QString* err = nullptr) {
        QProcess p;
        p.start(cli, QStringList{QStringLiteral("cortes"), QStringLiteral("--carpeta"),
                                 folder_.path(), QStringLiteral("--cliente"), QStringLiteral("C1"),
                                 QStringLiteral("--obra"), QStringLiteral("Edificio Mirador")} +
                         more);
        if (!p.waitForFinished(120000)) return -1;
        if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
        if (err) *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    };
    QString out, err;
    // --stock 12 leaves only 12 m bars, and --kerf 3 comes back as sierra_mm.
    ASSERT_EQ(
        run({"--cartilla", "L1", "--cartilla", "L2", "--stock", "12", "--kerf", "3", "--json"},
            &out, &err),
        0)
        << err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(out.toUtf8()).object();
    EXPECT_EQ(json.value(QStringLiteral("sierra_mm")).toInt(), 3);
    const QJsonArray groups = json.value(QStringLiteral("grupos")).toArray();
    ASSERT_EQ(groups.size(), 2);
    for (const QJsonValue g : groups)
        for (const QJsonValue s : g.toObject().value(QStringLiteral("stock")).toArray())
            EXPECT_EQ(s.toObject().value(QStringLiteral("longitud_mm")).toInt(), 12000);

    // Exit code 2 means the arguments were bad and the message repeats the bad text; 1 means the
    // data cannot be planned.
    EXPECT_EQ(run({"--cartilla", "L1", "--stock", "doce"}, nullptr, &err), 2);
    EXPECT_TRUE(err.contains(QStringLiteral("doce")));
    EXPECT_EQ(run({"--cartilla", "L9"}, nullptr, &err), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("No existe la cartilla L9")));

    // A bent 13 m bar cannot be lapped and is longer than every stock length, so the whole plan is
    // refused, the row is named and nothing goes to standard output.
    row("L1", "Viga", 3, "", "4C9", "4", "204", "1300", 1);
    EXPECT_EQ(run({"--cartilla", "L1"}, &out, &err), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("Cartilla L1, Viga 1, fila 3: la barra 4C9")));
    EXPECT_TRUE(out.isEmpty());
}

TEST_F(Lists, WindowShowsThePlanOfEveryListOfTheSectorAndSavesIt) {
    cutting::CuttingPlanWindow window(context_);
    window.choose({QStringLiteral("C1"),
                   QStringLiteral("O1"),
                   QStringLiteral("Unico"),
                   QStringLiteral("Todos"),
                   {},
                   {},
                   {}});
    // A plan that succeeds shows no prompt; on failure the texts say why.
    EXPECT_TRUE(prompter_.prompts().isEmpty()) << prompter_.texts().join('\n').toStdString();
    auto* resumen = window.findChild<QTableWidget*>(QStringLiteral("Resumen"));
    ASSERT_TRUE(resumen);
    // The summary table has one row per size.
    EXPECT_EQ(resumen->rowCount(), 2);
    EXPECT_EQ(resumen->item(0, 0)->text(), QStringLiteral("No. 4"));
    EXPECT_EQ(window.plan().heading.last(), QStringLiteral("Cartillas: L1, L2"));

    const QString pdf = folder_.file(QStringLiteral("desde la ventana.pdf"));
    // The queued answer is the file name the PDF button asks for; once the file is written, a
    // message says where.
    prompter_.answerText(pdf);
    window.findChild<QPushButton*>(QStringLiteral("PDF"))->click();
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(prompter_.texts().last().startsWith(QStringLiteral("Plan de corte escrito en")));
}

TEST_F(Lists, WindowRefusesAPlanNamingTheRowThatCannotBeCut) {
    row("L1", "Viga", 3, "", "4C9", "4", "204", "1300", 1); // bent, over every stock length
    cutting::CuttingPlanWindow window(context_);
    window.choose({QStringLiteral("C1"),
                   QStringLiteral("O1"),
                   QStringLiteral("Unico"),
                   QStringLiteral("L1"),
                   {},
                   {},
                   {}});
    // The refusal arrives as a single prompt naming the row, and no plan is kept, so PDF export is
    // disabled.
    ASSERT_EQ(prompter_.prompts().size(), 1);
    EXPECT_TRUE(prompter_.texts()[0].contains(QStringLiteral("Cartilla L1, Viga 1, fila 3")));
    EXPECT_TRUE(window.plan().groups.empty());
    EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("PDF"))->isEnabled());
}

} // namespace
