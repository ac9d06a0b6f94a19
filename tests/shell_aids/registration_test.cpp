// The aid windows open inside the main window from its menu and from the
// stirrup window's button.
#include "shell/MainWindow.h"
#include "shell/windows.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Counts the MDI sub-windows whose content widget has this object name. Sub-windows without a
// widget are skipped. A count above one means a window was opened twice instead of being brought
// forward.
int openCount(shell::MainWindow& main, const QString& objectName) {
    int n = 0;
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == objectName) ++n;
    return n;
}

class AidRegistration : public ::testing::Test {
protected:
    // The members are declared in the order folder, prompter, main, so both exist before main's
    // constructor uses them. Reordering the declarations would hand main uninitialised objects.
    // The fixed size gives the centring checks a known viewport.
    AidRegistration() : main(folder.folder(), prompter) {
        main.load();
        main.resize(1030, 768);
        main.show();
    }
    testing_support::TestFolder folder; // the editor needs the store
    testing_support::ScriptedPrompter prompter;
    shell::MainWindow main;
};

TEST_F(AidRegistration, MenuEntriesOpenTheAidWindows) {
    const std::pair<const char*, const char*> entries[] = {
        {"mnuEstribos", "Estribos"}, {"mnuTraslapos", "Longitudd"}, {"mnuGancho", "GanchoS"}};
    // Each menu action must exist, be enabled, and open exactly one window with the paired object
    // name.
    for (auto [action, window] : entries) {
        QAction* a = main.menuAction(QLatin1String(action));
        ASSERT_NE(a, nullptr) << action;
        EXPECT_TRUE(a->isEnabled()) << action;
        a->trigger();
        EXPECT_EQ(openCount(main, QLatin1String(window)), 1) << window;
    }
    // A second request brings the open table forward.
    main.menuAction(QStringLiteral("mnuGancho"))->trigger();
    EXPECT_EQ(openCount(main, QStringLiteral("GanchoS")), 1);
    // A window named Recubrimiento must also be known to the shell's registry, though no menu
    // entry opens it here.
    EXPECT_TRUE(shell::windowExists(QStringLiteral("Recubrimiento")));
}

TEST_F(AidRegistration, StirrupWindowOpensTheMinimumCoverTableOnce) {
    QWidget* stirrups = main.openWindow(QStringLiteral("Estribos"));
    ASSERT_NE(stirrups, nullptr);
    auto* button = stirrups->findChild<QPushButton*>(QStringLiteral("VerRecubrimiento"));
    ASSERT_NE(button, nullptr);
    // Two clicks must still leave a single ConcretoV window. The second click reuses the open one.
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(openCount(main, QStringLiteral("ConcretoV")), 1);
}

TEST_F(AidRegistration, StirrupWindowSitsCentredAndRaised) {
    QWidget* stirrups = main.openWindow(QStringLiteral("Estribos"));
    ASSERT_NE(stirrups, nullptr);
    // openWindow returns the content widget, and its parent is the QMdiSubWindow whose position is
    // checked.
    auto* sub = qobject_cast<QMdiSubWindow*>(stirrups->parentWidget());
    ASSERT_NE(sub, nullptr);
    const QSize area = main.mdiArea()->viewport()->size();
    // A one-pixel tolerance absorbs the integer halving. The vertical offset below is 1000 twips
    // at 15 twips per pixel, which is about 66.
    EXPECT_NEAR(sub->x(), (area.width() - sub->width()) / 2, 1);
    // 1000 twips above the vertical centre.
    EXPECT_NEAR(sub->y(), (area.height() - sub->height()) / 2 - 66, 1);

    QTest::mouseClick(stirrups->findChild<QPushButton*>(QStringLiteral("Cerrar")), Qt::LeftButton);
    // The closed window is deleted through a deferred delete, so posted deletions are flushed
    // before counting. Otherwise the sub-window would still be listed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openCount(main, QStringLiteral("Estribos")), 0);
}

TEST_F(AidRegistration, EditorButtonOpensTheSpiralCalculatorOnceCentred) {
    QWidget* editorWindow = main.openWindow(QStringLiteral("Form3"));
    ASSERT_NE(editorWindow, nullptr);
    auto* button = editorWindow->findChild<QPushButton*>(QStringLiteral("Espirales"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Espirales");
    QTest::mouseClick(button, Qt::LeftButton);
    // A second click on the editor's button must not open a second calculator.
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(openCount(main, QStringLiteral("Espirales")), 1);

    QMdiSubWindow* sub = main.mdiArea()->activeSubWindow();
    ASSERT_TRUE(sub && sub->widget() && sub->widget()->objectName() == QLatin1String("Espirales"));
    const QSize area = main.mdiArea()->viewport()->size();
    EXPECT_NEAR(sub->x(), (area.width() - sub->width()) / 2, 1);
    // Unlike the stirrup window, the calculator is centred with no vertical offset.
    EXPECT_NEAR(sub->y(), (area.height() - sub->height()) / 2, 1);
}

TEST_F(AidRegistration, AnAidsButtonLetterWinsOverTheMenuBarsSameLetter) {
    main.activateWindow();
    // Alt shortcuts only reach an active window, so the test waits for activation before typing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QWidget* spiral = main.openWindow(QStringLiteral("Espirales"));
    ASSERT_NE(spiral, nullptr);
    auto* diameter = spiral->findChild<QLineEdit*>(QStringLiteral("Text1"));
    diameter->setFocus();
    QTest::keyClicks(diameter, "40");
    // "&Limpiar" here, "&Lista de Hierros" on the menu bar.
    QTest::keyClick(diameter, Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(diameter->text(), "");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(openCount(main, QStringLiteral("Form3")), 0);
}

} // namespace
