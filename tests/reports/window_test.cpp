// The "Informes" window driven as a user would: entered from the editor,
// lists and elements picked, a report chosen, printed to a preview and saved
// as PDF.
#include "fixture.h"

#include "reports/ReportWindow.h"
#include "reports/pickers.h"

#include <QAction>
#include <QComboBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace reports;

namespace reports_test {
namespace {

// Builds on the Reports fixture, which supplies context_, db_, prompter_ and folder_. It adds a
// new ReportWindow for each test, plus helpers that read the window's widgets by their object
// names.
class Window : public Reports {
protected:
    void SetUp() override {
        Reports::SetUp();
        // The window is made after Reports::SetUp, so context_ is ready when the window is built.
        // Each test gets its own window, so picker state does not carry from one test to the next.
        window_ = std::make_unique<ReportWindow>(context_);
    }
    QString text(const char* combo) const {
        // findChild returns null when no child has that name, so a renamed combo box crashes the
        // test instead of failing an expectation.
        return window_->findChild<QComboBox*>(QLatin1String(combo))->currentText();
    }
    QStringList elementRows() const {
        auto* grid = window_->findChild<QTableWidget*>(QStringLiteral("Elementos"));
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << (grid->item(r, 0)->text() + QLatin1Char(' ') + grid->item(r, 1)->text())
                       .trimmed();
        return out;
    }
    QPrintPreviewDialog* preview() const { return window_->findChild<QPrintPreviewDialog*>(); }
    void print(ReportKind kind) {
        // The report kind is set before the click, so the "Imprimir" handler sees it. The outcome
        // reaches the test only through prompter_ and preview().
        window_->setOption(kind);
        QTest::mouseClick(window_->findChild<QPushButton*>(QStringLiteral("Imprimir")),
                          Qt::LeftButton);
    }
    // The lines of the report shown last, by their marks.
    QStringList shownMarks() const {
        QStringList out;
        // With no document built yet there are no marks. Otherwise only rows of kind Line count,
        // each by its first cell.
        if (!window_->document()) return out;
        for (const Row& r : window_->document()->rows)
            if (r.kind == RowKind::Line) out << r.cells.value(0);
        return out;
    }

    std::unique_ptr<ReportWindow> window_;
};

TEST_F(Window, EnteringFromTheEditorFillsThePickers) {
    // enterFrom takes seven strings, and the first four here are the codes C1, O1, "Unico" and L1.
    // The test expects the pickers to show the names found for those codes, and the list picker
    // and grid to show only kAllLists.
    window_->enterFrom({QStringLiteral("C1"), QStringLiteral("O1"), QStringLiteral("Unico"),
                        QStringLiteral("L1"), QStringLiteral("Viga"), QStringLiteral("1"),
                        QStringLiteral("3")});
    EXPECT_EQ(text("FEmpresa"), QStringLiteral("Constructora Andina"));
    EXPECT_EQ(text("FObra"), QStringLiteral("Edificio Mirador"));
    EXPECT_EQ(text("FFRente"), QStringLiteral("Unico"));
    EXPECT_EQ(text("FLista"), kAllLists);
    EXPECT_EQ(elementRows(), QStringList{kAllLists});
    // L1 has a line with the mark "01" (its tie wire): no reminder.
    EXPECT_TRUE(prompter_.prompts().isEmpty());

    // prompter_ is not cleared before this entry, so expecting exactly one text also proves the
    // first entry prompted nothing.
    window_->enterFrom({QStringLiteral("C1"), QStringLiteral("O1"), QStringLiteral("Unico"),
                        QStringLiteral("L2"), QStringLiteral("Losa"), QStringLiteral("1"),
                        QStringLiteral("1")});
    EXPECT_EQ(prompter_.texts(), QStringList{kMark01Reminder});
}

TEST_F(Window, TickedElementsMakeTheSelection) {
    // The frente and list are left empty here, so chooseList sets the list afterwards.
    window_->enterFrom(
        {QStringLiteral("C1"), QStringLiteral("O1"), QString(), QString(), {}, {}, {}});
    window_->chooseList(QStringLiteral("L1"));
    EXPECT_EQ(elementRows(),
              (QStringList{"Todos", "Columna 2", "Productos Stock PS001", "Viga 1", "Zapata 5"}));
    // Space on a row ticks it, whichever cell the cursor is on.
    auto* grid = window_->findChild<QTableWidget*>(QStringLiteral("Elementos"));
    grid->setCurrentCell(1, 0);
    QTest::keyClick(grid, Qt::Key_Space);
    grid->setCurrentCell(3, 1);
    QTest::keyClick(grid, Qt::Key_Space);
    Selection s = window_->selection();
    EXPECT_EQ(s.lista, QStringLiteral("L1"));
    EXPECT_EQ(s.frente, QStringLiteral("Unico"));
    // Picks come out in grid order, as element and number pairs.
    EXPECT_EQ(s.elements, (std::vector<ElementPick>{{"Columna", "2"}, {"Viga", "1"}}));
    window_->tick(0);
    EXPECT_TRUE(window_->selection().elements.empty());

    // Another client empties what hung on the first one.
    db_->execute(
        QStringLiteral("INSERT INTO Empresas (Codigo, Nombre) VALUES ('C2', 'Obras Civiles')"));
    window_->chooseClient(QStringLiteral("Obras Civiles"));
    EXPECT_EQ(window_->selection().cliente, QStringLiteral("C2"));
    EXPECT_EQ(text("FLista"), QString());
    EXPECT_EQ(elementRows(), QStringList{kAllLists});
}

TEST_F(Window, PrintingNeedsAReportAndAClient) {
    // The first click has no report chosen. The second chooses Verificacion but still has no
    // client. So the two prompts come in that order, and no preview is made.
    QTest::mouseClick(window_->findChild<QPushButton*>(QStringLiteral("Imprimir")), Qt::LeftButton);
    print(ReportKind::Verificacion);
    EXPECT_EQ(prompter_.texts(), (QStringList{"Seleccione el informe que desea imprimir.",
                                              "Falta Seleccionar el Cliente"}));
    EXPECT_EQ(preview(), nullptr);
}

TEST_F(Window, ProblemsAskWhichAndSayWhenThereAreNone) {
    window_->enterFrom(
        {QStringLiteral("C1"), QStringLiteral("O1"), QString(), QString(), {}, {}, {}});
    window_->chooseList(QStringLiteral("L1"));
    // Row 3 is "Viga 1". With only that element ticked, the Problemas report reports none and
    // builds no preview.
    window_->tick(3); // Viga 1 has no flagged bar
    print(ReportKind::Problemas);
    EXPECT_EQ(prompter_.texts(), QStringList{kNoProblems});
    EXPECT_EQ(preview(), nullptr);

    prompter_.clear();
    window_->tick(1); // Columna 2 has
    // The answer is queued before printing, so the question asked during print gets "2". The
    // preview then holds the single line M4.
    prompter_.answerText(QStringLiteral("2"));
    print(ReportKind::Problemas);
    EXPECT_EQ(prompter_.texts(), QStringList{kProblemQuestion});
    ASSERT_NE(preview(), nullptr);
    EXPECT_EQ(shownMarks(), QStringList{"M4"});
    preview()->close();

    prompter_.clear();
    prompter_.answerText(QStringLiteral("3"));
    // Passing false unticks a row. That leaves only Zapata 5, and the queued "3" goes unasked
    // because nothing is flagged.
    window_->tick(1, false);
    window_->tick(3, false);
    window_->tick(4); // Zapata 5: nothing flagged; "3" finds nothing either way
    print(ReportKind::Problemas);
    EXPECT_EQ(prompter_.texts(), QStringList{kNoProblems});
}

TEST_F(Window, TheVerificationListingIsPreviewedAndSavedAsPdf) {
    window_->enterFrom(
        {QStringLiteral("C1"), QStringLiteral("O1"), QString(), QString(), {}, {}, {}});
    window_->chooseList(QStringLiteral("L1"));
    // M1's shape code is changed in the store before printing. The check after printing expects it
    // back at "204".
    db_->execute(QStringLiteral("UPDATE ListaD SET Figura = '999' WHERE Marca = 'M1'"));
    print(ReportKind::Verificacion);
    ASSERT_NE(preview(), nullptr);
    EXPECT_TRUE(preview()->isVisible());
    // The preview's two pages match the two PDF pages checked below.
    EXPECT_EQ(preview()->findChild<QPrintPreviewWidget*>()->pageCount(), 2);
    EXPECT_EQ(shownMarks(), (QStringList{"M4", "M5", "01", "M1", "M2", "M3", "M6", "No. 3", "No. 4",
                                         "No. 5", "No. 6", "Productos de stock"}));
    // Printing put the shape code of the name back first.
    EXPECT_EQ(
        db_->scalar(QStringLiteral("SELECT Figura FROM ListaD WHERE Marca = 'M1'")).toString(),
        QStringLiteral("204"));

    const QString path = folder_.file(QStringLiteral("verificacion"));
    // The answer is the save path without an extension, and the file is expected at that path plus
    // ".pdf".
    prompter_.answerText(path);
    QAction* save = preview()->findChild<QAction*>(QStringLiteral("GuardarPDF"));
    ASSERT_NE(save, nullptr);
    save->trigger();
    const QStringList pages = pdfPages(path + QStringLiteral(".pdf"));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Listado De Verificación")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Página 2 de 2")));
    testing_support::saveShot(preview(), QStringLiteral("reports-preview"));
    preview()->close();
}

TEST_F(Window, AStoreErrorIsShownAndTheWindowStays) {
    // The window is shown first, so the later isVisible check means it stayed open.
    window_->show();
    window_->enterFrom(
        {QStringLiteral("C1"), QStringLiteral("O1"), QString(), QString(), {}, {}, {}});
    // Renaming ListaD makes the Distribucion report fail on the store. The test expects one
    // critical prompt naming the table, and no preview.
    db_->execute(QStringLiteral("ALTER TABLE ListaD RENAME TO ListaVieja"));
    print(ReportKind::Distribucion);
    ASSERT_EQ(prompter_.prompts().size(), 1);
    EXPECT_EQ(prompter_.prompts()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(prompter_.texts()[0].contains(QStringLiteral("ListaD")));
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(preview(), nullptr);
}

} // namespace
} // namespace reports_test
