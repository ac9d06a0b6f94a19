// A client's own shape at the keyboard: drawn in "Figuras del Cliente"
// opened from the editor, used for a bar, saved with the element, and found
// again in the verification report's sketch, the machine file and an
// exchange file.
#include "editor/EditorWindow.h"
#include "editor/bars/bargrid.h"
#include "editor/shapes/client/ClientShapeStrip.h"
#include "editor/shapes/client/ClientShapeWindow.h"
#include "editor/shapes/client/clientbending.h"
#include "editor/shapes/dimensions.h"
#include "exchange/listexport/fileexport.h"
#include "exchange/listexport/listrows.h"
#include "reports/ReportData.h"
#include "reports/layouts.h"
#include "reports/sketches.h"
#include "shell/MainWindow.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "ui/SheetView.h"

#include <QApplication>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace editor;

namespace {

class ClientShapesAtTheKeyboard : public ::testing::Test {
protected:
    ClientShapesAtTheKeyboard() : main(folder.folder(), prompter) {}
    void SetUp() override {
        main.load();
        main.resize(1500, 900);
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        main.context().db->executeScript(
            "INSERT INTO Empresas (Codigo, Nombre, Consecutivo) VALUES ('900', 'Constructora "
            "Andina', 9001);"
            "INSERT INTO Obras (Empresa, Codigo, Nombre, Marca, Centimetros) VALUES ('900', "
            "'9002', 'Torre Norte', 1, 1);");
        form = qobject_cast<EditorWindow*>(main.openWindow("Form3"));
        ASSERT_NE(form, nullptr);
        form->chooseClient("Constructora Andina");
        form->chooseProject("Torre Norte");
        auto* lista = form->findChild<QComboBox*>("FLista");
        lista->setEditText("Losa 1");
        form->leaveTextField(lista, 30);
        form->chooseList(lista->currentText());
        form->chooseElement("VIGA");
    }
    // Keys typed where the focus is, then Enter, as a fast user does.
    static void typeKeys(const QString& keys) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << "no widget has the focus for " << keys.toStdString();
        for (QChar c : keys) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        for (int i = 0; i < 4; ++i) QApplication::processEvents();
    }
    static bool inside(QWidget* w) {
        QWidget* f = QApplication::focusWidget();
        return f && (f == w || w->isAncestorOf(f));
    }

    testing_support::TestFolder folder;
    testing_support::ScriptedPrompter prompter;
    shell::MainWindow main;
    EditorWindow* form = nullptr;
};

} // namespace

TEST_F(ClientShapesAtTheKeyboard, DrawnUsedForABarSavedAndFoundInTheReportAndTheMachineFile) {
    // "Figuras del Cliente" from the editor's shape panel, for its client.
    auto* open = form->findChild<QPushButton*>("AbrirFigurasCliente");
    ASSERT_NE(open, nullptr);
    QTest::mouseClick(open, Qt::LeftButton);
    auto* window = qobject_cast<ClientShapeWindow*>(
        main.mdiArea()->activeSubWindow() ? main.mdiArea()->activeSubWindow()->widget() : nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->findChild<QComboBox*>("FCliente")->currentText(), "Constructora Andina");

    prompter.answerText("Doblez");
    QTest::mouseClick(window->findChild<QPushButton*>("Nueva"), Qt::LeftButton);
    auto* tramos = window->findChild<ui::SheetView*>("Tramos");
    ASSERT_TRUE(inside(tramos));
    // A crank: A to the right, B turning 45 left, C 45 back.
    for (const char* keys : {"A", "R", "0", "B", "R", "45", "C", "R", "-45"}) typeKeys(keys);
    EXPECT_EQ(window->findChild<QLabel*>("Estado")->text(), "Medidas: A, B, C");
    EXPECT_EQ(window->designer().drawing().legs.size(), 3u);
    typeKeys(""); // an empty letter: on to "Grabar"
    ASSERT_TRUE(inside(window->findChild<QPushButton*>("Grabar")));
    typeKeys("");
    EXPECT_FALSE(window->designer().dirty());
    EXPECT_EQ(main.context()
                  .db
                  ->scalar("SELECT group_concat(Medida || Tipo || Direccion, ' ') "
                           "FROM FigurasP WHERE Empresa = '900' AND Codigo = '1'")
                  .toString(),
              "ARecta0 BRecta45 CRecta-45");
    EXPECT_EQ(prompter.texts(), QStringList{"Nombre de la nueva figura"});
    prompter.clear();
    testing_support::saveShot(window, "figuras-del-cliente");

    // The editor offers it beside the catalogue, and by its name.
    auto* strip = form->findChild<QListWidget*>("ListaFigurasCliente");
    ASSERT_EQ(strip->count(), 1);
    EXPECT_EQ(strip->item(0)->text(), "Doblez");
    main.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
    form->barView()->setFocus();
    form->barView()->setActiveCell(BarCol::Marca, 1);
    QApplication::processEvents();
    typeKeys("");  // no mark: the size comes next
    typeKeys("4"); // size
    // The catalogue has "DOBLEZ A ANGULO": typing must not complete to it.
    typeKeys("Doblez");
    ASSERT_EQ(form->bars().text(BarCol::Figura, 1), "P1");
    ASSERT_TRUE(inside(form->medidasView()));
    EXPECT_EQ(form->medidas().rowCount(), 3);
    typeKeys("100");
    typeKeys("30");
    typeKeys("100");
    // 230 less two 45-degree bends of a No. 4 bar round its 76 mm mandrel.
    EXPECT_EQ(form->bars().text(BarCol::Longitud, 1), "229");
    EXPECT_EQ(form->bars().text(BarCol::MarcaL, 1), "4229F");
    EXPECT_EQ(form->bars().text(BarCol::NFigura, 1), "Doblez");
    typeKeys("2"); // pieces
    ASSERT_TRUE(form->grabar());
    testing_support::saveShot(form, "editor-figura-del-cliente");
    EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.texts().join("|").toStdString();

    store::Database& db = *main.context().db;
    // The verification report draws the bar with the client's shape.
    reports::Selection selection{"900", "9002", "Unico", "Losa 1", {}};
    const reports::ReportData data = reports::gatherReport(db, selection, QDate(2025, 3, 14));
    const reports::Document doc = reports::buildDocument(reports::ReportKind::Verificacion, data);
    ASSERT_EQ(doc.sketches.size(), 1u);
    const reports::Sketch sketch = reports::sketchOf(doc.sketches[0]);
    EXPECT_TRUE(sketch.drawn());
    QStringList labels;
    for (const reports::SketchText& t : sketch.labels) labels << t.text;
    EXPECT_EQ(labels.join(' '), "A=100 B=30 C=100");

    // The machine file bends it as typed: legs, bends, the cut length.
    const exchange::ListKey key{"900", "9002", "Unico", "Losa 1"};
    const QString abs = folder.file(QStringLiteral("losa1.abs"));
    const exchange::ExportOutcome written =
        exchange::exportToFile(db, exchange::ExportFormat::Bvbs, key, {}, abs);
    ASSERT_TRUE(written.written) << qPrintable(written.error);
    EXPECT_EQ(written.records, 1) << written.skipped.join('\n').toStdString();
    QFile file(abs);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray line = file.readAll();
    EXPECT_TRUE(line.contains("@l2290@n2@")) << line.constData();
    EXPECT_TRUE(line.contains("@s76@")) << line.constData();
    EXPECT_TRUE(line.contains("Gl1000@w45@l300@w-45@l1000@w0@C")) << line.constData();
    // The spreadsheet names the shape.
    const QString csv = folder.file(QStringLiteral("losa1.csv"));
    ASSERT_TRUE(exchange::exportToFile(db, exchange::ExportFormat::Csv, key, {}, csv).written);
    QFile sheet(csv);
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(sheet.readAll()).contains(u";P1;Doblez;"));
    // The editor asks about the rows on screen as the program closes.
    prompter.answer(ui::Answer::No);
}
