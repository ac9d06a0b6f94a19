// Closing the program with work in the editor, and the windows that need the
// store when there is none.
#include "editor/EditorWindow.h"
#include "editor/bars/bargrid.h"
#include "editor/shapes/dimensions.h"
#include "shell/MainWindow.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::ScriptedPrompter;
using testing_support::TestFolder;

namespace {

// folder and prompter are declared before main, so they are built first, as main's initializer
// needs them.
struct Program {
    TestFolder folder;
    ScriptedPrompter prompter;
    shell::MainWindow main{folder.folder(), prompter};

    // With withTemplates false, the folder has no template, and the program starts without a
    // working store.
    explicit Program(bool withTemplates = true) : folder(withTemplates) {
        // The test, not the last window, decides when the application ends.
        QApplication::setQuitOnLastWindowClosed(false);
        main.load();
        main.show();
    }
    QStringList children() const {
        QStringList names;
        for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
            if (sub->widget()) names << sub->widget()->objectName();
        names.sort();
        return names;
    }
    // What closed is gone once deferred deletions have run.
    static void settle() {
        // Running the DeferredDelete events first carries out pending deleteLater calls. Then
        // closed children drop out of subWindowList.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
};

// An element with one bar typed and not saved.
editor::EditorWindow* editorWithTypedRow(Program& p) {
    store::Database& db = *p.main.context().db;
    // Adds client '900' and its project so the editor can choose them by name.
    db.execute("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora "
               "Andina', 9002)");
    db.execute("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) "
               "Values ('900', '9002', 'Torre Norte', 1, 0)");
    // Returns null if Form3 does not open as an EditorWindow.
    auto* form = qobject_cast<editor::EditorWindow*>(p.main.openWindow("Form3"));
    if (!form) return nullptr;
    form->chooseClient("Constructora Andina");
    form->chooseProject("Torre Norte");
    auto* lista = form->findChild<QComboBox*>("FLista");
    // The list name is typed and the field left, then chosen, so the editor works on the new list
    // "Losa 1".
    lista->setEditText("Losa 1");
    form->leaveTextField(lista, 30);
    form->chooseList(lista->currentText());
    form->chooseElement("VIGA");
    namespace BarCol = editor::BarCol;
    // Fills row 1 as a straight bar with dimension 300. The test later expects its length to read
    // "300", and it is never saved here.
    form->bars().userEdit(BarCol::Diametro, 1, "4");
    form->bars().userEdit(BarCol::NFigura, 1, "RECTA");
    form->medidas().userEdit(editor::DimCol::Dim, 1, "300");
    form->bars().userEdit(BarCol::Cantidad, 1, "5");
    return form;
}

} // namespace

TEST(ClosingTheProgram, TheEditorAsksFirstAndCancelKeepsEverythingOpen) {
    const QString question = "Desea Guardar los Cambios efectuados en VIGA  1";
    const struct {
        ui::Answer answer;
        int savedRows;
    } cases[] = {{ui::Answer::No, 0}, {ui::Answer::Yes, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.savedRows);
        Program p;
        ASSERT_NE(p.main.context().db, nullptr);
        editor::EditorWindow* form = editorWithTypedRow(p);
        ASSERT_NE(form, nullptr);
        // Empresas opens over the editor, so closing the program must still reach the editor's
        // question.
        ASSERT_NE(p.main.openWindow("Empresas"), nullptr); // on top of the editor
        ASSERT_TRUE(p.prompter.prompts().isEmpty()) << p.prompter.texts().join('|').toStdString();

        // Cancel must stop the close: one question, both children still open, and the typed row
        // still in the grid.
        p.prompter.answer(ui::Answer::Cancel);
        EXPECT_FALSE(p.main.close());
        Program::settle();
        EXPECT_EQ(p.prompter.texts(), QStringList{question});
        EXPECT_EQ(p.prompter.prompts()[0].buttons, ui::Buttons::YesNoCancel);
        EXPECT_TRUE(p.main.isVisible());
        EXPECT_EQ(p.children(), (QStringList{"Empresas", "Form3"}));
        EXPECT_EQ(form->bars().text(editor::BarCol::Longitud, 1), "300");

        p.prompter.clear();
        // The second close, answered No or Yes, must finish, asking the question once and leaving
        // no child windows.
        p.prompter.answer(c.answer);
        EXPECT_TRUE(p.main.close());
        Program::settle();
        EXPECT_EQ(p.prompter.texts(), QStringList{question});
        EXPECT_FALSE(p.main.isVisible());
        // Nothing opens again behind the closing program.
        EXPECT_TRUE(p.children().isEmpty());
        EXPECT_EQ(p.main.context().db->scalar("Select count(*) From ListaD").toInt(), c.savedRows);
    }
}

TEST(WithoutAStore, WindowsThatNeedItSayWhyAndTheEntryScreenStays) {
    // Without the template there is no store, and the single start-up prompt gives the cause.
    Program p(false); // no template: no working database
    ASSERT_EQ(p.main.context().db, nullptr);
    ASSERT_EQ(p.prompter.prompts().size(), 1);
    const QString cause = p.prompter.texts()[0];
    p.prompter.clear();

    // A menu window that needs the store must show a critical prompt naming the database and
    // repeating the start-up cause, and open nothing.
    p.main.menuAction("mnuClientes")->trigger();
    ASSERT_EQ(p.prompter.prompts().size(), 1);
    EXPECT_EQ(p.prompter.prompts()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(p.prompter.texts()[0].contains("base de datos"));
    EXPECT_TRUE(p.prompter.texts()[0].contains(cause));
    EXPECT_TRUE(p.children().isEmpty());

    QWidget* entry = p.main.openWindow("Presentacion");
    ASSERT_NE(entry, nullptr);
    // Each entry-screen button gets one prompt and leaves only Presentacion open.
    for (const char* button : {"Command2", "Command3"}) {
        SCOPED_TRACE(button);
        p.prompter.clear();
        QTest::mouseClick(entry->findChild<QPushButton*>(button), Qt::LeftButton);
        Program::settle();
        EXPECT_EQ(p.prompter.prompts().size(), 1);
        EXPECT_EQ(p.children(), QStringList{"Presentacion"});
    }
}
