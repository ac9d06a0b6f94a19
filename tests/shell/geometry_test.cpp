// Every window of the program fits a laptop screen: inside the main window,
// nothing the user needs outside it. With ZAFRO_SHOTS=<folder> each window is
// saved as a picture at each screen size, for a person to look at.
#include "MainWindowFixture.h"
#include "clients/ClientWindow.h"
#include "editor/EditorWindow.h"
#include "editor/bars/bargrid.h"
#include "ui/SheetView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QIcon>
#include <QLineEdit>
#include <gtest/gtest.h>

using testing_support::LoadedMainWindow;

namespace {

struct Screen {
    const char* name;
    QSize size;
};
const Screen kScreens[] = {
    {"1024x768", {1024, 768}}, {"1366x768", {1366, 768}}, {"1600x1000", {1600, 1000}}};

// The main window as a maximised one on that screen: the window manager's
// caption bar takes the top.
void takeScreen(LoadedMainWindow& w, const Screen& s) {
    w.main.setGeometry(0, 24, s.size.width(), s.size.height() - 24);
    QApplication::processEvents();
}

// What of `window` the user cannot reach: controls that are visible but lie
// (even partly) outside the frame of its sub-window or outside the area.
QStringList outside(LoadedMainWindow& w, QWidget* window) {
    QStringList problems;
    QMdiSubWindow* sub = nullptr;
    for (QMdiSubWindow* s : w.main.mdiArea()->subWindowList())
        if (s->widget() == window) sub = s;
    if (!sub) return {"no sub-window"};
    const QRect area = w.main.mdiArea()->viewport()->rect();
    if (!area.contains(sub->geometry()))
        problems << QString("window %1 outside the area %2")
                        .arg(QString("%1x%2+%3+%4")
                                 .arg(sub->width())
                                 .arg(sub->height())
                                 .arg(sub->x())
                                 .arg(sub->y()),
                             QString("%1x%2").arg(area.width()).arg(area.height()));
    // A window may be stretched to the area; its contents must not ask for more.
    if (window->sizeHint().width() > area.width())
        problems << QString("window wants %1 wide").arg(window->sizeHint().width());
    const QRect frame = sub->rect();
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisible()) continue;
        if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QComboBox*>(control) &&
            !qobject_cast<QLineEdit*>(control))
            continue;
        const QRect at(control->mapTo(sub, QPoint(0, 0)), control->size());
        if (!frame.contains(at))
            problems << control->objectName() + " " + control->metaObject()->className();
    }
    return problems;
}

// Columns of the bar grid that do not show whole without scrolling, and
// captions the header cuts (a word wider than its column, or more lines
// than the header's height holds).
QStringList hiddenColumns(ui::SheetView* grid, int first) {
    QStringList problems;
    const QFontMetrics metrics = grid->horizontalHeader()->fontMetrics();
    for (int c = 1; c <= grid->sheet().columnCount(); ++c) {
        if (grid->isColumnHidden(c - 1)) continue;
        const QString caption = grid->sheet().columnCaption(c);
        const int width = grid->columnWidth(c - 1) - 8;
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, width, 1000),
                                                   Qt::AlignCenter | Qt::TextWordWrap, caption);
        if (wrapped.width() > width || wrapped.height() > grid->horizontalHeader()->height())
            problems << "caption " + caption;
        if (c <= first && grid->columnViewportPosition(c - 1) + grid->columnWidth(c - 1) >
                              grid->viewport()->width())
            problems << "column " + caption;
    }
    return problems;
}

} // namespace

TEST(Geometry, TheEditorShowsTheGridsFirstSevenColumnsAndEveryControlOnEachScreen) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        LoadedMainWindow w;
        ASSERT_TRUE(w.active);
        store::Database& db = *w.main.context().db;
        db.execute("Insert Into Empresas (Codigo,Nombre,NumeroT,Consecutivo) Values "
                   "('800','Constructora Andes','800',8002)");
        db.execute("Insert Into Obras (Empresa,Codigo,Nombre,Marca,Centimetros) Values "
                   "('800','8002','Edificio Central',1,1)");
        takeScreen(w, s);
        auto* form = qobject_cast<editor::EditorWindow*>(w.main.openWindow("Form3"));
        ASSERT_NE(form, nullptr);
        form->chooseClient("Constructora Andes");
        form->chooseProject("Edificio Central");
        auto* lista = form->findChild<QComboBox*>("FLista");
        lista->setEditText("Losa 1");
        form->chooseList("Losa 1");
        form->chooseElement("VIGA");
        // Heavy bars, so the weights run into thousands.
        const char* marks[] = {"6600R", "4350L", "8900R", "5300L"};
        for (int r = 1; r <= 4; ++r) {
            form->bars().userEdit(editor::BarCol::Marca, r, marks[r - 1]);
            form->bars().userEdit(editor::BarCol::Cantidad, r, "40");
        }
        QApplication::processEvents();
        ASSERT_TRUE(w.prompter.prompts().isEmpty()) << w.prompter.texts().join("|").toStdString();
        EXPECT_TRUE(w.main.mdiArea()->activeSubWindow()->isMaximized());
        EXPECT_EQ(outside(w, form), QStringList());
        EXPECT_EQ(hiddenColumns(form->barView(), editor::BarCol::Total), QStringList());
        // Numbers as the header shows them: kg with two decimals, thousands grouped.
        const QModelIndex weight = form->barView()->model()->index(2, editor::BarCol::PesoT - 1);
        EXPECT_EQ(weight.data().toString(), "1,430.28"); // 40 x 9 m x 3.973 kg/m
        EXPECT_TRUE(form->findChild<QLabel*>("FPesoE")->text().contains(','));
        testing_support::saveShot(w.main.window(), QString("Form3-%1").arg(s.name));
        form->entry().showRow(2);
        testing_support::saveShot(w.main.window(), QString("Form3-fila-%1").arg(s.name));
        w.prompter.answer(ui::Answer::No); // leaving without saving
        w.main.mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
    }
}

TEST(Geometry, TheMainWindowsChildWindowsFitEachScreenWithEveryControlReachable) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        LoadedMainWindow w;
        ASSERT_TRUE(w.active);
        // The entry screen's pictures, and a client whose name is as long as
        // an imported one can be beside a usual one with a project.
        for (const QString& picture : QStringList{"Logo.jpg", "Imagenes/Presentacion1.jpg"}) {
            QFile f(testing_support::builtProgramFolder() + "/" + picture);
            if (f.open(QIODevice::ReadOnly)) w.folder.write(picture, f.readAll());
        }
        qApp->setWindowIcon(QIcon(w.folder.file("Logo.jpg")));
        store::Database& db = *w.main.context().db;
        db.execute("Insert Into Empresas (Codigo,Nombre,NumeroT,Consecutivo) Values "
                   "('800','Constructora Andes','800',8002)");
        db.execute(
            "Insert Into Obras "
            "(Empresa,Codigo,Nombre,Direccion,Ciudad,Propietario,ContratistaO,Marca,Centimetros) "
            "Values ('800','8002','Edificio Central','Calle 10 # 20-30','Medellín','Dobletroque 17 "
            "ton','Centimetros',1,1)");
        db.execute("Insert Into ContactosObras (Empresa,Obra,Codigo,Tipo,Nombre,Cargo,Telefono) "
                   "Values ('800','8002','1','2','Ana Ruiz','Residente','3001234567')");
        db.execute("Insert Into Empresas (Codigo,Nombre,NumeroT,Consecutivo) Values (?,?,?,?)",
                   QString("900123456"),
                   QString("Constructora ") + QString("Muy Larga ").repeated(29),
                   QString("900123456"), 9001234561.0);
        takeScreen(w, s);
        testing_support::saveShot(&w.main, QString("principal-%1").arg(s.name));
        const char* keys[] = {"Presentacion", "Empresas",      "Enviar",    "ExportarBVBS",
                              "Estribos",     "Recubrimiento", "Longitudd", "GanchoEstandar",
                              "Espirales",    "Manual"};
        for (const char* key : keys) {
            SCOPED_TRACE(key);
            QWidget* window = w.main.openWindow(key);
            ASSERT_NE(window, nullptr);
            if (auto* clientWindow = qobject_cast<clients::ClientWindow*>(window))
                clientWindow->chooseClientByCode("900123456");
            QApplication::processEvents();
            EXPECT_EQ(outside(w, window), QStringList());
            testing_support::saveShot(w.main.mdiArea()->activeSubWindow(),
                                      QString("%1-%2").arg(key, s.name));
            if (auto* clientWindow = qobject_cast<clients::ClientWindow*>(window)) {
                clientWindow->chooseClientByCode("800");
                clientWindow->chooseProject("Edificio Central");
                QApplication::processEvents();
                testing_support::saveShot(w.main.mdiArea()->activeSubWindow(),
                                          QString("%1-usual-%2").arg(key, s.name));
            }
            w.main.mdiArea()->closeAllSubWindows();
            QApplication::processEvents();
        }
    }
}
