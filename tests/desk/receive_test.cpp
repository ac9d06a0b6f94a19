// The inbox into the desk: revisions, refusals, repeats, and each file
// exactly once however many workers read the inbox.

#include "desk/Receiver.h"
#include "desk/inbox.h"
#include "desk/migrations.h"
#include "desk/samples.h"
#include "import/Importar.h"
#include "fixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <thread>

namespace desk_test {
namespace {

using Kind = desk::FileOutcome::Kind;

// Each test starts on a database migrated to the current schema.
class Receive : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        // Stops when the base SetUp skipped for lack of a server or failed, so migrate never runs
        // without a database.
        if (IsSkipped() || HasFatalFailure()) return;
        desk::migrate(db());
    }
    QString inbox() const { return inbox_.path(); }
    // Writes a sample list into the inbox under name and returns its full path.
    QString put(const QString& name, const desk::SampleList& s) {
        const QString path = QDir(inbox()).filePath(name);
        desk::writeSample(program_.folder(), path, s);
        return path;
    }
    // One full receiving run on connection c, with a fresh Scratch on the program folder; worker
    // is the name the run records as its worker. The connection is a parameter so that threads can
    // each pass their own.
    desk::ReceiveReport receive(pqxx::connection& c, const QString& worker = "w1") {
        desk::Scratch scratch(program_.folder());
        desk::Receiver r(c, scratch, inbox(), worker);
        return r.run();
    }
    testing_support::TestFolder program_;
    QTemporaryDir inbox_;
};

// Five files: a list, its next variant, another list, a byte copy of the first and a text file.
// Expected: three ingested, one refused (the text file) and one repeat (the copy).
TEST_F(Receive, ListsArriveAsRevisionsAndEveryFileEndsWhereItBelongs) {
    desk::SampleList first;
    put("a-primera", first);
    desk::SampleList second = first;
    second.variant = 1;
    put("b-segunda", second);
    desk::SampleList other = desk::sampleNumber(7, 30);
    put("c-otra", other);
    // A byte-identical copy of a-primera, which must count as a repeat and not as a new revision.
    QFile::copy(QDir(inbox()).filePath("a-primera"), QDir(inbox()).filePath("d-copia"));
    {
        QFile junk(QDir(inbox()).filePath("e-nota.txt"));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write("no soy una base de datos");
    }
    const desk::ReceiveReport report = receive(db());
    EXPECT_EQ(report.count(Kind::Ingested), 3);
    EXPECT_EQ(report.count(Kind::Refused), 1);
    EXPECT_EQ(report.count(Kind::Repeated), 1);

    // The list that came twice is one order at its second revision.
    EXPECT_EQ(count("SELECT count(*) FROM listas"), 2);
    EXPECT_EQ(scalar("SELECT revision FROM listas WHERE lista = 'Lista 1' AND cliente = 'C001'"),
              "2");
    EXPECT_EQ(count("SELECT count(*) FROM revisiones WHERE cliente = 'C001'"), 2);
    // Each revision keeps its own rows: 50 bars and the stock and mesh lines;
    // the second drops two bars and adds one.
    EXPECT_EQ(count("SELECT count(*) FROM filas WHERE cliente = 'C001' AND revision = 1"), 52);
    EXPECT_EQ(count("SELECT count(*) FROM filas WHERE cliente = 'C001' AND revision = 2"), 51);
    EXPECT_EQ(count("SELECT count(*) FROM mallas_detalle WHERE cliente = 'C001'"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM archivos WHERE estado = 'ingresado'"), 3);
    // Only the first 40 characters of the refusal reason are compared.
    EXPECT_EQ(scalar("SELECT motivo FROM archivos WHERE estado = 'rechazado'").left(40),
              QStringLiteral("El archivo no es una base de datos de Za"));

    const QDir in(inbox());
    // The inbox is left empty: the three ingested files and the repeat go to the received folder,
    // and the refused file goes to rechazados with a .motivo.txt file that holds its reason.
    EXPECT_EQ(desk::inboxFiles(inbox()), QStringList());
    EXPECT_EQ(QDir(in.filePath(desk::kReceivedFolder)).entryList(QDir::Files).size(), 4);
    QFile reason(in.filePath("rechazados/e-nota.txt.motivo.txt"));
    ASSERT_TRUE(reason.open(QIODevice::ReadOnly));
    EXPECT_TRUE(reason.readAll().startsWith("El archivo no es una base de datos"));

    // A second run finds nothing new, and the same file sent again is a repeat.
    QFile::copy(in.filePath("recibidos/b-segunda"), in.filePath("f-otra-vez"));
    const desk::ReceiveReport again = receive(db());
    ASSERT_EQ(again.files.size(), 1u);
    EXPECT_EQ(again.files[0].kind, Kind::Repeated);
    EXPECT_EQ(scalar("SELECT revision FROM listas WHERE lista = 'Lista 1' AND cliente = 'C001'"),
              "2");
}

// The desk stores what the desktop's own import makes of a file: weights
// recomputed from the catalogue, stock codes brought up to date.
TEST_F(Receive, StoresWhatTheDesktopImportMakesOfTheFile) {
    // The same file is first imported into a separate desktop working database; its weight and
    // stock code are what the desk must store.
    const QString path = put("envio", desk::SampleList{});
    testing_support::TestFolder desktop;
    auto local = desktop.openWorking();
    testing_support::ScriptedPrompter prompter;
    using import::Importar;
    using import::NoProgress;
    NoProgress progress;
    Importar importar(*local, desktop.folder(), prompter, progress);
    ASSERT_EQ(importar.importFile(path).count(import::ListStatus::Imported), 1);
    const double weight = local->scalar("SELECT sum(PesoT) FROM ListaD").toDouble();
    const QString stock = local->scalar("SELECT Marca FROM ListaD WHERE Tipo = 'PS'").toString();
    // A positive weight keeps the comparisons below from passing on an empty import.
    ASSERT_GT(weight, 0);

    receive(db());
    EXPECT_NEAR(scalar("SELECT sum(pesot) FROM filas").toDouble(), weight, 1e-6);
    EXPECT_NEAR(scalar("SELECT peso FROM revisiones").toDouble(), weight, 1e-6);
    EXPECT_EQ(scalar("SELECT marca FROM filas WHERE tipo = 'PS'"), stock);
}

// A file the import refuses, or whose values the server refuses, leaves no
// trace of its list, and its reason names what was wrong.
TEST_F(Receive, RefusedFilesLeaveNothingOfTheirList) {
    // Each case spoils a valid sample with its SQL and names a piece of text the refusal reason
    // must contain.
    struct Case {
        const char* name;
        const char* sql; // spoils the file
        const char* reason;
    };
    const Case cases[] = {
        {"letras-en-cantidad", "UPDATE Listad SET Cantidad = 'muchas' WHERE Fila = 3",
         "no es un número"},
        {"texto-no-utf8", "UPDATE Listad SET Elemento = CAST(x'E1E1' AS TEXT) WHERE Fila = 2",
         "El servidor rechazó"},
        {"sin-cliente", "DELETE FROM Empresas", "no trae el cliente"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Sample numbers 0, 6 and 12, one per case.
        desk::SampleList s = desk::sampleNumber(n++ * 6, 20);
        const QString path = put(c.name, s);
        // The written file is opened as a database and spoiled before the inbox is read.
        auto file = store::Database::open(path);
        file->executeScript(QString::fromUtf8(c.sql));
    }
    const desk::ReceiveReport report = receive(db());
    // One outcome per case; each is matched to its case by name, so report order does not matter.
    ASSERT_EQ(report.files.size(), std::size(cases));
    for (const desk::FileOutcome& f : report.files) {
        EXPECT_EQ(f.kind, Kind::Refused) << f.name.toStdString();
        const Case* c = std::find_if(std::begin(cases), std::end(cases),
                                     [&](const Case& k) { return f.name == k.name; });
        ASSERT_NE(c, std::end(cases));
        EXPECT_TRUE(f.reason.contains(QString::fromUtf8(c->reason)))
            << f.name.toStdString() << ": " << f.reason.toStdString();
    }
    // A refusal leaves no row in any list table; the files are recorded only in archivos, as
    // refused.
    for (const char* table : {"clientes", "listas", "revisiones", "filas", "mallas_detalle"})
        EXPECT_EQ(count(std::string("SELECT count(*) FROM ") + table), 0) << table;
    EXPECT_EQ(count("SELECT count(*) FROM archivos WHERE estado = 'rechazado'"), 3);
}

// Four lists in three variants each give 12 files, read by three threads at once, each on its own
// connection from connect().
TEST_F(Receive, WorkersOnOneInboxReadEachFileOnce) {
    // Three revisions of four lists: 12 files, claimed by three workers at once.
    for (int v = 0; v < 3; ++v)
        for (int l = 0; l < 4; ++l) {
            desk::SampleList s = desk::sampleNumber(l, 40);
            s.variant = v;
            put(QStringLiteral("l%1-v%2").arg(l).arg(v), s);
        }
    // Sized before the threads start, so each thread writes only its own slot.
    std::vector<desk::ReceiveReport> reports(3);
    std::vector<std::thread> workers;
    for (int w = 0; w < 3; ++w)
        workers.emplace_back([&, w] {
            auto c = connect();
            reports[size_t(w)] = receive(*c, QStringLiteral("w%1").arg(w));
        });
    for (auto& t : workers) t.join();
    QStringList names;
    for (const auto& r : reports)
        for (const auto& f : r.files) {
            EXPECT_EQ(f.kind, Kind::Ingested) << f.name.toStdString() << f.reason.toStdString();
            names << f.name;
        }
    names.sort();
    EXPECT_EQ(names.size(), 12);
    // removeDuplicates returns how many it removed: 0 means no file was reported by two workers.
    EXPECT_EQ(names.removeDuplicates(), 0);
    EXPECT_EQ(count("SELECT count(*) FROM revisiones"), 12);
    // All four lists reach revision 3.
    EXPECT_EQ(count("SELECT count(*) FROM listas WHERE revision = 3"), 4);
    // Revisions of one list are numbered 1, 2, 3 without gaps.
    EXPECT_EQ(count("SELECT count(DISTINCT (cliente, obra, lista, revision)) FROM revisiones"), 12);
}

// A worker claims the file, takes row locks on archivos and writes a client, then its connection
// goes away without a commit. A second worker must then ingest the file as if the first had never
// touched it.
TEST_F(Receive, AWorkerThatDiesMidFileLeavesItToTheNext) {
    put("envio", desk::SampleList{});
    {
        auto dying = connect();
        desk::Scratch scratch(program_.folder());
        desk::Receiver r(*dying, scratch, inbox(), QStringLiteral("muere"));
        desk::ReceiveReport ignored;
        // scan claims the one file in the inbox.
        ASSERT_EQ(r.scan(ignored), 1);
        // Claimed and half written, then the connection goes without a commit.
        pqxx::work tx(*dying);
        tx.exec("SELECT hash FROM archivos FOR UPDATE");
        tx.exec("INSERT INTO clientes (cliente, nombre) VALUES ('C001', 'a medias')");
        auto other = connect();
        pqxx::work peek(*other);
        // While the dying transaction is open, another connection finds no pending file it can
        // claim.
        EXPECT_TRUE(peek.exec("SELECT hash FROM archivos WHERE estado = 'pendiente' FOR UPDATE "
                              "SKIP LOCKED")
                        .empty());
    }
    // At the end of the block the transaction and connection are gone uncommitted, so the 'a
    // medias' client is rolled back.
    const desk::ReceiveReport report = receive(db(), "sigue");
    ASSERT_EQ(report.count(Kind::Ingested), 1);
    // The client name comes from the file, and the worker recorded is the one that finished.
    EXPECT_EQ(scalar("SELECT nombre FROM clientes"), "Constructora 1");
    EXPECT_EQ(scalar("SELECT trabajador FROM archivos"), "sigue");
}

// The fixture has migrated already, so migrate applies nothing and the version is the last
// migration's. A recorded version 999, above any known one, makes migrate throw.
TEST_F(Receive, SchemaMigratesOnceAndRefusesANewerDatabase) {
    EXPECT_TRUE(desk::migrate(db()).isEmpty());
    EXPECT_EQ(desk::schemaVersion(db()), desk::migrations().back().version);
    {
        pqxx::work tx(db());
        tx.exec("INSERT INTO esquema_version (version, nombre) VALUES (999, 'futura')");
        tx.commit();
    }
    EXPECT_THROW(desk::migrate(db()), desk::Error);
}

} // namespace
} // namespace desk_test
