// Each report rendered to PDF for the fixture list, read back as text: the
// header on every page, the rows, and totals that equal the list summary.
#include "fixture.h"

#include "reports/DocumentPainter.h"
#include "reports/layouts.h"
#include "store/numbers.h"
#include "support/SpecialMeshSample.h"
#include "support/WriteFault.h"

#include <QDir>
#include <QFileInfo>

using namespace reports;

namespace reports_test {
namespace {

// Renders reports from the fixture all the way to a PDF file and reads them back as text, so
// layout, headers and number formats are checked as a reader would see them.
class Pdf : public Reports {
protected:
    // Renders the report and returns its pages as text; with ZAFRO_SHOTS set,
    // the PDF is also kept there for a person to look at.
    QStringList render(ReportKind kind, const Selection& s,
                       std::optional<Problem> problem = std::nullopt,
                       QPageSize::PageSizeId size = QPageSize::Letter) {
        const ReportData data = gatherReport(*db_, s, QDate(2025, 3, 14), problem);
        const Document doc = buildDocument(kind, data);
        // Every render writes the same file in the test folder, so each call replaces the previous
        // report.
        const QString path = folder_.file(QStringLiteral("informe.pdf"));
        QString error;
        // No progress callback is passed; a failed write shows the painter's error message.
        EXPECT_TRUE(writePdf(doc, path, QPageSize(size), QPageLayout::Portrait, {}, &error))
            << error.toStdString();
        const QString shots = qEnvironmentVariable("ZAFRO_SHOTS");
        if (!shots.isEmpty()) {
            const QString name =
                QStringLiteral("%1/informe-%2-%3.pdf").arg(shots).arg(int(kind)).arg(s.lista);
            // QFile::copy does not overwrite an existing file, so the old copy is removed first.
            QFile::remove(name);
            QFile::copy(path, name);
        }
        return pdfPages(path);
    }
};

// Checks every page, not only the first, for the title, client, project, sector and list, date,
// and "Página n de m" with the true page count.
void expectHeaderOnEveryPage(const QStringList& pages, const QString& title, const QString& lista) {
    ASSERT_FALSE(pages.isEmpty());
    for (int i = 0; i < pages.size(); ++i) {
        // Squeezing blanks lets the checks ignore the column spacing pdftotext uses to keep the
        // layout.
        const QString page = pages[i].simplified();
        EXPECT_TRUE(page.contains(title)) << "page " << i + 1;
        EXPECT_TRUE(page.contains(QStringLiteral("Cliente: Constructora Andina (C1)")))
            << "page " << i + 1;
        EXPECT_TRUE(page.contains(QStringLiteral("Obra: Edificio Mirador (O1)")))
            << "page " << i + 1;
        EXPECT_TRUE(page.contains(QStringLiteral("Sector: Unico Cartilla: ") + lista))
            << "page " << i + 1;
        EXPECT_TRUE(page.contains(QStringLiteral("Fecha: 14/03/2025"))) << "page " << i + 1;
        EXPECT_TRUE(page.contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(pages.size())))
            << "page " << i + 1;
    }
}

// The last line of the text that starts with the given text, blanks squeezed.
QString lineStarting(const QString& text, const QString& start) {
    // Each match overwrites the last, so the last line starting with the text wins; an empty
    // string means none did.
    QString found;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString s = line.simplified();
        if (s.startsWith(start)) found = s;
    }
    return found;
}

TEST_F(Pdf, VerificationListsEveryBarWithItsFiguresAndTheTotals) {
    const QStringList pages = render(ReportKind::Verificacion, selection());
    expectHeaderOnEveryPage(pages, QStringLiteral("Listado De Verificación"), QStringLiteral("L1"));
    const QString text = pages.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.simplified().contains(
        QStringLiteral("Elemento: Viga Número: 1 Plano: 3 Cantidad: 2 Peso: 81.13 kg")));
    // Mark, bar mark, position, size, grade, pieces per element and in all,
    // cut length, weights.
    EXPECT_TRUE(lineStarting(text, QStringLiteral("M1 "))
                    .startsWith(QStringLiteral("M1 4380L 4380L 4 W60 4 8 380 3.78 30.22")));
    // The line weight is not the printed piece weight times the count: M3's 20 pieces give 13.66
    // while 0.68 × 20 is 13.60, because rounding comes last.
    EXPECT_TRUE(lineStarting(text, QStringLiteral("M3 "))
                    .startsWith(QStringLiteral("M3 3122L 3122L 3 W60 10 20 122 0.68 13.66")));
    // The sketches write each letter with the bar's value.
    for (const char* label : {"A=60", "C=300", "E=20", "A=1250", "C=200", "A=11", "C=150"})
        EXPECT_TRUE(text.contains(QLatin1String(label))) << label;
    // A stock product line has no bar mark or sketch; it ends with its description and unit in
    // brackets.
    EXPECT_EQ(lineStarting(text, QStringLiteral("01 ")),
              QStringLiteral("01 RECOCIDO 25 25 1.00 25.00 ALB RCD CAL 17 (KG)"));
    // Totals by size and grade, then the stock product, then the list's total.
    EXPECT_EQ(lineStarting(text, QStringLiteral("No. 4 W60")),
              QStringLiteral("No. 4 W60 26 64.60 64.21"));
    EXPECT_EQ(lineStarting(text, QStringLiteral("Productos de stock")),
              QStringLiteral("Productos de stock 25.00"));
    const QString total = lineStarting(text, QStringLiteral("Total "));
    // The printed total must match the database's own list summary, formatted with thousands
    // separators and two decimals.
    EXPECT_TRUE(total.endsWith(store::formatThousands(summaryWeight(QStringLiteral("L1")), 2)))
        << total.toStdString();
    // M7 belongs to L2 and must stay out of a report on L1.
    EXPECT_FALSE(text.contains(QStringLiteral("M7")));
}

TEST_F(Pdf, VerificationOfEveryListHasASectionPerList) {
    // kAllLists covers every list; the header shows it in place of a list name, and each list gets
    // its own section.
    const QStringList pages = render(ReportKind::Verificacion, selection(kAllLists));
    expectHeaderOnEveryPage(pages, QStringLiteral("Listado De Verificación"), kAllLists);
    const QString text = pages.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.simplified().contains(QStringLiteral("Cartilla: L1 Sector: Unico")));
    EXPECT_TRUE(text.simplified().contains(QStringLiteral("Cartilla: L2 Sector: Unico")));
    const QString total = lineStarting(text, QStringLiteral("Total "));
    // The grand total must equal both lists' summary weights together.
    EXPECT_TRUE(total.endsWith(store::formatThousands(
        summaryWeight(QStringLiteral("L1")) + summaryWeight(QStringLiteral("L2")), 2)))
        << total.toStdString();
}

TEST_F(Pdf, SummaryBySizeAndGradeAddsUpToTheListSummary) {
    // A4 rather than the default Letter, to check the summary on the other paper size.
    const QStringList pages = render(ReportKind::Resumen, selection(), std::nullopt, QPageSize::A4);
    expectHeaderOnEveryPage(pages, QStringLiteral("Resumen Por Diametro y Calidad"),
                            QStringLiteral("L1"));
    const QString text = pages.join(QLatin1Char('\n'));
    // No. 3 W60 is M3 alone: 20 pieces of 1.22 m give 24.40, weighing 13.66.
    EXPECT_EQ(lineStarting(text, QStringLiteral("No. 3 W60")),
              QStringLiteral("No. 3 W60 20 24.40 13.66 5.9"));
    // No. 6 W60 is M4 alone: 3 pieces of 12.50 m give 37.50.
    EXPECT_EQ(lineStarting(text, QStringLiteral("No. 6 W60")),
              QStringLiteral("No. 6 W60 3 37.50 83.81 35.9"));
    const QString total = lineStarting(text, QStringLiteral("Total "));
    EXPECT_TRUE(total.contains(store::formatThousands(summaryWeight(QStringLiteral("L1")), 2)))
        << total.toStdString();
    // The Total line's last column reads 100.0.
    EXPECT_TRUE(total.endsWith(QStringLiteral("100.0")));
    EXPECT_TRUE(text.contains(QStringLiteral("Peso por diámetro (kg)")));
}

TEST_F(Pdf, DistributionShowsTheFlagsAndTheWeightToDeliver) {
    const QStringList pages = render(ReportKind::Distribucion, selection());
    expectHeaderOnEveryPage(pages, QStringLiteral("Listado de Distribucion"), QStringLiteral("L1"));
    const QString text = pages.join(QLatin1Char('\n'));
    // Lengths of a thousand or more print with a comma, and the two Sí columns are M4's
    // fabrication and transport flags.
    EXPECT_EQ(lineStarting(text, QStringLiteral("M4 ")),
              QStringLiteral("M4 61250R 61250R 6 W60 3 1,250 83.81 Sí Sí"));
    // Zapata counts 3 elements, so M6's 6 pieces each make 18; with no flags, the flag columns
    // stay empty.
    EXPECT_EQ(lineStarting(text, QStringLiteral("M6 ")),
              QStringLiteral("M6 4190L 4190L 4 W60 18 190 33.99"));
    const QString total = lineStarting(text, QStringLiteral("Total a despachar"));
    EXPECT_TRUE(total.endsWith(store::formatThousands(summaryWeight(QStringLiteral("L1")), 2)))
        << total.toStdString();
}

// The header names the problem filter, and each flagged line names what flagged it.
TEST_F(Pdf, ProblemsShowOnlyFlaggedRowsWithWhatFlaggedThem) {
    QStringList pages = render(ReportKind::Problemas, selection(), Problem::Any);
    expectHeaderOnEveryPage(pages, QStringLiteral("Figuras con Problemas"),
                            QStringLiteral("L1 Problemas: Todos"));
    QString text = pages.join(QLatin1Char('\n'));
    EXPECT_TRUE(lineStarting(text, QStringLiteral("M4 "))
                    .startsWith(QStringLiteral("M4 61250R 6 W60 3 1,250 83.81")));
    EXPECT_TRUE(text.contains(QStringLiteral("Fabricación")));
    EXPECT_TRUE(text.contains(QStringLiteral("Transporte")));
    EXPECT_TRUE(lineStarting(text, QStringLiteral("M5 "))
                    .startsWith(QStringLiteral("M5 5300L 5 W60 2 300 9.31 Código")));
    // M1 has no flag, so it is absent.
    EXPECT_FALSE(text.contains(QStringLiteral("M1 ")));

    // Filtering by the code flag alone keeps M5 and drops M4, which has only fabrication and
    // transport flags.
    text = render(ReportKind::Problemas, selection(), Problem::Codigo).join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("M5 ")));
    EXPECT_FALSE(text.contains(QStringLiteral("M4 ")));
}

// The progress callback gets the page index and the page count and stops the write by returning
// false; a stopped write must not touch the file already at the path.
TEST_F(Pdf, AStoppedReportLeavesAnOlderFileAsItWas) {
    const QString path = folder_.file(QStringLiteral("informe.pdf"));
    folder_.write(QStringLiteral("informe.pdf"), "older");
    const Document doc = buildDocument(ReportKind::Verificacion,
                                       gatherReport(*db_, selection(), QDate(2025, 3, 14)));
    QList<int> seen;
    QString error;
    EXPECT_FALSE(writePdf(
        doc, path, QPageSize(QPageSize::A4), QPageLayout::Portrait,
        [&](int page, int pages) {
            seen << page << pages;
            // Continues after page 0 and stops at page 1, so seen holds 0,2 then 1,2 for this
            // two-page report.
            return page < 1;
        },
        &error));
    EXPECT_EQ(error, kInterrupted);
    EXPECT_EQ(seen, (QList<int>{0, 2, 1, 2}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("older"));
}

// A complete write first gives the file's real size, so one fault can be placed near its end.
TEST_F(Pdf, AReportOnAFullDiskIsNotWrittenAndKeepsTheOlderFile) {
    const QString path = folder_.file(QStringLiteral("informe.pdf"));
    const Document doc = buildDocument(ReportKind::Verificacion,
                                       gatherReport(*db_, selection(), QDate(2025, 3, 14)));
    ASSERT_TRUE(writePdf(doc, path, QPageSize(QPageSize::A4)));
    const qint64 whole = QFileInfo(path).size();
    folder_.write(QStringLiteral("informe.pdf"), "older");
    // The disk fills on the last bytes, which only the final flush writes,
    // and on an early page.
    for (const qint64 room : {whole - 100, qint64(4096)}) {
        QString error;
        {
            // The limit lasts only for this block, so the checks below can read the file again.
            testing_support::WriteFault full(room);
            // Where file sizes cannot be capped, the rest of the test is skipped rather than
            // failed.
            if (!full.active()) GTEST_SKIP() << "file sizes cannot be limited here";
            EXPECT_FALSE(
                writePdf(doc, path, QPageSize(QPageSize::A4), QPageLayout::Portrait, {}, &error));
        }
        EXPECT_TRUE(error.startsWith(QStringLiteral("No se pudo escribir el archivo ") + path))
            << error.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("older")) << room;
    }
    // No leftover file, hidden or not, whose name starts with "informe" may remain beside the
    // report after the failed writes.
    EXPECT_EQ(
        QDir(folder_.path()).entryList({QStringLiteral("informe*")}, QDir::Files | QDir::Hidden),
        QStringList{QStringLiteral("informe.pdf")});
}

} // namespace
} // namespace reports_test

namespace reports_test {
namespace {

// The mesh schedule: each mesh element of the list with its lines, a drawing
// under each line (its dimension texts come out in the PDF's text), the
// element's weight and the total; the other list's meshes stay out.
TEST_F(Pdf, TheMeshScheduleListsEachLineWithItsDrawingAndTheWeights) {
    using testing_support::sampleMeshLine;
    // A key naming a list only, with element, number and plano left empty; the mesh element's name
    // is passed on its own.
    auto list = [](const char* lista) {
        return editor::ElementKey{"C1", "O1", "Unico", lista, {}, {}, {}};
    };
    // 10 sheets 600 x 235, 6 mm at 15: 16 x 41 wires, 427.017 kg.
    meshes::saveMeshElement(*db_, list("L1"), "Losa N2",
                            {sampleMeshLine(10, 600, 235, 6, 0.222, 15)});
    // A mesh element in L2, which a report on L1 must leave out.
    meshes::saveMeshElement(*db_, list("L2"), "Muro", {sampleMeshLine(2, 500, 200, 8, 0.3946, 20)});

    const ReportData data = gatherReport(*db_, selection("L1"), QDate(2025, 3, 14));
    const Document doc = buildDocument(ReportKind::Mallas, data);
    // One drawing per mesh line: L1 holds a single line, and its 16 long wires match the 16 x 41
    // count.
    ASSERT_EQ(doc.drawings.size(), 1u);
    EXPECT_EQ(doc.drawings[0].longWires.size(), 16u);

    const QStringList pages = render(ReportKind::Mallas, selection("L1"));
    expectHeaderOnEveryPage(pages, QStringLiteral("Mallas Especiales"), QStringLiteral("L1"));
    const QString text = pages.join('\n').simplified();
    EXPECT_TRUE(text.contains("Mallas: Losa N2 Cantidad: 10 Peso: 427.02 kg")) << qPrintable(text);
    // Checked on the squeezed text as one run, so cell order and number formats must match
    // exactly; 427.017 kg rounds to 427.02, and a tenth of it to 42.70 per sheet.
    EXPECT_TRUE(text.contains("1 10 600 x 235 Ø6 c/15 Ø6 c/15 16 x 41 188 / 188 42.70 141.00 "
                              "427.02"))
        << qPrintable(text);
    // The drawing's dimensions: the run of spacings along and across.
    EXPECT_TRUE(text.contains("40 x 15 = 600")) << qPrintable(text);
    EXPECT_TRUE(text.contains("15 x 15 = 225")) << qPrintable(text);
    EXPECT_TRUE(text.contains("Total 141.00 427.02")) << qPrintable(text);
    EXPECT_FALSE(text.contains("Muro"));
}

} // namespace
} // namespace reports_test
