#pragma once
// A working database with a few catalogue items of our own, a complete
// editor header, and the two grids over them.

#include "editor/items/MeshGrid.h"
#include "editor/items/StockGrid.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace editor_items {

class GridTest : public ::testing::Test {
protected:
    void SetUp() override;

    // What a user typing into a cell does.
    static void type(editor::ItemGrid& grid, int col, int row, const QString& text) {
        grid.sheet().userEdit(col, row, text);
    }
    // Types a stock row: code, then quantity.
    void stockRow(int row, const QString& code, const QString& quantity);

    testing_support::TestFolder folder;
    std::unique_ptr<store::Database> db;
    testing_support::ScriptedPrompter prompter;
    ui::Context context;
    editor::GridHeader header;
    std::unique_ptr<editor::StockGrid> stock;
    std::unique_ptr<editor::MeshGrid> mallas;
};

} // namespace editor_items
