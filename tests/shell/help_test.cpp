// F1 and "&Ayudas": the manual inside the program, its index and search, and
// what it says against what the program does.
#include "MainWindowFixture.h"
#include "shell/ManualWindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>

using testing_support::LoadedMainWindow;

namespace {

// Used both to read the built copy and to name the copy written into the test folder, so the two
// always agree.
const QString kPage = "Manual Lista de Hierros.html";

// Reads the page from the built program folder; a missing or unreadable file yields an empty array
// instead of failing, so each caller decides what empty means.
QByteArray shippedManual() {
    QFile f(testing_support::builtProgramFolder() + "/" + kPage);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The folder of the test with the manual as shipped, pictures included.
void shipManual(LoadedMainWindow& w) {
    // ASSERT_TRUE inside this void helper only returns from the helper: a picture that cannot be
    // read records a failure, but the calling test goes on with whatever was copied so far.
    w.folder.write(kPage, shippedManual());
    // Pictures go under "Manual/" in the test folder, mirroring the built folder.
    const QDir pictures(testing_support::builtProgramFolder() + "/Manual");
    for (const QString& name : pictures.entryList(QDir::Files)) {
        QFile f(pictures.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        w.folder.write("Manual/" + name, f.readAll());
    }
}

// The section the manual shows: the cursor is at its heading and the heading
// is on view.
QString shownSection(shell::ManualWindow* manual) {
    QTextBrowser* text = manual->browser();
    const QTextBlock block = text->textCursor().block();
    // A heading the cursor sits on but that is scrolled out of view gives an empty string, so any
    // contains() check on the result fails.
    if (!text->viewport()->rect().contains(text->cursorRect().center())) return QString();
    return block.text().trimmed();
}

shell::ManualWindow* openManual(LoadedMainWindow& w) {
    // Opens the manual the way a user does. The lookup afterwards gives null when no child named
    // "Manual" was created.
    w.main.menuAction("mnuManual")->trigger();
    QApplication::processEvents();
    return w.main.findChild<shell::ManualWindow*>("Manual");
}

} // namespace

TEST(Help, F1InAnyWindowOpensTheManualInsideTheProgramAtThatWindowsSection) {
    LoadedMainWindow w;
    ASSERT_TRUE(w.active);
    shipManual(w);
    struct Case {
        const char* window;
        const char* section; // heading shown at the top of the page
    };
    const Case cases[] = {{"Estribos", "Calculo Estribos"},
                          {"Empresas", "Clientes y obras"},
                          {"Form3", "La cartilla"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        QWidget* window = w.main.openWindow(c.window);
        ASSERT_NE(window, nullptr);
        QApplication::processEvents();
        // F1 is sent to the focused widget when there is one, otherwise to the window, as a real
        // key press would be delivered.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                        Qt::Key_F1);
        QApplication::processEvents();
        auto* manual = w.main.findChild<shell::ManualWindow*>("Manual");
        ASSERT_NE(manual, nullptr);
        EXPECT_EQ(w.activeChild(), "Manual");
        // contains() lets the heading block hold more than the expected words; the streamed
        // message shows what was actually on view.
        EXPECT_TRUE(shownSection(manual).contains(QString::fromUtf8(c.section)))
            << shownSection(manual).toStdString();
    }
    // Three F1 presses from three windows must leave a single manual child, not one per press.
    EXPECT_EQ(w.childNames().count("Manual"), 1); // one manual, brought forward
    EXPECT_TRUE(w.prompter.prompts().isEmpty());
}

// No shipManual here, so the page is absent: the action must prompt with exactly this text and
// open no child.
TEST(Help, WithoutTheManualInTheFolderTheUserIsToldSo) {
    LoadedMainWindow w;
    w.main.menuAction("mnuManual")->trigger();
    EXPECT_EQ(w.prompter.texts(), QStringList{"No se encontró la ayuda del programa."});
    EXPECT_FALSE(w.childNames().contains("Manual"));
}

TEST(Help, IndexListsTheSectionsAndEnterOnOneShowsIt) {
    LoadedMainWindow w;
    ASSERT_TRUE(w.active);
    shipManual(w);
    shell::ManualWindow* manual = openManual(w);
    ASSERT_NE(manual, nullptr);
    const QStringList sections = manual->sections();
    // filter() keeps every section whose title contains the word, ignoring case, so a size of 1
    // fails both when the section is missing and when two titles share the word.
    for (const char* s : {"Inicio del programa", "Clientes y obras", "Digitar las barras", "Grabar",
                          "Enviar el pedido", "Exportar", "Espirales", "Teclado"})
        EXPECT_EQ(sections.filter(QString::fromUtf8(s), Qt::CaseInsensitive).size(), 1) << s;

    auto* index = manual->findChild<QListWidget*>("Indice");
    index->setFocus();
    // Return on the focused index must move the cursor to the last entry's heading and scroll it
    // into view; shownSection checks both.
    const int last = index->count() - 1;
    index->setCurrentRow(last);
    QTest::keyClick(index, Qt::Key_Return);
    EXPECT_EQ(shownSection(manual), index->item(last)->text().trimmed());
}

TEST(Help, SearchFindsWordsTypedWithoutAccentsAndSaysWhenNothingMatches) {
    LoadedMainWindow w;
    ASSERT_TRUE(w.active);
    shipManual(w);
    shell::ManualWindow* manual = openManual(w);
    ASSERT_NE(manual, nullptr);
    auto* search = manual->findChild<QLineEdit*>("Buscar");
    // Focus must already be in the search field when the manual opens.
    EXPECT_TRUE(search->hasFocus());

    QTest::keyClicks(search, "sismicas");
    QTest::keyClick(search, Qt::Key_Return);
    // The selection is the manual's own accented text, so "sismicas" typed without accents found
    // "sísmicas".
    EXPECT_EQ(manual->browser()->textCursor().selectedText(), "sísmicas");

    search->clear();
    QTest::keyClicks(search, "GRABAR");
    QTest::keyClick(search, Qt::Key_Return);
    // Lowercased because the search ignores case, while the selection keeps the manual's
    // capitalisation.
    EXPECT_EQ(manual->browser()->textCursor().selectedText().toLower(), "grabar");
    const int firstAt = manual->browser()->textCursor().position();
    QTest::keyClick(search, Qt::Key_F3);
    // F3 must move the cursor forward to another match; this needs "grabar" to appear again after
    // the first hit.
    EXPECT_GT(manual->browser()->textCursor().position(), firstAt); // the next one

    search->clear();
    QTest::keyClicks(search, "xyzzy");
    QTest::keyClick(search, Qt::Key_Return);
    // With no match, the note label quotes the searched term.
    EXPECT_EQ(manual->findChild<QLabel*>("NotaBusqueda")->text(),
              "No se encontró «xyzzy» en el manual.");
    // Escape in the search field closes the manual window.
    QTest::keyClick(search, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(w.childNames().contains("Manual"));
}

TEST(Help, EveryPictureOfTheManualShipsAndEveryLinkLeadsSomewhere) {
    const QString html = QString::fromUtf8(shippedManual());
    // An empty page means no manual was built; without this assert, both loops below would pass
    // with nothing to check.
    ASSERT_FALSE(html.isEmpty());
    const QDir folder(testing_support::builtProgramFolder());
    int pictures = 0;
    for (const auto& m : QRegularExpression(R"re(<img[^>]*src="([^"]+)")re").globalMatch(html)) {
        ++pictures;
        // Each src is a path relative to the built folder, checked as written in the HTML.
        EXPECT_TRUE(folder.exists(m.captured(1))) << m.captured(1).toStdString();
    }
    // A floor on the count, so a regex that matched nothing could not pass silently.
    EXPECT_GE(pictures, 6);
    for (const auto& m : QRegularExpression(R"re(href="#([^"]+)")re").globalMatch(html))
        EXPECT_TRUE(html.contains("id=\"" + m.captured(1) + "\"")) << m.captured(1).toStdString();
}

TEST(Help, TheLimitsTheManualStatesAreThoseOfTheFields) {
    const QString html = QString::fromUtf8(shippedManual());
    // Finds the table row whose first cell is exactly the field label and reads the number before
    // " caracteres": a row "<tr><td>Plano</td><td>20 caracteres" gives 20; no such row gives -1.
    auto stated = [&](const QString& field) {
        const QRegularExpression row("<tr><td>" + QRegularExpression::escape(field) +
                                     "</td><td>(\\d+) caracteres");
        const auto m = row.match(html);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    LoadedMainWindow w;
    ASSERT_TRUE(w.active);
    // What a user gets into the field typing far more than it takes.
    auto typed = [](QWidget* window, const char* field) {
        auto* edit = window->findChild<QWidget*>(field);
        // An editable combo is typed into through its line edit; anything else that is not a
        // QLineEdit gives -1.
        if (auto* combo = qobject_cast<QComboBox*>(edit)) edit = combo->lineEdit();
        auto* line = qobject_cast<QLineEdit*>(edit);
        if (!line) return -1;
        line->setFocus();
        line->clear();
        // Seventy keystrokes exceed every limit expected here, so the length left is the field's
        // limit; a limit of 70 or more would read as 70.
        QTest::keyClicks(line, QString(70, QChar('a')));
        return int(line->text().size());
    };
    QWidget* editor = w.main.openWindow("Form3");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(typed(editor, "FLista"), stated("Cartilla"));
    EXPECT_EQ(typed(editor, "FElemento"), stated("Elemento"));
    EXPECT_EQ(typed(editor, "FPlano"), stated("Plano"));
    QWidget* clientWindow = w.main.openWindow("Empresas");
    ASSERT_NE(clientWindow, nullptr);
    EXPECT_EQ(typed(clientWindow, "Nom"), stated("Nombre del cliente, nombre de la obra"));
    // Both client-number fields must keep to the same stated limit.
    EXPECT_EQ(typed(clientWindow, "Cod"), stated("Numero del cliente, identificación"));
    EXPECT_EQ(typed(clientWindow, "FNumeroT"), stated("Numero del cliente, identificación"));
    EXPECT_EQ(typed(clientWindow, "FDireccion"), stated("Dirección"));
    EXPECT_EQ(typed(clientWindow, "FTelefono"), stated("Vendedor"));
}
