// Enter on a focused button presses it in every window of the program, as
// prepared at start.
#include "MainWindowFixture.h"
#include "clients/ClientWindow.h"
#include "shell/startup.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using testing_support::LoadedMainWindow;

namespace {

// Tabs from the window's first input until `button` has the focus, as a
// user would; false when Tab never reaches it.
bool tabTo(QWidget* window, QPushButton* button) {
    // Starting at the window puts focus at the beginning of its tab chain. The 60-press cap ends
    // the loop when the button is never reached instead of cycling forever.
    window->setFocus();
    for (int i = 0; i < 60 && QApplication::focusWidget() != button; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                        Qt::Key_Tab);
    return QApplication::focusWidget() == button;
}

} // namespace

TEST(EnterOnAButton, OpensWhatEachButtonOfTheEntryScreenOpens) {
    // The Enter behaviour under test is set up here, before the fixture builds the main window.
    shell::prepareApplication(*qApp);
    struct Case {
        const char* button;
        const char* opens;
    };
    // A fresh main window per case, so the first button's window cannot affect the second.
    for (const Case& c : {Case{"Command2", "Empresas"}, Case{"Command3", "Form3"}}) {
        SCOPED_TRACE(c.button);
        LoadedMainWindow w;
        ASSERT_TRUE(w.active);
        QWidget* entry = w.main.openWindow("Presentacion");
        QApplication::processEvents();
        ASSERT_TRUE(tabTo(entry, entry->findChild<QPushButton*>(c.button)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        // Pressing the button must close the entry screen and leave the target window active.
        EXPECT_FALSE(w.childNames().contains("Presentacion"));
        EXPECT_EQ(w.activeChild(), c.opens);
    }
}

TEST(EnterOnAButton, PressesTheButtonsOfTheClientWindowAndOfTheAids) {
    shell::prepareApplication(*qApp);
    LoadedMainWindow w;
    ASSERT_TRUE(w.active);
    auto* clientWindow = qobject_cast<clients::ClientWindow*>(w.main.openWindow("Empresas"));
    ASSERT_NE(clientWindow, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(tabTo(clientWindow, clientWindow->findChild<QPushButton*>("NuevoCliente")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // NuevoCliente puts the client window into its creating state.
    EXPECT_EQ(clientWindow->clientState(), clients::ClientState::Creating);

    QWidget* stirrups = w.main.openWindow("Estribos");
    QApplication::processEvents();
    auto* width = stirrups->findChild<QLineEdit*>("Fb");
    ASSERT_NE(width, nullptr);
    width->setFocus();
    // A value typed here gives "Nuevo" something to clear later.
    QTest::keyClicks(width, "30");
    // "..." beside the minimum cover opens the cover table.
    ASSERT_TRUE(tabTo(stirrups, stirrups->findChild<QPushButton*>("VerRecubrimiento")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w.activeChild(), "ConcretoV");
    // The stirrups pointer from the first open is reused below, so this relies on openWindow
    // bringing the same window forward.
    w.main.openWindow("Estribos");
    QApplication::processEvents();
    ASSERT_TRUE(tabTo(stirrups, stirrups->findChild<QPushButton*>("Nuevo")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Nuevo must empty the width typed earlier.
    EXPECT_TRUE(width->text().isEmpty());
    ASSERT_TRUE(tabTo(stirrups, stirrups->findChild<QPushButton*>("Cerrar")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    // Cerrar removes the stirrups window from the children.
    EXPECT_FALSE(w.childNames().contains("Estribos"));
}
