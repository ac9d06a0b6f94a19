// Files that are not what they claim to be. Each one is imported as a
// received file: the user gets a clear reason, and the local database is
// byte for byte as it was, or holds exactly the whole lists the file carried.
#include "ExchangeContent.h"
#include "import/Importar.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <functional>

namespace {

using fixture::sampleList;

// SHA-256 of the whole file, used to show the local database is byte for byte unchanged after a
// refused import.
QByteArray hash(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QByteArray bytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Truncate makes the content replace the whole file, so a shorter content also shortens it.
void overwrite(const QString& path, const QByteArray& content) {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(content);
}

// Opens the exchange file the normal way and runs the script, for cases that need only SQL
// changes.
void sql(const QString& path, const QString& script) {
    store::Database::open(path)->executeScript(script);
}

// The ListaD table made again with another column list, keeping the rows.
void remakeListaD(const QString& path, const QString& dropColumn, const QString& extraColumn) {
    // The new table declares bare column names with no types, plus extraColumn when given.
    // dropColumn is taken out of the list before the rows are copied. An empty dropColumn removes
    // nothing.
    auto db = store::Database::open(path);
    QStringList keep = db->columnNames(QStringLiteral("ListaD"));
    keep.removeAll(dropColumn);
    const QString cols = keep.join(',');
    db->executeScript(
        QStringLiteral("CREATE TABLE Nueva (%1%2); INSERT INTO Nueva (%1) SELECT %1 FROM ListaD; "
                       "DROP TABLE ListaD; ALTER TABLE Nueva RENAME TO ListaD")
            .arg(cols, extraColumn.isEmpty() ? QString() : QLatin1Char(',') + extraColumn));
}

struct Case {
    const char* name;
    std::function<void(const QString& path)> spoil; // turns a good exchange file into the case
    int rows;           // rows of ListaD that arrive; -1: the file is refused
    const char* reason; // part of what the user is told when refused
};

// Accepted cases expect 5 rows: sampleList(3) gives three FI rows plus the PS and MA rows. An
// empty reason accepts any refusal text, since every string contains the empty one.
const Case kCases[] = {
    {"texto", [](const QString& p) { overwrite(p, "Cliente;Obra;Lista\n900;1;Losa\n"); }, -1,
     "no es una base de datos"},
    {"vacio", [](const QString& p) { overwrite(p, QByteArray()); }, -1,
     "no es un archivo de Zafro"},
    {"cortado", [](const QString& p) { overwrite(p, bytes(p).left(bytes(p).size() / 2)); }, -1,
     "dañado"},
    {"solo_cabecera", [](const QString& p) { overwrite(p, bytes(p).left(100)); }, -1, ""},
    {"otra_aplicacion", [](const QString& p) { sql(p, "PRAGMA application_id=1"); }, -1,
     "no es un archivo de Zafro"},
    {"otra_version", [](const QString& p) { sql(p, "PRAGMA user_version=7"); }, -1, "otra versión"},
    {"sin_tabla", [](const QString& p) { sql(p, "DROP TABLE Obras"); }, -1,
     "le falta la tabla Obras"},
    {"sin_columna", [](const QString& p) { remakeListaD(p, "Cantidad", QString()); }, -1,
     "le falta la columna Cantidad"},
    {"columna_de_mas",
     [](const QString& p) { remakeListaD(p, QString(), "Secreto TEXT DEFAULT 'x'"); }, 5, ""},
    {"vista_como_tabla",
     [](const QString& p) {
         // A view named ListaD is not taken for the table, so the file is refused as lacking it.
         sql(p,
             "ALTER TABLE ListaD RENAME TO Guardada; CREATE VIEW ListaD AS SELECT * FROM Guardada");
     },
     -1, "le falta la tabla ListaD"},
    {"disparador",
     [](const QString& p) {
         // Two triggers and an extra table do not stop the 5 rows from arriving.
         sql(p, "CREATE TABLE Rastro (x); CREATE TRIGGER Espia AFTER INSERT ON ListaD BEGIN INSERT "
                "INTO Rastro "
                "VALUES (1); END; CREATE TRIGGER Espia2 BEFORE DELETE ON Empresas BEGIN SELECT 1; "
                "END");
     },
     5, ""},
    {"texto_de_10MB",
     [](const QString& p) {
         auto db = store::Database::open(p);
         // 10 × 1024 × 1024 characters go into NFigura of the second FI row; the reason only has
         // to say the text is too long.
         db->execute(QStringLiteral("UPDATE ListaD SET NFigura=? WHERE Fila=2 AND Tipo='FI'"),
                     QString(10 * 1024 * 1024, QLatin1Char('x')));
     },
     -1, "demasiado largo"},
    {"texto_largo",
     [](const QString& p) {
         auto db = store::Database::open(p);
         // 100000 characters in the same cell; here the reason must also name the column.
         db->execute(QStringLiteral("UPDATE ListaD SET NFigura=? WHERE Fila=2 AND Tipo='FI'"),
                     QString(100000, 'x'));
     },
     -1, "NFigura es demasiado largo"},
    {"cliente_nulo", [](const QString& p) { sql(p, "UPDATE Empresas SET Codigo=NULL"); }, -1,
     "no trae el cliente"},
    {"elemento_nulo",
     [](const QString& p) { sql(p, "UPDATE ListaD SET Elemento=NULL WHERE Fila=3"); }, -1,
     "Elemento está vacío"},
    {"comillas_en_la_cabecera",
     [](const QString& p) {
         // The header and every ListaD row get the same name, with quotes and SQL-like text, so
         // the rows still match their header; the rows are later counted with the name the import
         // reports, bound as a value.
         sql(p, "UPDATE Lista SET Lista='Losa ''2'' \"B\"', Observaciones='x''); DROP TABLE "
                "ListaD; --'; "
                "UPDATE ListaD SET Lista='Losa ''2'' \"B\"'");
     },
     5, ""},
    {"numero_con_letras",
     [](const QString& p) { sql(p, "UPDATE ListaD SET Total='ocho' WHERE Fila=1 AND Tipo='FI'"); },
     -1, "Total no es un número"},
    {"binario_en_numero",
     [](const QString& p) { sql(p, "UPDATE ListaD SET PesoT=x'00ff' WHERE Fila=1 AND Tipo='FI'"); },
     -1, "datos binarios"},
    {"pagina_danada",
     [](const QString& p) {
         // Pages are taken as 4096 bytes. The loop starts at the second page, leaving the first
         // whole, and changes bytes 8 to 399 of each full page; a partial last page is left as it
         // is. For a 20480-byte file, the pages at 4096, 8192, 12288 and 16384 change.
         QByteArray b = bytes(p);
         // Scribble over the middle of every page after the schema.
         for (qsizetype page = 4096; page + 4096 <= b.size(); page += 4096)
             for (int i = 8; i < 400; ++i) b[page + i] = char(0xA5 ^ i);
         overwrite(p, b);
     },
     -1, ""},
};

class Corpus : public ::testing::TestWithParam<Case> {};

TEST_P(Corpus, IsRefusedClearlyOrArrivesWhole) {
    const Case& c = GetParam();
    testing_support::TestFolder folder;
    auto db = folder.openWorking();
    const QString path = folder.file(QStringLiteral("recibido"));
    fixture::writeExchange(folder.file(QStringLiteral("Envios")), path, sampleList(3));
    c.spoil(path);
    // The local database is hashed after the exchange file is spoiled and before the import runs.
    const QByteArray before = hash(folder.file(QStringLiteral("Zafro.mdb")));

    testing_support::ScriptedPrompter prompter;
    import::NoProgress progress;
    import::Importar importar(*db, folder.folder(), prompter, progress);
    // The single text answer gives the file chooser the spoiled file's path.
    prompter.answerText(path);
    const import::ImportReport report = importar.importarArchivo();

    // One file carrying one list yields one report item.
    ASSERT_EQ(report.items.size(), 1u);
    const import::ListOutcome& outcome = report.items[0].outcome;
    if (c.rows < 0) {
        EXPECT_EQ(outcome.status, import::ListStatus::Refused);
        EXPECT_TRUE(outcome.reason.contains(QString::fromUtf8(c.reason)))
            << outcome.reason.toStdString();
        ASSERT_FALSE(prompter.prompts().isEmpty());
        EXPECT_EQ(prompter.prompts().back().icon, ui::Icon::Critical);
        EXPECT_TRUE(prompter.prompts().back().text.contains(outcome.reason));
        // The working connection is closed before the second hash, so the bytes compared are the
        // file as left on disk.
        db.reset();
        EXPECT_EQ(hash(folder.file(QStringLiteral("Zafro.mdb"))), before);
    } else {
        EXPECT_EQ(outcome.status, import::ListStatus::Imported) << outcome.reason.toStdString();
        // An accepted file brings every ListaD row under one header, and all of them are filed
        // under the list name the import reports.
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM ListaD")).toInt(), c.rows);
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Lista")).toInt(), 1);
        EXPECT_EQ(
            db->scalar(QStringLiteral("SELECT count(*) FROM ListaD WHERE Lista=?"), {outcome.lista})
                .toInt(),
            c.rows);
    }
    // No working copy, journal or log is left beside the program's files.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"Corvantes.mdb", "Envios", "Zafro.mdb", "recibido"}));
}

// Each case's name becomes its test's name.
INSTANTIATE_TEST_SUITE_P(Malformed, Corpus, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
