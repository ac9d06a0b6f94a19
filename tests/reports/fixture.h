#pragma once
// A working database with the shipped catalogue and a small project: client
// C1, project O1, sector Unico; list L1 with the elements Viga 1, Columna 2
// and Zapata 5 and a stock product, list L2 with Losa 1. Bars carry real
// shapes, weights from the catalogue and a few problem flags.

#include "reports/ReportData.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "ui/Context.h"

#include <gtest/gtest.h>

#include <memory>

namespace reports_test {

class Reports : public ::testing::Test {
protected:
    void SetUp() override;

    // The example selection: C1, O1, Unico, a list and the ticked elements.
    static reports::Selection selection(const QString& lista = QStringLiteral("L1"),
                                        std::vector<reports::ElementPick> elements = {});
    // Sum of the list summary's weights of a list.
    double summaryWeight(const QString& lista);

    testing_support::TestFolder folder_;
    std::unique_ptr<store::Database> db_;
    testing_support::ScriptedPrompter prompter_;
    ui::Context context_;
};

// The text of a PDF file as pdftotext lays it out, one string per page.
QStringList pdfPages(const QString& path);

} // namespace reports_test
