/*
 * Checks Database, its Cursor and the schema templates, each against a store made fresh by
 * TestFolder. The tests cover cursors opened inside another's walk, queries prepared once and
 * reused, nested transactions undone unless committed, case-insensitive names and text,
 * half-to-even Round, error text, and files that are not this program's store. The schema checks
 * compare each template table with the column lists from allTables and exchangeTables.
 */
#include "store/Database.h"
#include "store/files.h"
#include "store/schema.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <limits>

using namespace store;
using testing_support::TestFolder;

TEST(Database, NestedCursorsWalkIndependently) {
    TestFolder f;
    auto db = f.openWorking();
    for (int i = 1; i <= 3; ++i)
        db->execute("Insert Into GanchoP (Diametro, Medida) Values (?, ?)", QString::number(i),
                    i * 10);
    Cursor outer = db->query("Select Diametro, Medida From GanchoP Order By Medida");
    QStringList seen;
    while (outer.next()) {
        // The inner count and the Update run while outer is mid-walk, and outer must keep its
        // place. Medida 10 sees 3 rows at or above it, 20 sees 2 and 30 sees 1.
        Cursor inner = db->query("Select count(*) As n From GanchoP Where Medida >= ?",
                                 outer.number(u"Medida"));
        ASSERT_TRUE(inner.next());
        seen << outer.text(u"Diametro") + ":" + inner.text(u"n");
        db->execute("Update GanchoP Set Medida = Medida Where Diametro = ?",
                    outer.text(u"Diametro"));
    }
    EXPECT_EQ(seen, (QStringList{"1:3", "2:2", "3:1"}));
}

// Queries are prepared once and kept: a query made again must behave as a
// fresh one, whatever the cursor before it left behind.
TEST(Database, AQueryMadeAgainStartsAfreshWithItsOwnValues) {
    TestFolder f;
    auto db = f.openWorking();
    db->executeScript("CREATE TABLE Q (a, b); INSERT INTO Q VALUES (1, 'x'), (2, 'y'), (3, 'z')");
    const QString after = "Select a, b From Q Where a > ? Order By a";
    {
        Cursor left = db->query(after, 0);
        ASSERT_TRUE(left.next()); // left in the middle, then ended
    }
    QStringList seen;
    // Opening the same text again must start at the first row with the value 0, not resume where
    // left stopped.
    Cursor outer = db->query(after, 0);
    while (outer.next()) {
        // inner reuses the very text outer is walking, so the kept query cannot be shared between
        // them. For a = 1 it lists y and z, and for a = 3 it lists nothing.
        Cursor inner = db->query(after, outer.number(u"a")); // the same text while outer is walked
        QString rest;
        while (inner.next()) rest += inner.text(u"b");
        seen << outer.text(u"b") + ":" + rest;
    }
    EXPECT_EQ(seen, (QStringList{"x:yz", "y:z", "z:"}));
    EXPECT_FALSE(outer.next()) << "a finished cursor must not start over";

    // A failed step leaves nothing behind for the next use.
    Cursor overflow = db->query("Select abs(?) As v", std::numeric_limits<qlonglong>::min());
    // The absolute value of the lowest 64-bit integer does not fit, so the step throws. The same
    // text with -5 must then run normally.
    EXPECT_THROW(overflow.next(), Error);
    Cursor fine = db->query("Select abs(?) As v", -5);
    ASSERT_TRUE(fine.next());
    EXPECT_EQ(fine.number(u"v"), 5);

    // Tables that change under a kept query: it reads what a new one would.
    const QString all = "Select * From Q Order By 1";
    {
        Cursor c = db->query(all);
        ASSERT_TRUE(c.next());
        EXPECT_EQ(c.columnCount(), 2);
    }
    // A temp table of the same name shadows Q, so the kept text must now see three columns, not
    // the two it had when first prepared.
    db->executeScript("CREATE TEMP TABLE Q (n, m, o); INSERT INTO temp.Q VALUES (7, 8, 9)");
    {
        Cursor shadowed = db->query(all);
        ASSERT_TRUE(shadowed.next());
        EXPECT_EQ(shadowed.columnCount(), 3);
        EXPECT_EQ(shadowed.text(u"o"), "9");
    }
    db->executeScript("DROP TABLE temp.Q; ALTER TABLE Q ADD COLUMN c");
    db->execute("Update Q Set c = a * 10");
    Cursor widened = db->query(all);
    ASSERT_TRUE(widened.next());
    EXPECT_EQ(widened.columnCount(), 3);
    EXPECT_EQ(widened.text(u"c"), "10");
    // Column o existed only in the dropped temp table, so asking for it throws.
    EXPECT_THROW(widened.text(u"o"), Error);
}

TEST(Database, TransactionRollsBackUnlessCommittedAndNests) {
    TestFolder f;
    auto db = f.openWorking();
    {
        auto tx = db->transaction();
        db->execute("Insert Into GanchoP (Diametro, Medida) Values ('4', 12)");
        {
            // This inner transaction ends without commit, so only its '5' row is undone. The outer
            // commit keeps '4'.
            auto inner = db->transaction();
            db->execute("Insert Into GanchoP (Diametro, Medida) Values ('5', 15)");
        } // inner rolled back
        tx.commit();
    }
    {
        auto tx = db->transaction();
        db->execute("Delete From GanchoP");
    } // rolled back
    EXPECT_EQ(db->scalar("Select group_concat(Diametro) From GanchoP").toString(), "4");
    EXPECT_FALSE(db->inTransaction());
}

TEST(Database, NamesAndTextComparisonsIgnoreCaseAndRoundGoesToEven) {
    TestFolder f;
    auto db = f.openWorking();
    db->execute(
        "Insert Into LISTAD (Tipo, Cliente, PesoT, Longitud) Values ('FI', 'Acme', 2.5, '600')");
    db->execute("Insert Into listad (Tipo, Cliente, PesoT, Longitud) Values ('FI', 'ACME', 0.0125, "
                "'0600')");
    // LISTAD, listad and ListaD are one table, and 'acme' matches both 'Acme' and 'ACME'.
    EXPECT_EQ(db->scalar("Select count(*) From ListaD Where cliente = ?", {"acme"}).toInt(), 2);
    // Longitud holds text here, so '0600' is not in ('600') and only 2.5 is summed. Round sends
    // that half to the even 2, and 0.0125 to three decimals gives 0.012.
    EXPECT_EQ(
        db->scalar("Select Round(Sum(PesoT)) From ListaD Where Longitud In ('600')").toDouble(),
        2.0);
    EXPECT_DOUBLE_EQ(
        db->scalar("Select Round(PesoT, 3) From ListaD Where Longitud = '0600'").toDouble(), 0.012);
    // Multiplying turns both texts into 600, so the sum is 1200 + 1200.
    EXPECT_EQ(db->scalar("Select Sum(Longitud*2) From ListaD").toInt(), 2400);
}

TEST(Database, ErrorsCarryTheEngineDescription) {
    TestFolder f;
    auto db = f.openWorking();
    try {
        db->execute("Select * From NoExiste");
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains("NoExiste")) << e.message().toStdString();
        // described() ends with the engine's numeric code.
        EXPECT_TRUE(e.described().endsWith(QString::number(e.code())));
    }
    EXPECT_THROW(Database::open(f.file("no-esta.mdb")), Error);
}

TEST(Schema, TemplatesHoldEveryTableAndColumnInOrder) {
    TestFolder f;
    // Corvantes.mdb and Envios are the template stores in the test folder. checkOurs returns empty
    // text when a store is ours at the given version.
    auto db = Database::open(f.file("Corvantes.mdb"), Database::Mode::ReadOnlyUntrusted);
    EXPECT_EQ(checkOurs(*db, kWorkingVersion), "");
    for (const Table& t : allTables())
        EXPECT_EQ(db->columnNames(t.name), t.columnNames()) << t.name.toStdString();

    auto envios = Database::open(f.file("Envios"), Database::Mode::ReadOnlyUntrusted);
    EXPECT_EQ(checkOurs(*envios, kExchangeVersion), "");
    // The exchange file holds eight tables, and each has no rows.
    EXPECT_EQ(envios->tableNames().size(), 8);
    for (const Table& t : exchangeTables()) {
        EXPECT_EQ(envios->columnNames(t.name), t.columnNames()) << t.name.toStdString();
        EXPECT_EQ(envios->scalar("Select count(*) From " + t.name).toInt(), 0);
    }
    const Table* listad = findTable("listad");
    ASSERT_NE(listad, nullptr);
    EXPECT_EQ(listad->indexOf("PesoTR"), 72);
    EXPECT_EQ(findTable("Obras")->columns.size(), 41u);
    EXPECT_EQ(findTable("Empresas")->columns.size(), 17u);
    EXPECT_EQ(findTable("Lista")->columns.size(), 14u);
    EXPECT_EQ(findTable("DigitaDMallas")->columns.size(), 33u);
}

TEST(Schema, PositionalInsertsFollowThePhysicalOrder) {
    TestFolder f;
    auto db = f.openWorking();
    QVariantList values;
    QStringList marks;
    for (int i = 1; i <= 14; ++i) {
        values << (i == 12 ? QVariant(350.5) : QVariant(QString("v%1").arg(i)));
        marks << "?";
    }
    // Values without column names fill columns in stored order: value 1 lands in Cliente, 4 in
    // Lista, 12 in Pesop and 14 in Observaciones.
    db->executeWith("Insert Into Lista Values (" + marks.join(',') + ")", values);
    Cursor c = db->query("Select Cliente, Lista, Pesop, Observaciones From Lista");
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.text(u"Cliente"), "v1");
    EXPECT_EQ(c.text(u"Lista"), "v4");
    EXPECT_DOUBLE_EQ(c.number(u"PesoP"), 350.5);
    EXPECT_EQ(c.text(u"Observaciones"), "v14");
}

TEST(Database, ForeignFilesAreToldApart) {
    TestFolder f;
    f.write("texto.mdb", "esto no es una base de datos");
    // A plain text file carrying the store's extension cannot be opened at all.
    EXPECT_THROW(Database::open(f.file("texto.mdb"), Database::Mode::ReadOnlyUntrusted), Error);
    {
        auto other = Database::open(f.file("otra.db"), Database::Mode::Create);
        other->executeScript("CREATE TABLE Empresas (Codigo TEXT)");
    }
    auto other = Database::open(f.file("otra.db"), Database::Mode::ReadOnlyUntrusted);
    // A real database file that merely has an Empresas table opens, but checkOurs rejects it with
    // a message for the user.
    EXPECT_EQ(checkOurs(*other, kWorkingVersion), "El archivo no es una base de datos de Zafro.");
}
