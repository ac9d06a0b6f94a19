#pragma once
// An editor window on a fresh working database with one client
// ("Constructora Andina", 900) and one project ("Torre Norte", 9002).

#include "editor/EditorWindow.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class EditorWindowTest : public ::testing::Test {
protected:
    // centimetros: 1 marks in centimetres, 0 marks in metres.
    void openEditor(int centimetros) {
        db = folder.openWorking();
        db->execute("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', "
                    "'Constructora Andina', 9001)");
        db->execute("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) "
                    "Values ('900', '9002', 'Torre Norte', 1, ?)",
                    centimetros);
        context.folder = folder.folder();
        context.db = db.get();
        context.prompter = &prompter;
        form = std::make_unique<editor::EditorWindow>(context);
    }
    // Client, project, front, list and a bar element chosen.
    void openElement(const QString& list = "Losa 1", const QString& element = "VIGA") {
        openElement(*form, list, element);
    }
    static void openElement(editor::EditorWindow& editor, const QString& list,
                            const QString& element) {
        editor.chooseClient("Constructora Andina");
        editor.chooseProject("Torre Norte");
        auto* lista = editor.findChild<QComboBox*>("FLista");
        lista->setEditText(list);
        editor.leaveTextField(lista, 30);
        editor.chooseList(lista->currentText());
        editor.chooseElement(element);
    }
    // The window shown and active, for real key events.
    void showWindow() {
        form->resize(1400, 800);
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // One key where the focus is; a failure naming `field` when no widget
    // has the focus to take it (QTest would abort on a null widget).
    template <typename Key>
    static bool keyTo(const char* field, Key key,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused) {
            ADD_FAILURE() << "no widget has the focus to take the keys for " << field;
            return false;
        }
        QTest::keyClick(focused, key, modifiers);
        return true;
    }
    // Keys typed where the focus is, then Enter, as a fast user does.
    static bool typeKeys(const QString& keys, const char* field = "the grid") {
        for (QChar c : keys)
            if (!keyTo(field, c.toLatin1())) return false;
        if (!keyTo(field, Qt::Key_Return)) return false;
        // The cell editor commits from the event loop, and the focus moves after.
        for (int i = 0; i < 4; ++i) QApplication::processEvents();
        return true;
    }
    // What a user typing into the bar grid does.
    void type(int col, int row, const QString& text) { form->bars().userEdit(col, row, text); }

    testing_support::TestFolder folder;
    std::unique_ptr<store::Database> db;
    testing_support::ScriptedPrompter prompter;
    ui::Context context;
    std::unique_ptr<editor::EditorWindow> form;
};
