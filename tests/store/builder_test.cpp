/*
 * Checks Builder, which collects name, value and Kind entries for one statement kind and turns
 * them into statement text with ? marks plus a matching value list. run executes that pair against
 * a Database. Insert leaves empty and null values out, while Update keeps them as empty text or
 * null, and Number values are read with the leading-number rules. reset comes before each new row
 * so that columns from an earlier row never carry over. fillMessage, tested at the end, fills
 * braced markers in a message template.
 */
#include "store/Builder.h"
#include "store/messages.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

using namespace store;
using testing_support::TestFolder;

// Both the empty string and the null QVariant drop their column from an Insert. "12,5" gives 12
// because reading stops at the comma, "1 234" gives 1234 with the blank skipped, and "abc" gives 0
// but keeps its column, so only emptiness removes one.
TEST(Builder, InsertLeavesEmptyValuesOutAndReadsNumbersLikeTheScreens) {
    Builder b;
    b.reset();
    b.add("Codigo", "900", Kind::Text, Builder::Insert);
    b.add("Nombre", "", Kind::Text, Builder::Insert);
    b.add("Consecutivo", "12,5", Kind::Number, Builder::Insert);
    b.add("Nit", "1 234", Kind::Number, Builder::Insert);
    b.add("Cc", "abc", Kind::Number, Builder::Insert);
    b.add("Comentario", QVariant(), Kind::Text, Builder::Insert);
    EXPECT_EQ(b.statement("Empresas", Builder::Insert),
              "Insert Into Empresas (Codigo,Consecutivo,Nit,Cc) Values (?,?,?,?)");
    EXPECT_EQ(b.values(Builder::Insert),
              (QVariantList{"900", qlonglong(12), qlonglong(1234), qlonglong(0)}));
}

// Under Update every column is named. Empty text stays empty text, while an empty Number or Date
// becomes null. setWhere appends its clause to the text and its two values after the five column
// values, seven in all.
TEST(Builder, UpdateWritesEmptyTextAndNullForEmptyNumbersAndDates) {
    Builder b;
    b.add("Nombre", "", Kind::Text, Builder::Update);
    b.add("Pesop", "", Kind::Number, Builder::Update);
    b.add("Fecha", "", Kind::Date, Builder::Update);
    b.add("Desde", "2025-03-04", Kind::Date, Builder::Update);
    b.add("PesoE", "12.50", Kind::Number, Builder::Update);
    b.setWhere(" Where Cliente = ? And Lista = ?", {"C1", "L1"});
    EXPECT_EQ(b.statement("Lista", Builder::Update),
              "Update Lista Set Nombre=?,Pesop=?,Fecha=?,Desde=?,PesoE=? Where Cliente = ? And "
              "Lista = ?");
    const QVariantList v = b.values(Builder::Update);
    ASSERT_EQ(v.size(), 7);
    EXPECT_EQ(v[0], QVariant(QString("")));
    EXPECT_TRUE(v[1].isNull());
    EXPECT_TRUE(v[2].isNull());
    EXPECT_EQ(v[3], QVariant("2025-03-04"));
    EXPECT_EQ(v[4], QVariant(12.5));
}

TEST(Builder, RunsAgainstTheStoreAndValuesNeverChangeTheStatement) {
    TestFolder f;
    auto db = f.openWorking();
    Builder b;
    // The quote, parenthesis, semicolon and comment marks travel as a bound value, so the
    // statement keeps one ? for Nombre and the stored text must equal this string exactly.
    const QString hostile = "O'Brien'); Delete From Empresas; --ñ";
    b.add("Codigo", "X1", Kind::Text, Builder::Insert);
    b.add("Nombre", hostile, Kind::Text, Builder::Insert);
    b.add("Consecutivo", "  77 ", Kind::Number, Builder::Insert);
    EXPECT_EQ(b.run(*db, "Empresas", Builder::Insert), 1);

    // The lowercase "x1" still finds the row stored as "X1", and u"consecutivo" finds Consecutivo,
    // because text comparisons and column names ignore case. "  77 " was read as 77 past its
    // blanks.
    Cursor c =
        db->query("Select Nombre, Consecutivo, Telefono From Empresas Where Codigo = ?", "x1");
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.text(u"Nombre"), hostile);
    EXPECT_EQ(c.number(u"consecutivo"), 77);
    EXPECT_TRUE(c.isNull(u"Telefono"));

    b.reset();
    b.add("Telefono", "", Kind::Text, Builder::Update);
    b.add("Consecutivo", "", Kind::Number, Builder::Update);
    b.setWhere(" Where Codigo = ?", {"X1"});
    EXPECT_EQ(b.run(*db, "Empresas", Builder::Update), 1);
    c = db->query("Select Telefono, Consecutivo From Empresas");
    ASSERT_TRUE(c.next());
    EXPECT_FALSE(c.isNull(u"Telefono"));
    EXPECT_TRUE(c.isNull(u"Consecutivo"));

    b.reset();
    b.setWhere(" Where Codigo = ?", {"X1"});
    EXPECT_EQ(b.run(*db, "Empresas", Builder::Delete), 1);
    // A kind that is none of Insert, Update or Delete runs nothing and reports zero rows.
    EXPECT_EQ(b.run(*db, "Empresas", 7), 0);
    EXPECT_EQ(db->scalar("Select count(*) From Empresas").toInt(), 0);
}

// A saver reuses one Builder row after row; rows leave different values
// empty, so each statement names exactly the columns of its own row.
TEST(Builder, RowAfterRowEachInsertNamesItsOwnColumns) {
    TestFolder f;
    auto db = f.openWorking();
    struct Row {
        QVariant codigo, nombre, consecutivo;
        const char* statement;
    };
    const Row rows[] = {
        {"A", "Uno", "1", "Insert Into Empresas (Codigo,Nombre,Consecutivo) Values (?,?,?)"},
        {"B", "", "2", "Insert Into Empresas (Codigo,Consecutivo) Values (?,?)"},
        {"C", "Tres ñ", "3.5", "Insert Into Empresas (Codigo,Nombre,Consecutivo) Values (?,?,?)"},
        {"D", "Cuatro", QVariant(), "Insert Into Empresas (Codigo,Nombre) Values (?,?)"},
        {"E", "Cinco", "5", "Insert Into Empresas (Codigo,Nombre,Consecutivo) Values (?,?,?)"},
    };
    Builder b;
    // Without reset, the previous row's columns would stay in the statement. Row B leaves Nombre
    // out and row D leaves Consecutivo out, so their stored rows show NULL there.
    for (const Row& r : rows) {
        b.reset();
        b.add("Codigo", r.codigo, Kind::Text, Builder::Insert);
        b.add("Nombre", r.nombre, Kind::Text, Builder::Insert);
        b.add("Consecutivo", r.consecutivo, Kind::Number, Builder::Insert);
        EXPECT_EQ(b.statement("Empresas", Builder::Insert), r.statement)
            << r.codigo.toString().toStdString();
        EXPECT_EQ(b.run(*db, "Empresas", Builder::Insert), 1);
    }
    // Columns appear in the order add was called, not in the table's own order.
    b.reset();
    b.add("Nombre", "Seis", Kind::Text, Builder::Insert);
    b.add("Codigo", "F", Kind::Text, Builder::Insert);
    EXPECT_EQ(b.statement("Empresas", Builder::Insert),
              "Insert Into Empresas (Nombre,Codigo) Values (?,?)");
    EXPECT_EQ(b.values(Builder::Insert), (QVariantList{"Seis", "F"}));
    b.run(*db, "Empresas", Builder::Insert);

    QStringList stored;
    Cursor c = db->query(
        "Select Codigo || '|' || quote(Nombre) || '|' || quote(Consecutivo) From Empresas "
        "Order By Codigo");
    while (c.next()) stored << c.text(0);
    EXPECT_EQ(stored, (QStringList{"A|'Uno'|1", "B|NULL|2", "C|'Tres ñ'|3.5", "D|'Cuatro'|NULL",
                                   "E|'Cinco'|5", "F|'Seis'|NULL"}));
}

// A name with a blank and a semicolon throws at add and is not kept. The Insert that follows
// therefore has no columns, and run throws instead of writing an empty row.
TEST(Builder, RefusesNamesThatAreNotPlainIdentifiersAndEmptyInserts) {
    Builder b;
    EXPECT_THROW(b.add("Nombre; Drop", "x", Kind::Text, Builder::Insert), Error);
    TestFolder f;
    auto db = f.openWorking();
    EXPECT_THROW(b.run(*db, "Empresas", Builder::Insert), Error);
}

TEST(FillMessage, FramesEachValueWithBlanks) {
    const struct {
        const char* templ;
        const char* expected;
    } cases[] = {
        {"{Barra}", " 5 "},
        {"Sin marcas", "Sin marcas"},
        {"{Barra}-{Barra}", " 5 - 5 "},
        {"La barra{Barra}mide{Valor Digitado}y el limite es{Valor Validacion}.",
         "La barra 5 mide 1250 y el limite es 1200 ."},
        {"{barra} queda", "{barra} queda"},
    };
    // Each marker becomes its value with one blank on each side, so "{Barra}-{Barra}" gives " 5 -
    // 5 ". The last three arguments fill {Barra}, {Valor Digitado} and {Valor Validacion}. Markers
    // match case exactly, so "{barra}" is left as it is.
    for (const auto& c : cases)
        EXPECT_EQ(fillMessage(QString::fromUtf8(c.templ), "5", "1250", "1200"),
                  QString::fromUtf8(c.expected))
            << c.templ;
}
