#pragma once
// An editor window on a fresh working database with one client
// ("Constructora Andina", 900) and one project ("Torre Norte", 9002).

#include "editor/Form3.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"

#include <QComboBox>
#include <gtest/gtest.h>
#include <memory>

class EditorWindowTest : public ::testing::Test {
protected:
    // centimetros: 1 marks in centimetres, 0 marks in metres.
    void openEditor(int centimetros) {
        db = folder.openWorking();
        db->execute("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora Andina', 9001)");
        db->execute("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) "
                    "Values ('900', '9002', 'Torre Norte', 1, ?)",
                    centimetros);
        context.folder = folder.folder();
        context.db = db.get();
        context.prompter = &prompter;
        form = std::make_unique<editor::Form3>(context);
    }
    // Client, project, front, list and a bar element chosen.
    void openElement(const QString& list = "Losa 1", const QString& element = "VIGA") {
        form->chooseClient("Constructora Andina");
        form->chooseProject("Torre Norte");
        auto* lista = form->findChild<QComboBox*>("FLista");
        lista->setEditText(list);
        form->leaveTextField(lista, 30);
        form->chooseList(lista->currentText());
        form->chooseElement(element);
    }
    // What a user typing into the bar grid does.
    void type(int col, int row, const QString& text) { form->bars().userEdit(col, row, text); }

    testing_support::TestFolder folder;
    std::unique_ptr<store::Database> db;
    testing_support::ScriptedPrompter prompter;
    ui::Context context;
    std::unique_ptr<editor::Form3> form;
};
