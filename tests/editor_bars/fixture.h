#pragma once
// Bar entry without a window, on a fresh working database with the shipped
// catalogue, one client ("Constructora Andina", 900) and one project
// ("Torre Norte", 9002), typing the element "VIGA" of the list "Losa 1".

#include "editor/bars/BarEntry.h"
#include "editor/shapes/dimensions.h"
#include "editor/model/lines.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <memory>

class BarEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = folder.openWorking();
        db->execute("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', "
                    "'Constructora Andina', 9002)");
        db->execute("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) "
                    "Values ('900', '9002', 'Torre Norte', 1, 1)");
        entry = std::make_unique<editor::BarEntry>(db.get(), prompter);
        entry->loadCatalogue();
        entry->setKey(key());
    }
    void TearDown() override { EXPECT_FALSE(prompter.pending()) << "answers left unused"; }
    static editor::ElementKey key(const QString& elemento = "VIGA") {
        return {"900", "9002", "Unico", "Losa 1", elemento, "1", "1"};
    }
    // What a user typing into the grids does.
    void type(int col, int row, const QString& text) { entry->bars().userEdit(col, row, text); }
    void typeDim(int line, const QString& text) {
        entry->dimensions().userEdit(editor::DimCol::Dim, line, text);
    }
    QString cell(int col, int row = 1) const { return entry->bars().text(col, row); }
    QString dim(int line) const { return entry->dimensions().text(editor::DimCol::Dim, line); }
    int stored(const QString& where = "1 = 1") {
        return db->scalar("Select count(*) From ListaD Where " + where).toInt();
    }

    testing_support::TestFolder folder;
    std::unique_ptr<store::Database> db;
    testing_support::ScriptedPrompter prompter;
    std::unique_ptr<editor::BarEntry> entry;
};
