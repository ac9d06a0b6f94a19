// The one file writer: a target holds the older file or the whole new one,
// a failed write is never reported as done, and the program's own files are
// never a target.
#include "store/OutputFile.h"
#include "store/ProgramFolder.h"
#include "store/ScratchFolder.h"
#include "support/TestFolder.h"
#include "support/WriteFault.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace store;
using testing_support::TestFolder;
using testing_support::WriteFault;

namespace {

// Returns an empty array when the file cannot be opened, so an unwritten target compares as empty.
QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returning true tells writeFile that the content is complete.
WriteOutcome writeBytes(const QString& path, const QByteArray& bytes) {
    return writeFile(path, [&](QIODevice& out) {
        // Small pieces, as the exports write them.
        for (qsizetype i = 0; i < bytes.size(); i += 100) out.write(bytes.mid(i, 100));
        return true;
    });
}

// Hidden entries are listed too, so a temporary file left beside the target would show up.
QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST(OutputFile, WritesAndReplacesWholeFilesWithTheUsualPermissions) {
    TestFolder f(false);
    const QString path = f.file("salida.csv");
    const QByteArray first(300000, 'a'), second(1000, 'b');
    WriteOutcome w = writeBytes(path, first);
    EXPECT_TRUE(w.written) << w.error.toStdString();
    EXPECT_EQ(read(path), first);
#ifdef Q_OS_UNIX
    // umask can only be read by setting it, so it is set to 0 and at once put back.
    const mode_t mask = umask(0);
    umask(mask);
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
    // A new file gets 0666 less the mask, as a plain create would.
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
    // A replaced file keeps the permissions its owner gave it.
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0640), 0);
#endif
    w = writeBytes(path, second);
    EXPECT_TRUE(w.written);
    EXPECT_EQ(read(path), second);
#ifdef Q_OS_UNIX
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
#endif
    // Only the target remains, so neither write left a temporary file behind.
    EXPECT_EQ(namesIn(f.path()), QStringList{"salida.csv"});
}

TEST(OutputFile, ACancelledOrFailedWriteKeepsTheOlderFileAndLeavesNothingElse) {
    TestFolder f(false);
    const QString path = f.file("Pedido.abs");
    const QByteArray older(5000, 'o');
    ASSERT_TRUE(writeBytes(path, older).written);

    // A writer that returns false counts as cancelled, not as an error, and the older 5000 bytes
    // stay.
    WriteOutcome cancelled = writeFile(path, [](QIODevice& out) {
        out.write("a part");
        return false;
    });
    EXPECT_FALSE(cancelled.written);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(read(path), older);

    // Each size on either side of the writer's own chunk: the failure may
    // come on a write or only on the final flush.
    for (const qint64 limit : {qint64(4096), qint64(300000)}) {
        // WriteFault makes writes past limit bytes fail. Where active() is false, the test is
        // skipped.
        WriteFault full(limit);
        if (!full.active()) GTEST_SKIP() << "file sizes cannot be limited here";
        // 400000 bytes overrun both limits, so the write fails and is not marked cancelled. Its
        // error starts with the target path.
        const WriteOutcome w = writeBytes(path, QByteArray(400000, 'n'));
        EXPECT_FALSE(w.written) << limit;
        EXPECT_FALSE(w.cancelled);
        EXPECT_TRUE(w.error.startsWith("No se pudo escribir el archivo " + path))
            << w.error.toStdString();
        EXPECT_EQ(read(path), older) << limit;
    }
    EXPECT_EQ(namesIn(f.path()), QStringList{"Pedido.abs"});
}

TEST(OutputFile, CopyingAFileGoesThroughTheSameChecks) {
    TestFolder f(false);
    const QByteArray big(700000, 'x');
    f.write("origen", big);
    f.write("destino", "older");
    // copyFile reports through the same WriteOutcome as writeFile.
    EXPECT_TRUE(copyFile(f.file("origen"), f.file("copia")).written);
    EXPECT_EQ(read(f.file("copia")), big);
    {
        WriteFault full(100000);
        if (!full.active()) GTEST_SKIP() << "file sizes cannot be limited here";
        const WriteOutcome w = copyFile(f.file("origen"), f.file("destino"));
        EXPECT_FALSE(w.written);
        EXPECT_FALSE(w.error.isEmpty());
    }
    // The failed copy left the older destination untouched.
    EXPECT_EQ(read(f.file("destino")), "older");
    const WriteOutcome missing = copyFile(f.file("no-existe"), f.file("destino"));
    EXPECT_FALSE(missing.written);
    // A missing source writes nothing, and the error names the source.
    EXPECT_TRUE(missing.error.contains("no-existe"));
}

TEST(OutputFile, TheProgramsOwnFilesAreRefusedByEveryNameThatLeadsToThem) {
    TestFolder f;
    // Turning f.folder() into a ProgramFolder marks this folder as the program's, so its store
    // files become refused targets.
    const ProgramFolder program = f.folder(); // known as a program folder from here on
    QDir().mkpath(f.file("salidas"));
    // salidas/enlace links back to the program folder, giving a second path to the same files.
    ASSERT_TRUE(QFile::link(f.path(), f.file("salidas/enlace")));
    const QByteArray envios = read(f.file("Envios"));
    // Each spelling must be refused: a name differing only in case, the store's journal, the patch
    // script, a path through the link and a path through "..".
    for (const QString& target :
         {f.file("Corvantes.mdb"), f.file("Envios"), f.file("Zafro.mdb"), f.file("zafro.MDB"),
          f.file("Zafro.mdb-journal"), f.file("ZafroActual"), f.file("salidas/enlace/Envios"),
          f.file("salidas/../Corvantes.mdb")}) {
        const WriteOutcome w = writeBytes(target, "x");
        EXPECT_FALSE(w.written) << target.toStdString();
        EXPECT_TRUE(w.error.contains("es un archivo del programa")) << w.error.toStdString();
    }
    EXPECT_EQ(read(f.file("Envios")), envios);
    // The refusal comes before anything is created, so Zafro.mdb never appears.
    EXPECT_FALSE(QFile::exists(f.file("Zafro.mdb")));
    // The same file name inside another folder is not one of the program's files.
    EXPECT_TRUE(ownFileProblem(f.file("salidas/Envios")).isEmpty());
    // The program itself makes them.
    EXPECT_TRUE(writeFile(
                    f.file("Zafro.mdb"), [](QIODevice& out) { return out.write("x") == 1; },
                    OutputFile::Owner::Program)
                    .written);
}

TEST(OutputFile, AFolderOrAMissingFolderIsNotATarget) {
    TestFolder f(false);
    QDir().mkpath(f.file("carpeta"));
    // A folder cannot be a file target.
    EXPECT_FALSE(writeBytes(f.file("carpeta"), "x").written);
    const WriteOutcome w = writeBytes(f.file("no/existe.csv"), "x");
    EXPECT_FALSE(w.written);
    EXPECT_TRUE(w.error.contains("no/existe.csv"));
}

TEST(ScratchFolder, IsPrivateGoesWithItsFilesAndSweepsFoldersOfDeadRuns) {
    QString path;
    {
        // The scratch folder is removed with its files when this object goes out of scope.
        ScratchFolder scratch;
        ASSERT_TRUE(scratch.ok()) << scratch.problem().toStdString();
        path = scratch.path();
        // Neither group nor others may read it.
        EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                  QFileDevice::Permissions());
        QFile f(scratch.file("envio.mdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Another live scratch folder is never taken for an abandoned one.
        ScratchFolder other;
        EXPECT_TRUE(QFileInfo(path).isDir());
    }
    EXPECT_FALSE(QFileInfo::exists(path));

    // A folder whose owner died: its lock names a process that is gone.
    const QString dead = QDir::temp().filePath("zafro-trabajo-muerto");
    QDir().mkpath(dead);
    {
        QFile lock(dead + "/.en-uso");
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write("999999999\nzafro\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    QFile leftover(dead + "/envio.mdb");
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    // At least this folder is removed, and its leftover file with it.
    EXPECT_GE(removeAbandonedScratchFolders(), 1);
    EXPECT_FALSE(QFileInfo::exists(dead));
}
