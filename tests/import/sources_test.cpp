// The button's entry questions and the three sources: a folder of files,
// another installation's database, a file still in write-ahead-log mode;
// stopping part way.
#include "fixture.h"

#include "store/schema.h"

#include <QDir>
#include <QFile>

using namespace import_test;
using fixture::rekeyed;
using fixture::sampleList;
using import::ListStatus;

// A No to the first question chooses the text import and asks nothing more.
TEST_F(ImportTest, TheEntryQuestionsLeadToTheTextImportOrToNothing) {
    prompter_.answer(ui::Answer::No);
    import::ImportReport report;
    EXPECT_EQ(importar_->run(report), import::Entry::TextFile);
    ASSERT_EQ(prompter_.prompts().size(), 1);
    EXPECT_EQ(prompter_.prompts()[0].text, import::kImportQuestion);
    EXPECT_EQ(prompter_.prompts()[0].icon, ui::Icon::Question);

    // A source answer of "4" or of nothing chooses no import, after exactly the question and the
    // source prompt.
    for (const QString& answer : {QStringLiteral("4"), QString()}) {
        prompter_.clear();
        prompter_.answer(ui::Answer::Yes).answerText(answer);
        EXPECT_EQ(importar_->run(report), import::Entry::Nothing);
        ASSERT_EQ(prompter_.prompts().size(), 2);
        EXPECT_EQ(prompter_.prompts()[1].text, import::kSourcePrompt);
        EXPECT_EQ(prompter_.prompts()[1].title, import::kSourceTitle);
    }
    // "1" and a cancelled file dialog: nothing changes, nothing is said.
    const QByteArray before = hash(folder_.file("Zafro.mdb"));
    // The third answer is an empty file path: the run counts as an import but reports no items and
    // shows only its three prompts.
    prompter_.clear();
    prompter_.answer(ui::Answer::Yes).answerText("1").answerText(QString());
    EXPECT_EQ(importar_->run(report), import::Entry::Imported);
    EXPECT_TRUE(report.items.empty());
    EXPECT_EQ(prompter_.prompts().size(), 3);
    EXPECT_EQ(hash(folder_.file("Zafro.mdb")), before);
}

// Two exchange files and two files that are not databases, one of them empty.
TEST_F(ImportTest, AFolderImportsEachExchangeFileAndNamesTheOthersAtTheEnd) {
    sent("1-losa", sampleList());
    sent("2-muro", rekeyed(sampleList(), "900123456", "Constructora Andes", "9001234562", "Torre A",
                           "Muro 1"));
    // The numeric prefixes set the order in which the two summaries are expected.
    folder_.write("Recibidos/3-nota.txt", "no es una base de datos");
    folder_.write("Recibidos/4-vacio", "");
    prompter_.answerText(received(QString()));

    // The scripted answer is the folder dialog's choice.
    const auto report = importar_->ImportaMultipleLH();

    ASSERT_EQ(report.items.size(), 4u);
    // The two non-databases are refused, not skipped, and named together in one closing warning.
    EXPECT_EQ(report.count(ListStatus::Imported), 2);
    EXPECT_EQ(report.count(ListStatus::Refused), 2);
    const auto prompts = prompter_.prompts();
    ASSERT_EQ(prompts.size(), 4);
    EXPECT_EQ(prompts[0].title, import::kFolderDialogTitle);
    EXPECT_TRUE(prompts[1].text.endsWith("Losa 2"));
    EXPECT_TRUE(prompts[2].text.endsWith("Muro 1"));
    // The second list finds the client the first list created.
    EXPECT_TRUE(prompts[2].text.contains("y ya estaba Creado"));
    EXPECT_EQ(prompts[3].icon, ui::Icon::Warning);
    EXPECT_TRUE(prompts[3].text.contains("3-nota.txt")) << prompts[3].text.toStdString();
    EXPECT_TRUE(prompts[3].text.contains("4-vacio"));
    EXPECT_EQ(count("SELECT count(*) FROM Lista"), 2);
    EXPECT_EQ(strayFiles(), QStringList());
}

TEST_F(ImportTest, ADatabaseIsImportedListByListWithoutTouchingItOrTheClientsOtherProjects) {

    // A local client with counter 20, and a local project holding 9001234562 under another name.
    db_->execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre, Consecutivo) VALUES "
                                "('900123456', 'Constructora Andes', 20)"));
    db_->execute(QStringLiteral("INSERT INTO Obras (Empresa, Codigo, Nombre) VALUES ('900123456', "
                                "'9001234562', 'Otra Obra')"));
    // installation() puts this Zafro.mdb in Recibidos, apart from the program folder's own file of
    // that name. Two lists share the clashing project, one uses another project of the same
    // client, one another client.
    const QString path = installation(
        "Zafro.mdb", {sampleList(),
                      rekeyed(sampleList(), "900123456", "Constructora Andes", "9001234562",
                              "Torre A", "Muro 1"),
                      rekeyed(sampleList(), "900123456", "Constructora Andes", "9001234563",
                              "Torre B", "Losa 1"),
                      rekeyed(sampleList(), "800", "Otro Cliente", "8001", "Casa", "Placa")});
    const QByteArray before = hash(path);
    prompter_.answerText(path);

    const auto report = importar_->BaseDeDatosImportar();

    ASSERT_EQ(report.items.size(), 4u);
    EXPECT_EQ(report.count(ListStatus::Imported), 4)
        << report.items[0].outcome.reason.toStdString();
    // The project-name message once; both lists of the renumbered project go to one new project.
    EXPECT_EQ(prompter_.texts().count(import::kProjectNameMessage), 1);
    EXPECT_EQ(prompter_.prompts().back().text, import::kDatabaseImported);
    EXPECT_EQ(prompter_.prompts().back().icon, ui::Icon::Information);
    // The clashing project becomes 21, one past the counter of 20, and takes both its lists; Torre
    // A exists once.
    EXPECT_EQ(count("SELECT count(*) FROM Lista WHERE Cliente='900123456' AND Obra='21'"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM Obras WHERE Empresa='900123456' AND Nombre='Torre A'"),
              1);
    // The client's other project keeps its code.
    EXPECT_EQ(count("SELECT count(*) FROM Lista WHERE Cliente='900123456' AND Obra='9001234563'"),
              1);
    EXPECT_EQ(count("SELECT count(*) FROM Lista WHERE Cliente='800'"), 1);
    // The source database is read without being changed.
    EXPECT_EQ(hash(path), before);
    EXPECT_EQ(strayFiles(), QStringList());

    // Again: every list is there already, and the user is told which.
    prompter_.clear();
    // A second run over the same database: all four lists are reported as duplicates in a warning.
    prompter_.answerText(path);
    const auto again = importar_->BaseDeDatosImportar();
    EXPECT_EQ(again.count(ListStatus::Duplicate), 4);
    EXPECT_EQ(prompter_.prompts()[1].icon, ui::Icon::Warning);
    EXPECT_TRUE(prompter_.prompts()[1].text.contains("DUPLICADA"));
}

namespace {

// Stops when asked for the second time.
class StopAtSecond : public import::Progress {
public:
    // Records the index of the list being copied.
    void begin(const QString&, int index, int) override { index_ = index; }
    // True only while the first list (index 0) is copied; the first check during the second list
    // stops the import.
    bool keepGoing() override { return index_ == 0; }
    void end() override {}

private:
    int index_ = 0;
};

} // namespace

// Its own Importar, so this stopping progress replaces the fixture's.
TEST_F(ImportTest, StoppingKeepsTheListsDoneAndRollsBackTheOneInProgress) {
    StopAtSecond stop;
    import::Importar importar(*db_, folder_.folder(), prompter_, stop);
    // Enough rows for the copy to ask whether to go on.
    // Lists come in key order: client 800 first.
    const QString path =
        installation("otra.mdb", {sampleList(600),
                                  rekeyed(sampleList(300), "800", "Otro", "1", "Casa", "Placa")});
    // Client 800's list (302 rows) completes; the 900123456 list, asked about while copying, is
    // cancelled and rolled back whole, including its new client row.
    const auto report = importar.importDatabase(path);
    EXPECT_TRUE(report.cancelled);
    ASSERT_EQ(report.items.size(), 2u);
    EXPECT_EQ(report.items[1].outcome.status, ListStatus::Cancelled);
    EXPECT_EQ(count("SELECT count(*) FROM ListaD WHERE Cliente='800'"), 302);
    EXPECT_EQ(count("SELECT count(*) FROM ListaD WHERE Cliente='900123456'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Empresas WHERE Codigo='900123456'"), 0);
}

TEST_F(ImportTest, AFileStillInWriteAheadLogModeIsReadWithItsLog) {
    // The sender's connection is still open: the rows are in the log only.
    const QString path = received("wal.mdb");
    // The Envios file is copied as the sender's database and made owner-writable so it can be
    // opened for writing.
    QFile::copy(folder_.file("Envios"), path);
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    auto sender = store::Database::open(path);
    // WAL mode with automatic checkpoints off keeps the filled rows in the -wal file only, as the
    // assertion below checks.
    sender->executeScript(QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0"));
    fixture::fill(*sender, sampleList());
    ASSERT_TRUE(QFile::exists(path + "-wal"));
    const QString copy = received("copia/wal.mdb");
    QDir().mkpath(received("copia"));
    // The main file and its log are copied while the sender is still open, then made read-only, so
    // the import must read the log without checkpointing into either file.
    for (const QString& side : {QString(), QStringLiteral("-wal")})
        QFile::copy(path + side, copy + side);
    for (const QString& side : {QString(), QStringLiteral("-wal")})
        QFile(copy + side).setPermissions(QFile::ReadOwner);
    const QByteArray before = hash(copy) + hash(copy + "-wal");

    const auto report = importFile(copy);

    ASSERT_EQ(report.items[0].outcome.status, ListStatus::Imported)
        << report.items[0].outcome.reason.toStdString();
    // Five rows means the log's contents were read.
    EXPECT_EQ(count("SELECT count(*) FROM ListaD"), 5);
    EXPECT_EQ(hash(copy) + hash(copy + "-wal"), before);
    // No shared-memory file is created next to the read-only copy.
    EXPECT_FALSE(QFile::exists(copy + "-shm"));
}

// Two sources opened on the same file at once must both be usable and see the same rows, leaving
// nothing behind in the program folder.
TEST_F(ImportTest, TwoImportsOfOneFileAtOnceEachReadTheirOwnCopy) {
    const QString path = sent("1-losa", sampleList(3));
    import::ImportSource first(path, import::SourceKind::SingleFile);
    import::ImportSource second(path, import::SourceKind::SingleFile);
    ASSERT_TRUE(first.usable()) << first.problem().toStdString();
    ASSERT_TRUE(second.usable()) << second.problem().toStdString();
    EXPECT_EQ(first.db().scalar("SELECT count(*) FROM ListaD").toInt(),
              second.db().scalar("SELECT count(*) FROM ListaD").toInt());
    EXPECT_EQ(strayFiles(), QStringList());
}
