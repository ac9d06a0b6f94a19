// The editor's "Descargar" sends the list on screen through the main window,
// and the order window opens from the "Pedidos" menu.
#include "editor/EditorWindow.h"
#include "editor/items/StockGrid.h"
#include "shell/MainWindow.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using ui::Answer;

namespace {

// Starts the main window on a seeded store with the editor open on one list that has a single
// stored bar row.
class Descargar : public ::testing::Test {
protected:
    // The member order (folder, prompter, main) guarantees main is built from already-constructed
    // objects.
    Descargar() : main(folder.folder(), prompter) {}
    void SetUp() override {
        main.load();
        // A fixed clock makes the date written into the exported file predictable for the check in
        // the first test.
        main.context().clock = ui::Clock([] { return QDateTime(QDate(2025, 3, 14), QTime(9, 0)); });
        main.resize(1366, 768);
        main.show();
        store::Database& db = *main.context().db;
        // Seeds one client, one project, one list and one bar row for that list.
        db.executeScript(
            "INSERT INTO Empresas (Codigo, Nombre) VALUES ('C01', 'Constructora A.B.');"
            "INSERT INTO Obras (Empresa, Codigo, Nombre, Departamento, Marca, Centimetros) VALUES "
            "('C01', 'O1', 'Torre Ñ', 'Antioquia', 1, 1);"
            "INSERT INTO Lista (Cliente, Obra, Frente, Lista) VALUES ('C01', 'O1', 'Unico', 'Losa "
            "2');"
            "INSERT INTO ListaD (Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, Plano, "
            "Marca, Fila, MarcaL, "
            "CantidadE, Cantidad, Total, Diametro, Longitud, Figura, PesoU, PesoT, PesoE) VALUES "
            "('FI', 'C01', 'O1', 'Unico', 'Losa 2', 'Viga', '1', '1', '1', 1, '4350', 1, 2, 2, "
            "'4', '350', '000', "
            "350, 700, 700);");
        form = qobject_cast<editor::EditorWindow*>(main.openWindow("Form3"));
        ASSERT_NE(form, nullptr);
        // The client is chosen by code while project and list are chosen by name, so all three
        // combos must match the seeded rows.
        form->setClientCode("C01");
        form->chooseProject("Torre Ñ");
        form->chooseList("Losa 2");
    }
    // Checks that the button exists and carries its label before clicking. An ASSERT inside a
    // helper only returns from the helper.
    void clickDescargar() {
        auto* button = form->findChild<QPushButton*>("Descargar");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), "Descargar");
        QTest::mouseClick(button, Qt::LeftButton);
    }

    testing_support::TestFolder folder;
    testing_support::ScriptedPrompter prompter;
    shell::MainWindow main;
    editor::EditorWindow* form = nullptr;
};

} // namespace

TEST_F(Descargar, SendsTheStoredListWithTodaysDates) {
    const QString chosen = folder.file("ConstructoraABTorreLosa2Unico");
    // The answers are consumed in order: yes to the first question, no to the second, then the
    // path for the file.
    prompter.answer(Answer::Yes).answer(Answer::No).answerText(chosen);
    clickDescargar();
    // Every queued answer must be used. A leftover answer means a question was skipped.
    EXPECT_FALSE(prompter.pending());
    ASSERT_TRUE(QFile::exists(chosen));
    // The exported file is reopened read-only to inspect its contents.
    auto file = store::Database::open(chosen, store::Database::Mode::ReadOnlyUntrusted);
    EXPECT_EQ(file->scalar("SELECT count(*) FROM ListaD").toInt(), 1);
    // The list's Hasta date comes from the fixed clock, not the real date.
    EXPECT_EQ(file->scalar("SELECT Hasta FROM Lista").toString(), "2025-03-14");
    // The last message tells the user what to do with the file, naming the chosen path.
    EXPECT_TRUE(prompter.texts().last().startsWith("Para enviar a Zafro el archivo " + chosen));
}

TEST_F(Descargar, TieWireShowsInTheStockGridOnScreen) {
    form->chooseElement("Productos Stock");
    form->loadByNumber();
    ASSERT_EQ(form->visibleKind(), editor::LineKind::Stock);
    // For a stock element the answers are yes, yes, a quantity of 25, and an empty text. The
    // quantity then shows in the stock grid's first line.
    prompter.answer(Answer::Yes).answer(Answer::Yes).answerText("25").answerText("");
    clickDescargar();
    EXPECT_EQ(form->stockGrid()->line(1).codigo, "01");
    EXPECT_EQ(form->stockGrid()->line(1).cantidad, "25");
    // Queued for the question asked when the editor closes with the element open.
    prompter.answer(Answer::No); // closing the editor with the element open
}

TEST_F(Descargar, PedidosMenuOpensTheOrderWindowOnce) {
    QAction* enviar = main.menuAction("mnuEnviar");
    ASSERT_NE(enviar, nullptr);
    EXPECT_TRUE(enviar->isEnabled());
    // Triggering twice must leave a single PedidosC window.
    enviar->trigger();
    enviar->trigger();
    int open = 0;
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
        if (sub->widget()->objectName() == "PedidosC") ++open;
    EXPECT_EQ(open, 1);
}
