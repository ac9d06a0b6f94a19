// A list written by the exchange writer of one installation and read back by
// the import of another arrives as it was sent.
#include "fixture.h"

#include "editor/bars/weights.h"
#include "exchange/exchangefile.h"
#include "import/copyplan.h"

using namespace import_test;

namespace {

// Every copied column of a table, nulls shown as the exchange file carries them.
QStringList rows(store::Database& db, const import::TableCopy& plan, bool substituted) {
    QStringList columns;
    for (const auto& c : plan.columns) {
        QString value = c.name;
        if (substituted && c.ifNull.isValid())
            value = c.ifNull.typeId() == QMetaType::QString
                        ? QStringLiteral("coalesce(%1, '%2')").arg(c.name, c.ifNull.toString())
                        : QStringLiteral("coalesce(%1, 0)").arg(c.name);
        columns << QStringLiteral("quote(%1)").arg(value);
    }
    QStringList out;
    store::Cursor c = db.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY 1")
                                   .arg(columns.join(QStringLiteral(" || '|' || ")), plan.table));
    while (c.next()) out << c.value(0).toString();
    return out;
}

} // namespace

TEST_F(ImportTest, AListSentByTheExchangeWriterArrivesAsItWasSent) {
    testing_support::TestFolder sender;
    auto there = sender.openWorking();
    auto c = fixture::sampleList(4);
    c.filas[1].remove(QStringLiteral("T1"));
    c.filas[2].remove(QStringLiteral("L1"));
    fixture::fill(*there, c);
    import::migrateStockCodes(*there);
    editor::recalculaFactores(*there, "900123456", "9001234562", "Losa 2");
    const QString file = received(QStringLiteral("ConstructoraAndesTorreALosa2Unico"));
    exchange::writeExchangeFile(*there, sender.file(QStringLiteral("Envios")), file,
                                {"900123456", "9001234562", "Unico", "Losa 2", {}, {}, {}},
                                std::nullopt);

    const auto report = importFile(file);

    ASSERT_EQ(report.items[0].outcome.status, import::ListStatus::Imported)
        << report.items[0].outcome.reason.toStdString();
    for (const import::TableCopy& plan : import::copyPlans())
        EXPECT_EQ(rows(*db_, plan, false), rows(*there, plan, true)) << plan.table.toStdString();
}
