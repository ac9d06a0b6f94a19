// The main window's menus, the window list and the row menu.
#include "editor/EditorWindow.h"
#include "editor/bars/bargrid.h"
#include "editor/bars/rowmenu.h"
#include "meshes/SpecialMeshWindow.h"
#include "shell/MainWindow.h"
#include "MainWindowFixture.h"
#include "shell/windows.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QLabel>
#include <gtest/gtest.h>

using testing_support::ScriptedPrompter;
using testing_support::TestFolder;

using testing_support::LoadedMainWindow;

// Captions are compared exactly, mnemonic ampersands and accents included.
TEST(MainMenus, CaptionsAreThoseOfTheProgram) {
    LoadedMainWindow w;
    QStringList bar;
    for (QAction* a : w.main.menuBar()->actions()) bar << a->text();
    EXPECT_EQ(bar, (QStringList{"&Lista de Hierros", "Clientes Obras", "&Pedidos",
                                "Ventanas Abiertas", "&Ayudas"}));
    EXPECT_EQ(w.captions(w.main.findChild<QMenu*>("mnuLista")),
              (QStringList{"Figuración", "Figuras del Cliente"}));
    EXPECT_EQ(w.captions(w.main.findChild<QMenu*>("mnuPedidos")),
              (QStringList{"Enviar Pedidos", "Mallas Especiales", "", "Exportar a Máquina (BVBS)…",
                           "Exportar a Excel…", "Exportar a CSV…"}));
    EXPECT_EQ(w.captions(w.main.findChild<QMenu*>("mnuAyudas")),
              (QStringList{"Manual Lista de Hierros", "Calculo Estribos", "Traslapos",
                           "Gancho Estandar"}));
    // Clientes Obras sits on the bar as a plain action that opens its window directly, with no
    // submenu.
    EXPECT_EQ(w.main.menuAction("mnuClientes")->menu(), nullptr); // an action, not a menu
    EXPECT_EQ(w.captions(w.main.rowMenu()), QStringList{"Borrar Fila"});
    EXPECT_EQ(w.main.rowMenu()->title(), "Filas Griila");
}

TEST(MainMenus, EnabledEntriesOpenTheirWindowAndOthersAreDisabled) {
    struct Entry {
        const char* action;
        const char* key;
        const char* window; // objectName of the window it opens
    };
    // Key and window name differ for Enviar (opens PedidosC) and GanchoEstandar (opens GanchoS),
    // which is why both are listed.
    const Entry entries[] = {
        {"mnuFiguracion", "Form3", "Form3"},
        {"mnuFigurasCliente", "FigurasCliente", "FigurasCliente"},
        {"mnuClientes", "Empresas", "Empresas"},
        {"mnuEnviar", "Enviar", "PedidosC"},
        {"mnuEstribos", "Estribos", "Estribos"},
        {"mnuTraslapos", "Longitudd", "Longitudd"},
        {"mnuGancho", "GanchoEstandar", "GanchoS"},
        {"mnuExportarBVBS", "ExportarBVBS", "ExportarBVBS"},
        {"mnuExportarExcel", "ExportarExcel", "ExportarExcel"},
        {"mnuExportarCSV", "ExportarCSV", "ExportarCSV"},
        {"mnuMallasEspeciales", "MallasEspeciales", "MallasEspeciales"},
    };
    int enabled = 0;
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.action);
        // A fresh main window per entry, so childNames only reflects this entry's action.
        LoadedMainWindow w;
        ASSERT_TRUE(w.active);
        QAction* action = w.main.menuAction(e.action);
        ASSERT_NE(action, nullptr);
        // An entry must be enabled exactly when its window is built into the program.
        ASSERT_EQ(action->isEnabled(), shell::windowExists(e.key));
        action->trigger();
        QApplication::processEvents();
        if (action->isEnabled()) {
            ++enabled;
            EXPECT_EQ(w.activeChild(), e.window);
            // A second click brings the same window forward.
            action->trigger();
            // Triggering again must not add a second child of the same name.
            EXPECT_EQ(w.childNames().count(e.window), 1);
        } else {
            // Triggering a disabled entry must leave no child open.
            EXPECT_TRUE(w.childNames().isEmpty());
        }
    }
    // The aids and the client window exist in every build from now on.
    EXPECT_GE(enabled, 4);
    // windowExists must answer false for a key no window has.
    EXPECT_FALSE(shell::windowExists("NoSuchWindow"));
}

TEST(MainMenus, AnExportStartsFromTheListOnTheEditorScreen) {
    LoadedMainWindow w;
    ASSERT_TRUE(w.active);
    // Seeds a client, a project, a list and one bar row so the editor has a real list to hand
    // over.
    w.main.context().db->executeScript(QStringLiteral(
        "Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora Andina', "
        "9001);"
        "Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('900', '9002', "
        "'Torre Norte', 1, 1);"
        "Insert Into Lista (Cliente, Obra, Frente, Lista) Values ('900', '9002', 'Unico', 'Losa "
        "1');"
        "Insert Into ListaD (Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, Plano, Marca, "
        "Fila) "
        "Values ('FI', '900', '9002', 'Unico', 'Losa 1', 'VIGA', '1', '1', '1', 1);"));
    auto* form = qobject_cast<editor::EditorWindow*>(w.main.openWindow(QStringLiteral("Form3")));
    ASSERT_NE(form, nullptr);
    form->chooseClient(QStringLiteral("Constructora Andina"));
    form->chooseProject(QStringLiteral("Torre Norte"));
    form->chooseList(QStringLiteral("Losa 1"));
    // Precondition: the editor must hold the list before the export is opened.
    ASSERT_EQ(form->listChoice().lista, QStringLiteral("Losa 1"));
    w.main.menuAction("mnuExportarCSV")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(w.activeChild(), "ExportarCSV");
    QWidget* exporter = w.main.mdiArea()->activeSubWindow()->widget();
    const auto shown = [&](const char* name) {
        return exporter->findChild<QComboBox*>(name)->currentText();
    };
    // The export window must start on the client, project and list the editor shows.
    EXPECT_EQ(shown("FCliente"), QStringLiteral("Constructora Andina"));
    EXPECT_EQ(shown("FObra"), QStringLiteral("Torre Norte"));
    EXPECT_EQ(shown("FLista"), QStringLiteral("Losa 1"));
}

TEST(MainMenus, TheSpecialMeshesOpenForTheEditorsListAndItsWeightFollowsThem) {
    LoadedMainWindow w;
    ASSERT_TRUE(w.active);
    w.main.context().db->executeScript(QStringLiteral(
        "Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora Andina', "
        "9001);"
        "Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('900', '9002', "
        "'Torre Norte', 1, 1);"));
    // No list row is seeded here, yet the meshes window must still take "Losa 1" from the editor.
    auto* form = qobject_cast<editor::EditorWindow*>(w.main.openWindow(QStringLiteral("Form3")));
    ASSERT_NE(form, nullptr);
    form->chooseClient(QStringLiteral("Constructora Andina"));
    form->chooseProject(QStringLiteral("Torre Norte"));
    form->chooseList(QStringLiteral("Losa 1"));
    w.main.menuAction("mnuMallasEspeciales")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(w.activeChild(), "MallasEspeciales");
    auto* meshes =
        qobject_cast<meshes::SpecialMeshWindow*>(w.main.mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(meshes, nullptr);
    EXPECT_EQ(meshes->designer().list().lista, QStringLiteral("Losa 1"));
    ASSERT_TRUE(meshes->designer().open(QStringLiteral("Losa N2")));
    // 4 sheets 600 x 235 of 6 mm at 15: 16 x 41 wires, 170.81 kg.
    for (const auto& [col, text] :
         {std::pair{1, "4"}, {2, "600"}, {3, "235"}, {4, "6"}, {5, "15"}, {6, "6"}, {7, "15"}})
        meshes->designer().lines().userEdit(col, 1, QString::fromLatin1(text));
    ASSERT_TRUE(meshes->designer().save());
    // Saving the meshes must update the open editor's list weight: 170.81 kg shown as whole
    // kilograms, 171.
    EXPECT_EQ(form->findChild<QLabel*>("FPesoL")->text(), QStringLiteral("171"));
}

TEST(OpenWindowsMenu, ListsTheChildWindowsAndSwitchesBetweenThem) {
    LoadedMainWindow w;
    ASSERT_TRUE(w.active);
    QMenu* list = w.main.findChild<QMenu*>("mnuVentanas");
    // Emitting aboutToShow rebuilds the list without popping the menu up.
    emit list->aboutToShow();
    ASSERT_EQ(list->actions().size(), 1);
    // With no child open, the list holds a single disabled entry.
    EXPECT_FALSE(list->actions()[0]->isEnabled()); // nothing open yet

    QWidget* stirrups = w.main.openWindow("Estribos");
    QWidget* laps = w.main.openWindow("Longitudd");
    ASSERT_TRUE(stirrups && laps);
    emit list->aboutToShow();
    ASSERT_EQ(w.captions(list), (QStringList{stirrups->windowTitle(), laps->windowTitle()}));
    EXPECT_FALSE(list->actions()[0]->isChecked());
    // The window opened last is the active one and the only checked entry.
    EXPECT_TRUE(list->actions()[1]->isChecked());

    // Triggering the first entry switches to the stirrups window.
    list->actions()[0]->trigger();
    EXPECT_EQ(w.activeChild(), "Estribos");

    // A closed window leaves the list.
    w.main.mdiArea()->activeSubWindow()->close();
    // Lets the close take effect before the list is rebuilt.
    QApplication::processEvents();
    emit list->aboutToShow();
    EXPECT_EQ(w.captions(list), QStringList{laps->windowTitle()});
}
