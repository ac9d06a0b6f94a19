// The export window: the editor's list chosen, all or ticked elements, the
// save dialog, the file and what the user is told.
#include "support/ListFixture.h"

#include "exchange/listexport/ListExportWindow.h"
#include "support/MachineRecord.h"
#include "support/ScriptedPrompter.h"

#include <QComboBox>
#include <QFile>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class ExportWindow : public ListFixture {
protected:
    // The window reads its folder, database and prompter from context. The list gets two elements:
    // a default bar the machine takes, and a Columna bar of shape 999 it cannot take.
    void SetUp() override {
        ListFixture::SetUp();
        context.folder = folder.folder();
        context.db = db.get();
        context.prompter = &prompter;
        auto t = db->transaction();
        Bar l;
        add(l);
        Bar special; // a bar the machine cannot take, in another element
        special.elemento = QStringLiteral("Columna");
        special.figura = QStringLiteral("999");
        special.nFigura = QStringLiteral("FIGURA ESPECIAL");
        special.dims = {{"A", {"L", 50}}, {"B", {"G", 45}}, {"C", {"L", 75}}};
        add(special);
        t.commit();
    }
    // The element checklist is found by its object name.
    QListWidget* elements(QWidget& w) {
        return w.findChild<QListWidget*>(QStringLiteral("Elementos"));
    }
    // Returns empty bytes when the file does not exist, so a missing file fails content checks.
    QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    testing_support::ScriptedPrompter prompter;
    ui::Context context;
    // Client C1, work O1, front Unico, list L1; the three element fields stay empty.
    const ui::ListChoice choice{QStringLiteral("C1"),
                                QStringLiteral("O1"),
                                QStringLiteral("Unico"),
                                QStringLiteral("L1"),
                                {},
                                {},
                                {}};
};

} // namespace

TEST_F(ExportWindow, TheEditorsListWholeThenOneTickedElement) {
    exchange::ListExportWindow w(context, exchange::ExportFormat::Bvbs);
    EXPECT_EQ(w.objectName(), u"ExportarBVBS");
    EXPECT_EQ(w.windowTitle(), u"Exportar a Máquina (BVBS)");
    // Choosing a list fills the combos, and the client shows by name.
    w.choose(choice);
    EXPECT_EQ(w.findChild<QComboBox*>(QStringLiteral("FCliente"))->currentText(),
              u"Constructora Ñandú");
    QListWidget* list = elements(w);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), u"Todos");
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);

    const QString path = folder.file(QStringLiteral("todo.abs"));
    // The scripted prompter answers the save dialog with this path.
    prompter.answerText(path);
    w.exportNow();
    // One record: only the default bar is written.
    EXPECT_EQ(testing_support::readMachineFile(read(path)).size(), 1u);
    ASSERT_EQ(prompter.prompts().size(), 2);
    EXPECT_EQ(prompter.prompts()[0].kind, u"save");
    const auto& told = prompter.prompts()[1];
    // Leaving a bar out turns the final message into a warning that names the bar and its shape.
    EXPECT_EQ(told.icon, ui::Icon::Warning); // one bar left out
    EXPECT_TRUE(told.text.startsWith("Barras escritas para la máquina: 1, en el archivo"))
        << qPrintable(told.text);
    EXPECT_TRUE(told.text.contains("Columna 1, marca 1: la figura FIGURA ESPECIAL (999)"))
        << qPrintable(told.text);

    // Ticking an element unticks "Todos": only the special bar, so no file.
    list->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(list->item(1)->text(), u"Columna 1");
    prompter.clear();
    const QString second = folder.file(QStringLiteral("columna.abs"));
    prompter.answerText(second);
    w.exportNow();
    // With no bar the machine can take, no file is created and the user is told why.
    EXPECT_FALSE(QFile::exists(second));
    ASSERT_EQ(prompter.prompts().size(), 2);
    EXPECT_TRUE(prompter.prompts()[1].text.startsWith(
        "La cartilla no tiene barras que la máquina pueda recibir; no se escribió el archivo."));
}

TEST_F(ExportWindow, NoListChosenOrNoFileGivenWritesNothing) {
    exchange::ListExportWindow w(context, exchange::ExportFormat::Csv);
    w.exportNow();
    // With no list chosen, the only prompt asks for one.
    EXPECT_EQ(prompter.texts(), QStringList{"Seleccione la cartilla que va a exportar"});

    w.choose(choice);
    prompter.clear();
    // An empty answer means the dialog was cancelled, so only the save prompt appears and nothing
    // is written.
    prompter.answerText(QString()); // the save dialog cancelled
    w.exportNow();
    EXPECT_EQ(prompter.prompts().size(), 1);

    // A name typed without extension gets the format's.
    prompter.clear();
    prompter.answerText(folder.file(QStringLiteral("lista")));
    w.exportNow();
    // The CSV begins with the byte order mark and then the first heading.
    EXPECT_TRUE(read(folder.file(QStringLiteral("lista.csv")))
                    .startsWith("\xEF\xBB\xBF"
                                "Tipo;"));
    EXPECT_EQ(prompter.prompts().last().icon, ui::Icon::Information);
}

TEST_F(ExportWindow, EnterMovesOnAndTheEditorsListWaitsOnExportar) {
    exchange::ListExportWindow w(context, exchange::ExportFormat::Xlsx);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* cliente = w.findChild<QComboBox*>(QStringLiteral("FCliente"));
    cliente->setFocus();
    // Down and Return on the client combo pick a client and move focus to FObra, which then holds
    // one work.
    QTest::keyClick(cliente, Qt::Key_Down);
    QTest::keyClick(cliente, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.findChild<QComboBox*>(QStringLiteral("FObra")));
    EXPECT_EQ(w.findChild<QComboBox*>(QStringLiteral("FObra"))->count(), 1);

    w.choose(choice);
    // Choosing a list puts focus on Exportar, and Return in the element list leaves it there.
    EXPECT_EQ(QApplication::focusWidget(), w.findChild<QPushButton*>(QStringLiteral("Exportar")));
    elements(w)->setFocus();
    QTest::keyClick(elements(w), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.findChild<QPushButton*>(QStringLiteral("Exportar")));
}
