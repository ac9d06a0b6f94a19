#pragma once
// A working database per test with one client, project and list, helpers to
// store rows of any table, and a scripted prompter for the send sequence.

#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "ui/Context.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QVariantMap>
#include <memory>

namespace exchange_test {

using Row = QVariantMap;

// A scripted prompter that also keeps what the input boxes and save dialogs
// were opened with.
class Prompter : public testing_support::ScriptedPrompter {
public:
    QString input(const QString& prompt, const QString& title,
                  const QString& defaultText) override {
        inputDefaults << defaultText;
        return ScriptedPrompter::input(prompt, title, defaultText);
    }
    QString saveFile(const QString& title, const QString& suggested,
                     const QString& filter) override {
        suggestedPaths << suggested;
        return ScriptedPrompter::saveFile(title, suggested, filter);
    }
    QStringList inputDefaults, suggestedPaths;
};

class Exchange : public ::testing::Test {
protected:
    void SetUp() override;

    // The list every test sends: client "C01" (Constructora A.B.), project
    // "O1" (Torre Ñ, in centimetres, department Antioquia), sector "Unico",
    // list "Losa 2".
    static ui::ListChoice list();
    // Inserts a row; column names as the schema spells them.
    void insert(const QString& table, const Row& row);
    // A bar row of the list: key, Tipo "FI", the element and the values given.
    void bar(const QString& elemento, int fila, const QString& diametro, const QString& longitud,
             const QString& marcaL, double pesoT, const Row& more = {});
    int count(const QString& sql, const QVariantList& values = {});
    QStringList filesIn(const QString& folder) const;

    testing_support::TestFolder folder_;
    std::unique_ptr<store::Database> db_;
    Prompter prompter_;
    const QDate today_{2025, 3, 14};
};

} // namespace exchange_test
