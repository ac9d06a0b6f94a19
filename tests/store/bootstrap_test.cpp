#include "store/bootstrap.h"
#include "store/patch.h"
#include "store/schema.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace store;
using testing_support::TestFolder;

TEST(Bootstrap, FirstRunCopiesTheTemplateAndDeletesTheNumberedOldPictures) {
    TestFolder f;
    f.write("Imagenes/CorvantesSelvinos001.jpg", "x");
    f.write("Imagenes/CorvantesSelvinos083.jpg", "x");
    f.write("Imagenes/CorvantesSelvinos084.jpg", "x");
    f.write("Imagenes/Otra.jpg", "x");

    StartupResult r = bootstrapStore(f.folder());
    ASSERT_TRUE(r.db) << r.errors.join('\n').toStdString();
    EXPECT_TRUE(r.errors.isEmpty());
    EXPECT_TRUE(r.created);
    EXPECT_EQ(r.picturesDeleted, 2);
    EXPECT_FALSE(QFile::exists(f.file("Imagenes/CorvantesSelvinos001.jpg")));
    EXPECT_FALSE(QFile::exists(f.file("Imagenes/CorvantesSelvinos083.jpg")));
    EXPECT_TRUE(QFile::exists(f.file("Imagenes/CorvantesSelvinos084.jpg")));
    EXPECT_TRUE(QFile::exists(f.file("Imagenes/Otra.jpg")));
    EXPECT_EQ(QFileInfo(r.db->path()).fileName(), "Zafro.mdb");
    for (const Table& t : allTables()) EXPECT_EQ(r.db->columnNames(t.name), t.columnNames());
}

TEST(Bootstrap, SecondRunKeepsTheWorkingDatabaseAndThePictures) {
    TestFolder f;
    {
        StartupResult first = bootstrapStore(f.folder());
        ASSERT_TRUE(first.db);
        first.db->execute("Insert Into Empresas (Codigo, Nombre) Values ('1', 'Constructora Ñandú')");
    }
    f.write("Imagenes/CorvantesSelvinos005.jpg", "x");
    StartupResult second = bootstrapStore(f.folder());
    ASSERT_TRUE(second.db);
    EXPECT_FALSE(second.created);
    EXPECT_EQ(second.picturesDeleted, 0);
    EXPECT_TRUE(QFile::exists(f.file("Imagenes/CorvantesSelvinos005.jpg")));
    EXPECT_EQ(second.db->scalar("Select Nombre From Empresas").toString(), "Constructora Ñandú");
}

TEST(Bootstrap, MissingTemplateIsReportedAndTheProgramGoesOnWithoutAStore) {
    TestFolder f(false);
    StartupResult r = bootstrapStore(f.folder());
    EXPECT_FALSE(r.db);
    ASSERT_EQ(r.errors.size(), 1);
    EXPECT_TRUE(r.errors[0].contains("Corvantes.mdb"));
    EXPECT_FALSE(QFile::exists(f.file("Zafro.mdb")));
}

TEST(Bootstrap, ATemplateThatIsNotOursIsRefused) {
    TestFolder f(false);
    f.write("Corvantes.mdb", QByteArray(4096, 'x'));
    StartupResult r = bootstrapStore(f.folder());
    EXPECT_FALSE(r.db);
    ASSERT_EQ(r.errors.size(), 1);
    EXPECT_FALSE(QFile::exists(f.file("Zafro.mdb")));
}

TEST(Bootstrap, ADamagedWorkingDatabaseIsNeitherOverwrittenNorDeleted) {
    TestFolder f;
    const QByteArray damaged("SQLite format 3\0 but then nothing sensible", 42);
    f.write("Zafro.mdb", damaged);
    f.write("ZafroActual", "Delete From Empresas\n");
    StartupResult r = bootstrapStore(f.folder());
    EXPECT_FALSE(r.db);
    ASSERT_EQ(r.errors.size(), 1);
    EXPECT_TRUE(r.errors[0].contains("no se ha modificado"));
    QFile file(f.file("Zafro.mdb"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), damaged);
    // The patch waits for a start with a store.
    EXPECT_TRUE(QFile::exists(f.file("ZafroActual")));
}

TEST(Startup, DecimalSeparatorCheckFollowsTheRegionalSettings) {
    EXPECT_TRUE(decimalSeparatorIsPoint(QLocale::c()));
    EXPECT_TRUE(decimalSeparatorIsPoint(QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_FALSE(decimalSeparatorIsPoint(QLocale(QLocale::Spanish, QLocale::Colombia)));
    EXPECT_FALSE(decimalSeparatorIsPoint(QLocale(QLocale::German, QLocale::Germany)));
}

TEST(Startup, TheSiblingProgramIsRenamedOnce) {
    TestFolder f(false);
    f.write("Tablero.exe", "nuevo");
    renameOldBoard(f.folder());
    EXPECT_FALSE(QFile::exists(f.file("Tablero.exe")));
    EXPECT_TRUE(QFile::exists(f.file("TableroOld.exe")));
    f.write("Tablero.exe", "otro");
    renameOldBoard(f.folder());
    EXPECT_TRUE(QFile::exists(f.file("Tablero.exe")));
}

TEST(ProgramFolder, NamesAreJoinedWithoutDoubleSeparators) {
    EXPECT_EQ(ProgramFolder("/opt/zafro/").file("\\Zafro.mdb"), "/opt/zafro/Zafro.mdb");
    EXPECT_EQ(ProgramFolder("/").file("\\Zafro.mdb"), "/Zafro.mdb");
    EXPECT_EQ(ProgramFolder("/opt/zafro").file("\\Imagenes\\a.jpg"), "/opt/zafro/Imagenes/a.jpg");
}

TEST(Bootstrap, UsedMarksAreAWorkTableOfTheConnection) {
    TestFolder f;
    {
        StartupResult r = bootstrapStore(f.folder());
        ASSERT_TRUE(r.db);
        r.db->execute("Insert Into ValidaMarca (Cliente, Obra, Marca, Numero) Values ('C', 'O', '5567L', 1)");
        EXPECT_EQ(r.db->scalar("Select count(*) From ValidaMarca").toInt(), 1);
        EXPECT_EQ(r.db->scalar("Select count(*) From main.ValidaMarca").toInt(), 0);
    }
    StartupResult again = bootstrapStore(f.folder());
    ASSERT_TRUE(again.db);
    EXPECT_EQ(again.db->scalar("Select count(*) From ValidaMarca").toInt(), 0);
}
