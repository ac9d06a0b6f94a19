/*
 * Tests how the store starts up. On first run the template is copied into a working database and
 * old numbered pictures are pruned. A later run keeps the existing data. A missing, foreign or
 * wrongly shaped template is refused without creating a working file. A damaged working database
 * is reported in a single sentence-formed message, and both the file and any pending patch are
 * left untouched. Smaller start-up helpers are covered too: the decimal separator check, renaming
 * the sibling program, joining paths, and a work table that lives only as long as the connection.
 */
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

// Pictures numbered 001 and 083 are deleted while 084 and the unnumbered one stay, so
// picturesDeleted is 2. Deletion happens only when the store is created.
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
    // Every table in the schema must have exactly its expected column names, in order.
    for (const Table& t : allTables()) EXPECT_EQ(r.db->columnNames(t.name), t.columnNames());
}

TEST(Bootstrap, SecondRunKeepsTheWorkingDatabaseAndThePictures) {
    TestFolder f;
    {
        // The scope closes the first database before the second run opens the same file.
        StartupResult first = bootstrapStore(f.folder());
        ASSERT_TRUE(first.db);
        first.db->execute(
            "Insert Into Empresas (Codigo, Nombre) Values ('1', 'Constructora Ñandú')");
    }
    // A numbered picture added after the first run survives, because the second run does not
    // create the store.
    f.write("Imagenes/CorvantesSelvinos005.jpg", "x");
    StartupResult second = bootstrapStore(f.folder());
    ASSERT_TRUE(second.db);
    EXPECT_FALSE(second.created);
    EXPECT_EQ(second.picturesDeleted, 0);
    EXPECT_TRUE(QFile::exists(f.file("Imagenes/CorvantesSelvinos005.jpg")));
    EXPECT_EQ(second.db->scalar("Select Nombre From Empresas").toString(), "Constructora Ñandú");
}

TEST(Bootstrap, MissingTemplateIsReportedAndTheProgramGoesOnWithoutAStore) {
    // Without a template there is one error naming the template file, and no working database is
    // created.
    TestFolder f(false);
    StartupResult r = bootstrapStore(f.folder());
    EXPECT_FALSE(r.db);
    ASSERT_EQ(r.errors.size(), 1);
    EXPECT_TRUE(r.errors[0].contains("Corvantes.mdb"));
    EXPECT_FALSE(QFile::exists(f.file("Zafro.mdb")));
}

TEST(Bootstrap, ATemplateThatIsNotOursIsRefused) {
    TestFolder f(false);
    // Four kilobytes of letters is not a database at all, so the template is refused before any
    // copy.
    f.write("Corvantes.mdb", QByteArray(4096, 'x'));
    StartupResult r = bootstrapStore(f.folder());
    EXPECT_FALSE(r.db);
    ASSERT_EQ(r.errors.size(), 1);
    EXPECT_FALSE(QFile::exists(f.file("Zafro.mdb")));
}

TEST(Bootstrap, ADamagedWorkingDatabaseIsNeitherOverwrittenNorDeleted) {
    TestFolder f;
    // The explicit length is needed because the literal holds a NUL byte. Without it the array
    // would stop after the format header.
    const QByteArray damaged("SQLite format 3\0 but then nothing sensible", 42);
    f.write("Zafro.mdb", damaged);
    // A pending patch file must survive too, since no store was opened to apply it to.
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

namespace {
// Returns the file's bytes, or an empty array when it cannot be opened.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// A file with our marks but a table or column missing, or foreign, is damaged:
// it is said at start, and the file is left as it was.
TEST(Bootstrap, ATableOfTheWrongShapeIsReportedAsDamageAndTheFileIsKept) {
    const struct {
        const char* change;
        const char* said;
    } cases[] = {
        {"Drop Table Empresas", "falta la tabla Empresas."},
        {"Alter Table Obras Drop Column Barrio", "falta la columna Barrio de la tabla Obras."},
        {"Alter Table Lista Add Column Extra TEXT",
         "la tabla Lista tiene la columna Extra, que no es suya."},
        {"Create Table C2 (Nombre TEXT, Codigo TEXT, Depatamento TEXT); Drop Table Ciudades;"
         "Alter Table C2 Rename To Ciudades",
         "las columnas de la tabla Ciudades no están en su orden."},
    };
    // Each case alters a fresh working database, then checks that the damage message names the
    // exact problem and that the file's bytes are unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        TestFolder f;
        f.openWorking()->executeScript(QString::fromUtf8(c.change));
        const QByteArray before = contents(f.file("Zafro.mdb"));
        // The patch is written after the alteration, so its survival shows that bootstrap applied
        // nothing to a damaged store.
        f.write("ZafroActual", "Delete From Empresas\n");
        StartupResult r = bootstrapStore(f.folder());
        EXPECT_FALSE(r.db);
        ASSERT_EQ(r.errors.size(), 1);
        EXPECT_TRUE(r.errors[0].contains(QStringLiteral("La base de datos está dañada: ") +
                                         QString::fromUtf8(c.said)))
            << r.errors[0].toStdString();
        EXPECT_TRUE(r.errors[0].contains("no se ha modificado"));
        EXPECT_EQ(contents(f.file("Zafro.mdb")), before);
        EXPECT_TRUE(QFile::exists(f.file("ZafroActual")));
    }

    // A template of the wrong shape is not copied.
    TestFolder f;
    {
        // The scope closes the template before bootstrap reads it.
        auto templ = Database::open(f.file("Corvantes.mdb"));
        templ->executeScript("Drop Table Elementos");
    }
    StartupResult r = bootstrapStore(f.folder());
    EXPECT_FALSE(r.db);
    ASSERT_EQ(r.errors.size(), 1);
    EXPECT_TRUE(r.errors[0].contains("Corvantes.mdb")) << r.errors[0].toStdString();
    // The message names the template file and the missing table, and no working copy is made.
    EXPECT_TRUE(r.errors[0].contains("falta la tabla Elementos.")) << r.errors[0].toStdString();
    EXPECT_FALSE(QFile::exists(f.file("Zafro.mdb")));
}

// The engine's own words end with a full stop before ours, and a damaged page
// is named, not only the heading of the engine's report.
TEST(Bootstrap, DamageMessagesNameTheProblemInSentences) {
    TestFolder f;
    qint64 root = 0;
    {
        auto db = f.openWorking();
        // Fifty rows give the table's root page content to corrupt.
        for (int i = 0; i < 50; ++i)
            db->execute(
                "Insert Into Empresas (Codigo, Nombre) Values (?, 'Cliente con un nombre largo')",
                i);
        root =
            db->scalar("Select rootpage From sqlite_schema Where name = 'Empresas'").toLongLong();
    }
    {
        QFile file(f.file("Zafro.mdb"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // SQLite numbers pages from 1 and the test assumes 4096-byte pages. Root page 3, for
        // example, starts at byte 8192, and the extra byte skips the page-type byte of the b-tree
        // header.
        file.seek((root - 1) * 4096 + 1);
        file.write("\x0f\xf0"); // the page's first free block, far out
    }
    StartupResult r = bootstrapStore(f.folder());
    EXPECT_FALSE(r.db);
    ASSERT_EQ(r.errors.size(), 1);
    const QString said = r.errors[0];
    EXPECT_TRUE(said.contains("La base de datos está dañada: ")) << said.toStdString();
    // The engine's report heading is dropped, while the damaged page number is kept.
    EXPECT_FALSE(said.contains("*** in database main ***")) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("page %1").arg(root), Qt::CaseInsensitive))
        << said.toStdString();
    EXPECT_TRUE(said.contains(". El archivo no se ha modificado")) << said.toStdString();

    TestFolder g;
    // A file with only the format header makes the engine say it is not a database. That sentence
    // is joined directly to the note that the file was not modified.
    g.write("Zafro.mdb", QByteArray("SQLite format 3\0 but then nothing sensible", 42));
    StartupResult n = bootstrapStore(g.folder());
    ASSERT_EQ(n.errors.size(), 1);
    EXPECT_TRUE(n.errors[0].contains("file is not a database. El archivo no se ha modificado"))
        << n.errors[0].toStdString();
}

TEST(Startup, DecimalSeparatorCheckFollowsTheRegionalSettings) {
    EXPECT_TRUE(decimalSeparatorIsPoint(QLocale::c()));
    // The C and United States locales use a point. The Colombian and German ones use a comma.
    EXPECT_TRUE(decimalSeparatorIsPoint(QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_FALSE(decimalSeparatorIsPoint(QLocale(QLocale::Spanish, QLocale::Colombia)));
    EXPECT_FALSE(decimalSeparatorIsPoint(QLocale(QLocale::German, QLocale::Germany)));
}

TEST(Startup, TheSiblingProgramIsRenamedOnce) {
    TestFolder f(false);
    f.write("Tablero.exe", "nuevo");
    // The first call renames the program because no old copy exists yet. After that, a new file of
    // the same name is left in place.
    renameOldBoard(f.folder());
    EXPECT_FALSE(QFile::exists(f.file("Tablero.exe")));
    EXPECT_TRUE(QFile::exists(f.file("TableroOld.exe")));
    f.write("Tablero.exe", "otro");
    renameOldBoard(f.folder());
    EXPECT_TRUE(QFile::exists(f.file("Tablero.exe")));
}

TEST(ProgramFolder, NamesAreJoinedWithoutDoubleSeparators) {
    // A leading backslash is dropped and backslashes become slashes, so exactly one separator
    // joins the folder and the name, even for the root folder.
    EXPECT_EQ(ProgramFolder("/opt/zafro/").file("\\Zafro.mdb"), "/opt/zafro/Zafro.mdb");
    EXPECT_EQ(ProgramFolder("/").file("\\Zafro.mdb"), "/Zafro.mdb");
    EXPECT_EQ(ProgramFolder("/opt/zafro").file("\\Imagenes\\a.jpg"), "/opt/zafro/Imagenes/a.jpg");
}

TEST(Bootstrap, UsedMarksAreAWorkTableOfTheConnection) {
    TestFolder f;
    {
        StartupResult r = bootstrapStore(f.folder());
        ASSERT_TRUE(r.db);
        r.db->execute(
            "Insert Into ValidaMarca (Cliente, Obra, Marca, Numero) Values ('C', 'O', '5567L', 1)");
        EXPECT_EQ(r.db->scalar("Select count(*) From ValidaMarca").toInt(), 1);
        // Unqualified, the name resolves to a ValidaMarca outside the main schema, which holds the
        // row, while main's table stays empty.
        EXPECT_EQ(r.db->scalar("Select count(*) From main.ValidaMarca").toInt(), 0);
    }
    StartupResult again = bootstrapStore(f.folder());
    ASSERT_TRUE(again.db);
    // After reopening, the table is empty again, so its rows last only as long as one connection.
    EXPECT_EQ(again.db->scalar("Select count(*) From ValidaMarca").toInt(), 0);
}
