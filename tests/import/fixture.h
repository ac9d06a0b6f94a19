#pragma once
// A fresh program folder with its working database, a folder of received
// files beside it, and the import run through a scripted prompter.

#include "ExchangeContent.h"
#include "import/Importar.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QVariantList>
#include <memory>

namespace import_test {

class ImportTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Writes an exchange file into the folder of received files; its path.
    QString sent(const QString& name, const fixture::ExchangeContent& c);
    QString received(const QString& name) const;
    // A working database of another installation holding these lists.
    QString installation(const QString& name, const std::vector<fixture::ExchangeContent>& lists);

    import::ImportReport importFile(const QString& path);
    int count(const QString& sql, const QVariantList& values = {});
    QVariant value(const QString& sql, const QVariantList& values = {});
    static QByteArray hash(const QString& path);
    // Files of the program folder other than its own: an import leaves none.
    QStringList strayFiles() const;

    testing_support::TestFolder folder_;
    std::unique_ptr<store::Database> db_;
    testing_support::ScriptedPrompter prompter_;
    import::NoProgress progress_;
    std::unique_ptr<import::Importar> importar_;
};

} // namespace import_test
