// The main window's menus, the window list, the help and the row menu.
#include "editor/bars/bargrid.h"
#include "editor/rowmenu.h"
#include "shell/Corvantes.h"
#include "shell/windows.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using testing_support::ScriptedPrompter;
using testing_support::TestFolder;

namespace {

struct MainWindow {
    TestFolder folder;
    ScriptedPrompter prompter;
    shell::Corvantes main{folder.folder(), prompter};
    QStringList opened; // help files handed to the desktop
    bool chmViewer = true;
    bool chmOpens = true;

    MainWindow() {
        main.load();
        main.openDocument = [this](const QString& path) {
            opened << QFileInfo(path).fileName();
            return chmOpens || !path.endsWith(".chm");
        };
        main.chmViewerAvailable = [this] { return chmViewer; };
        // Child windows become active only in an active frame.
        main.show();
        main.activateWindow();
        active = QTest::qWaitForWindowActive(&main);
    }
    bool active = false;
    QStringList captions(QMenu* menu) const {
        QStringList c;
        for (QAction* a : menu->actions()) c << a->text();
        return c;
    }
    QStringList childNames() const {
        QStringList names;
        for (QMdiSubWindow* sub : main.mdiArea()->subWindowList()) names << sub->widget()->objectName();
        return names;
    }
    QString activeChild() const {
        QMdiSubWindow* sub = main.mdiArea()->activeSubWindow();
        return sub ? sub->widget()->objectName() : QString();
    }
};

} // namespace

TEST(MainMenus, CaptionsAreThoseOfTheProgram) {
    MainWindow w;
    QStringList bar;
    for (QAction* a : w.main.menuBar()->actions()) bar << a->text();
    EXPECT_EQ(bar, (QStringList{"&Lista de Hierros", "Clientes Obras", "&Pedidos", "Ventanas Abiertas", "&Ayudas"}));
    EXPECT_EQ(w.captions(w.main.findChild<QMenu*>("mnuLista")), QStringList{"Figuración"});
    EXPECT_EQ(w.captions(w.main.findChild<QMenu*>("mnuPedidos")),
              (QStringList{"Enviar Pedidos", "", "Exportar a Máquina (BVBS)…", "Exportar a Excel…",
                           "Exportar a CSV…"}));
    EXPECT_EQ(w.captions(w.main.findChild<QMenu*>("mnuAyudas")),
              (QStringList{"Manual Lista de Hierros", "Calculo Estribos", "Traslapos", "Gancho Estandar"}));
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
    const Entry entries[] = {
        {"mnuFiguracion", "Form3", "Form3"},   {"mnuClientes", "Empresas", "Empresas"},
        {"mnuEnviar", "Enviar", "PedidosC"},    {"mnuEstribos", "Estribos", "Estribos"},
        {"mnuTraslapos", "Longitudd", "Longitudd"}, {"mnuGancho", "GanchoEstandar", "GanchoS"},
        {"mnuExportarBVBS", "ExportarBVBS", "ExportarBVBS"}, {"mnuExportarExcel", "ExportarExcel", "ExportarExcel"},
        {"mnuExportarCSV", "ExportarCSV", "ExportarCSV"},
    };
    int enabled = 0;
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.action);
        MainWindow w;
        ASSERT_TRUE(w.active);
        QAction* action = w.main.menuAction(e.action);
        ASSERT_NE(action, nullptr);
        ASSERT_EQ(action->isEnabled(), shell::windowExists(e.key));
        action->trigger();
        QApplication::processEvents();
        if (action->isEnabled()) {
            ++enabled;
            EXPECT_EQ(w.activeChild(), e.window);
            // A second click brings the same window forward.
            action->trigger();
            EXPECT_EQ(w.childNames().count(e.window), 1);
        } else {
            EXPECT_TRUE(w.childNames().isEmpty());
        }
    }
    // The aids and the client window exist in every build from now on.
    EXPECT_GE(enabled, 4);
    EXPECT_FALSE(shell::windowExists("NoSuchWindow"));
}

TEST(OpenWindowsMenu, ListsTheChildWindowsAndSwitchesBetweenThem) {
    MainWindow w;
    ASSERT_TRUE(w.active);
    QMenu* list = w.main.findChild<QMenu*>("mnuVentanas");
    emit list->aboutToShow();
    ASSERT_EQ(list->actions().size(), 1);
    EXPECT_FALSE(list->actions()[0]->isEnabled()); // nothing open yet

    QWidget* stirrups = w.main.openWindow("Estribos");
    QWidget* laps = w.main.openWindow("Longitudd");
    ASSERT_TRUE(stirrups && laps);
    emit list->aboutToShow();
    ASSERT_EQ(w.captions(list), (QStringList{stirrups->windowTitle(), laps->windowTitle()}));
    EXPECT_FALSE(list->actions()[0]->isChecked());
    EXPECT_TRUE(list->actions()[1]->isChecked());

    list->actions()[0]->trigger();
    EXPECT_EQ(w.activeChild(), "Estribos");

    // A closed window leaves the list.
    w.main.mdiArea()->activeSubWindow()->close();
    QApplication::processEvents();
    emit list->aboutToShow();
    EXPECT_EQ(w.captions(list), QStringList{laps->windowTitle()});
}

TEST(Help, TheCompiledManualWhenTheDesktopShowsItElseTheHtmlPage) {
    struct Case {
        const char* name;
        bool chm, html, viewer, chmOpens;
        QStringList opened;
        bool warned;
    };
    const QString chm = "Manual Lista de Hierros.chm", html = "Manual Lista de Hierros.html";
    const Case cases[] = {
        {"html only", false, true, true, true, {html}, false},
        {"both, viewer", true, true, true, true, {chm}, false},
        {"both, no viewer", true, true, false, true, {html}, false},
        {"both, chm does not open", true, true, true, false, {chm, html}, false},
        {"chm only, no viewer", true, false, false, true, {}, true},
        {"none", false, false, true, true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindow w;
        if (c.chm) w.folder.write(chm, "ITSF");
        if (c.html) w.folder.write(html, "<html></html>");
        w.chmViewer = c.viewer;
        w.chmOpens = c.chmOpens;
        w.main.menuAction("mnuManual")->trigger();
        EXPECT_EQ(w.opened, c.opened);
        EXPECT_EQ(w.prompter.prompts().size(), c.warned ? 1 : 0);
    }
}

TEST(Help, F1AnywhereInTheProgramOpensTheManualThatShipsWithIt) {
    const QString shipped = testing_support::builtProgramFolder() + "/Manual Lista de Hierros.html";
    QFile manual(shipped);
    ASSERT_TRUE(manual.open(QIODevice::ReadOnly)) << shipped.toStdString();
    const QByteArray content = manual.readAll();
    const QString text = QString::fromUtf8(content);
    for (const char* section : {"Clientes Obras", "Figuración", "Marca Zafro", "Grabar", "Borrar Fila", "Gancho Estandar"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(section))) << section;

    MainWindow w;
    ASSERT_TRUE(w.active);
    w.folder.write("Manual Lista de Hierros.html", content);
    QWidget* stirrups = w.main.openWindow("Estribos");
    QTest::keyClick(stirrups, Qt::Key_F1);
    EXPECT_EQ(w.opened, QStringList{"Manual Lista de Hierros.html"});
}

TEST(RowMenu, BorrarFilaRunsWithTheStateSetAndTheStateIsEmptyAfterwards) {
    MainWindow w;
    ui::Sheet bars;
    editor::setupBarSheet(bars, {"4"}, {"Recta"}, 12);
    for (int r = 1; r <= 3; ++r) {
        bars.setNumber(editor::BarCol::Cantidad, r, 1);
        bars.setNumber(editor::BarCol::PesoU, r, r);
    }
    QString gridSeen;
    int rowSeen = 0;
    QString weight;
    auto borrar = [&] {
        gridSeen = w.main.rowMenuGrid;
        rowSeen = w.main.rowMenuRow;
        weight = *editor::borrarFila(w.main.rowMenuGrid, bars, {2, 3}, "1");
    };
    QMenu* menu = w.main.rowMenu();
    QAction* item = w.main.menuAction("mnuBorrarFila");
    ASSERT_NE(item, nullptr);

    // Dismissed: nothing runs.
    QTimer::singleShot(0, menu, [menu] { QTest::keyClick(menu, Qt::Key_Escape); });
    w.main.popRowMenu("Lista", 3, QPoint(10, 10), borrar);
    EXPECT_EQ(gridSeen, "");

    QTimer::singleShot(0, menu, [menu, item] {
        ASSERT_TRUE(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    });
    w.main.popRowMenu("Lista", 3, QPoint(10, 10), borrar);
    EXPECT_EQ(gridSeen, "Lista");
    EXPECT_EQ(rowSeen, 3);
    EXPECT_EQ(weight, "1");
    EXPECT_EQ(bars.formula(editor::BarCol::Suma, 2), editor::kWeightSumFormula);
    EXPECT_EQ(w.main.rowMenuGrid, "");
    EXPECT_EQ(w.main.rowMenuRow, 0);
}
