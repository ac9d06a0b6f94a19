// A list written by the exchange writer of one installation and read back by
// the import of another arrives as it was sent.
#include "fixture.h"

#include "editor/bars/weights.h"
#include "editor/shapes/client/clientbending.h"
#include "editor/shapes/client/clientshapestore.h"
#include "exchange/listexport/listrows.h"
#include "exchange/exchangefile.h"
#include "import/copyplan.h"

using namespace import_test;

namespace {

// Every copied column of a table, nulls shown as the exchange file carries them.
QStringList rows(store::Database& db, const import::TableCopy& plan, bool substituted) {
    // Builds one quote(...) expression per planned column, so nulls show as NULL and text as
    // quoted, and joins them with '|' into one string per row; ORDER BY 1 sorts by that string so
    // row order does not matter.
    QStringList columns;
    for (const auto& c : plan.columns) {
        QString value = c.name;
        // For the sender's side a null is replaced as the import would: a string substitute is put
        // quoted into coalesce, and any other substitute becomes 0.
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

// Two installations: this test's program folder receives, the separate sender folder writes.
TEST_F(ImportTest, AListSentByTheExchangeWriterArrivesAsItWasSent) {
    testing_support::TestFolder sender;
    auto there = sender.openWorking();
    auto c = fixture::sampleList(4);
    // Two rows lose a column so the comparison exercises null substitution.
    c.filas[1].remove(QStringLiteral("T1"));
    c.filas[2].remove(QStringLiteral("L1"));
    fixture::fill(*there, c);
    import::migrateStockCodes(*there);
    // The sender's stock codes are migrated and its factors recomputed first, since the import
    // does the same on arrival and the rows must then match.
    editor::recalculaFactores(*there, "900123456", "9001234562", "Losa 2");
    const QString file = received(QStringLiteral("ConstructoraAndesTorreALosa2Unico"));
    exchange::writeExchangeFile(*there, sender.file(QStringLiteral("Envios")), file,
                                {"900123456", "9001234562", "Unico", "Losa 2", {}, {}, {}},
                                std::nullopt);

    const auto report = importFile(file);

    ASSERT_EQ(report.items[0].outcome.status, import::ListStatus::Imported)
        << report.items[0].outcome.reason.toStdString();
    // Every table of the copy plan must hold the same rows on both sides, the sender's nulls shown
    // as substituted.
    for (const import::TableCopy& plan : import::copyPlans())
        EXPECT_EQ(rows(*db_, plan, false), rows(*there, plan, true)) << plan.table.toStdString();
}

// A client-defined shape saved on the sender must arrive with the same rows and give the same cut
// length when read back.
TEST_F(ImportTest, AClientShapeAndItsBarsArriveWithTheSameRowsAndCutLengths) {
    testing_support::TestFolder sender;
    auto there = sender.openWorking();
    auto c = fixture::sampleList(1);
    // A U with 180-degree hooks, bar No. 4, as the designer saves it.
    const editor::ClientShape shape = editor::readShape("1", "U con ganchos",
                                                        {{"A", "Gancho", "Arriba"},
                                                         {"B", "Recta", "180"},
                                                         {"C", "Recta", "90"},
                                                         {"D", "Recta", "90"},
                                                         {"E", "Gancho", "180"}});
    const std::vector<editor::Dimension> dims = {
        {"A", "L", 15}, {"B", "L", 80}, {"C", "L", 40}, {"D", "L", 80}, {"E", "L", 15}};
    // For these five dimensions on bar No. 4 the cut length is 231.
    const auto cut = editor::clientCutLength(shape, "4", dims);
    ASSERT_EQ(cut, std::optional<double>(231));
    fixture::Row& bar = c.filas[0];
    bar["Figura"] = "P1";
    bar["NFigura"] = "U con ganchos";
    bar["Imagen"] = "P1";
    bar["Longitud"] = *cut;
    // The dimensions fill M1..M5, T1..T5 and L1..L5 of the bar, k = 0 giving M1, T1 and L1.
    for (size_t k = 0; k < dims.size(); ++k) {
        const QString n = QString::number(k + 1);
        bar["M" + n] = dims[k].letter;
        bar["T" + n] = "L";
        bar["L" + n] = *dims[k].value;
    }
    fixture::fill(*there, c);
    editor::saveClientShape(*there, "900123456", shape);
    const QString file = received(QStringLiteral("ConstructoraAndesTorreALosa2Unico"));
    exchange::writeExchangeFile(*there, sender.file(QStringLiteral("Envios")), file,
                                {"900123456", "9001234562", "Unico", "Losa 2", {}, {}, {}},
                                std::nullopt);

    ASSERT_EQ(importFile(file).items[0].outcome.status, import::ListStatus::Imported);

    // The receiver has no shape 1, so the shape arrives under its own code.
    const auto arrived = editor::loadClientShape(*db_, "900123456", "1");
    ASSERT_TRUE(arrived.has_value());
    EXPECT_EQ(arrived->nombre, shape.nombre);
    EXPECT_EQ(editor::rowsOf(*arrived), editor::rowsOf(shape));
    // Only the FigurasP plan is compared here.
    for (const import::TableCopy& plan : import::copyPlans()) {
        if (plan.table == QLatin1String("FigurasP")) {
            EXPECT_EQ(rows(*db_, plan, false), rows(*there, plan, true));
        }
    }
    // Reading the list back rebuilds the bar's shape from FigurasP; its cut length must match both
    // the stored Longitud and the original computation.
    const std::vector<exchange::ListRow> read =
        exchange::readListRows(*db_, {"900123456", "9001234562", "Unico", "Losa 2"});
    ASSERT_FALSE(read.empty());
    ASSERT_NE(read[0].clientShape, nullptr);
    EXPECT_EQ(read[0].longitud, *cut);
    EXPECT_EQ(editor::clientCutLength(*read[0].clientShape, read[0].diametro, read[0].dims), cut);
}
