#pragma once
// A fresh working database with the shipped catalogue, one client
// ("Constructora Andina", 900) and one project ("Torre Norte", 9002), and
// text files written line by line in fixed columns.

#include "import/text/ImportarTexto.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <memory>

namespace import_text_test {

// An item line: quantity in characters 1-5, identifier in 6-25.
QString item(int quantity, const QString& id);
// A bar line: size, the mark's two numbers and the shape code in fields of 5.
QString bar(const QString& size, const QString& first, const QString& second, const QString& code);
QByteArray file(const QStringList& lines, const char* lineEnd = "\r\n");

// One stored row of ListaD, the columns a save writes, as text.
using Row = QStringList;
std::vector<Row> storedRows(store::Database& db);
// Every column of every ListaD row (nulls apart from empty texts), sorted.
std::vector<Row> wholeRows(store::Database& db);

class TextImport : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { EXPECT_FALSE(prompter.pending()) << "answers left unused"; }
    static editor::ElementKey listKey() { return {"900", "9002", "Unico", "Losa 1", "", "1", "1"}; }
    import::text::TextImportSettings settings() const;
    // Imports the lines through the driver; every message gets "Aceptar"
    // and every question "Sí" unless answers were queued.
    import::text::TextImportSummary importLines(const QStringList& lines);
    int count(const QString& where) {
        return db->scalar("Select count(*) From ListaD Where " + where).toInt();
    }

    testing_support::TestFolder folder;
    std::unique_ptr<store::Database> db;
    testing_support::ScriptedPrompter prompter;
    std::unique_ptr<import::text::ImportarTexto> importer;
};

} // namespace import_text_test
