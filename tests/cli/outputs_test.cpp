// What zafro-cli writes: only the file asked for, never a file of the
// program, and a clear refusal otherwise.
#include "support/TestFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct CliRun {
    int code = -1;
    QString out, err;
};

// Runs zafro-cli with the given arguments and waits up to two minutes; on timeout it returns the
// defaults (code -1, empty texts), so any exit-code check fails.
CliRun cli(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral(ZAFRO_TEMPLATE_DIR "/zafro-cli"), arguments);
    if (!p.waitForFinished(120000)) return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Returns the SHA-256 of the file's contents, or an empty array when it cannot be opened, so a
// file that stays missing compares equal before and after.
QByteArray hash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class CliOutputs : public ::testing::Test {
protected:
    // Each test gets its own TestFolder holding client P1, project 2 and list L1 with a single
    // straight bar, and the test stops early when zafro-cli has not been built.
    void SetUp() override {
        ASSERT_TRUE(QFileInfo::exists(QStringLiteral(ZAFRO_TEMPLATE_DIR "/zafro-cli")))
            << "build zafro-cli first";
        // db is local to SetUp, so it is released before the test body runs the command line.
        auto db = f.openWorking();
        db->executeScript(
            "Insert Into Empresas (Codigo, Nombre) Values ('P1', 'Peña Hermanos');"
            "Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('P1', '2', "
            "'Torre', 1, 1);"
            "Insert Into Lista (Cliente, Obra, Frente, Lista) Values ('P1', '2', 'Unico', 'L1');"
            "Insert Into ListaD (Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, Plano, "
            "Fila, Marca, MarcaL, Cantidad, Total, Diametro, Figura, NFigura, Longitud, PesoU, "
            "PesoT) Values ('FI', 'P1', '2', 'Unico', 'L1', 'VIGA', '1', '1', 1, '4300R', "
            "'4300R', 2, 2, '4', '000', 'RECTA', '300', 2.982, 5.964);");
    }
    // Builds the arguments that name list L1 for a verb; callers append the output options with
    // <<.
    QStringList list(const QString& verb) const {
        return {verb, "--carpeta", f.path(), "--cliente", "P1", "--obra", "2", "--cartilla", "L1"};
    }
    testing_support::TestFolder f;
};

} // namespace

TEST_F(CliOutputs, TheProgramsOwnFilesAreRefusedAsTheOutput) {
    const QStringList own{"Zafro.mdb", "Corvantes.mdb", "Envios"};
    QList<QByteArray> before;
    // Hashes are taken before any run and compared at the end, so a refused run that still touched
    // one of these files fails the test.
    for (const QString& name : own) before << hash(f.file(name));
    for (const QString& name : own) {
        SCOPED_TRACE(name.toStdString());
        // The three verbs take their output through --salida, while exportar takes it as a plain
        // argument.
        for (const char* verb : {"csv", "bvbs", "excel"}) {
            const CliRun r = cli(list(verb) << "--salida" << f.file(name));
            EXPECT_EQ(r.code, 1) << verb;
            EXPECT_TRUE(r.err.contains("es un archivo del programa")) << r.err.toStdString();
        }
        const CliRun r = cli(list("exportar") << f.file(name));
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains("es un archivo del programa")) << r.err.toStdString();
    }
    for (qsizetype i = 0; i < own.size(); ++i) EXPECT_EQ(hash(f.file(own[i])), before[i]);
}

TEST_F(CliOutputs, AnExchangeFileLeavesTheFilesBesideItAlone) {
    QDir().mkpath(f.file("out"));
    f.write("out/pedido.mdb", "un archivo del usuario");
    // The export goes to out/pedido while a user file pedido.mdb sits beside it.
    const CliRun r = cli(list("exportar") << f.file("out/pedido"));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(QDir(f.file("out")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"pedido", "pedido.mdb"}));
    QFile kept(f.file("out/pedido.mdb"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "un archivo del usuario");
}

TEST_F(CliOutputs, AFolderWithoutAWorkingDatabaseIsNamedInSpanish) {
    QDir().mkpath(f.file("vacia"));
    const CliRun r = cli({"csv", "--carpeta", f.file("vacia"), "--cliente", "P1", "--obra", "2",
                          "--cartilla", "L1", "--salida", f.file("l.csv")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(f.file("vacia"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("no tiene la base de datos de trabajo Zafro.mdb"));
    // The refusal has to be the Spanish message only, without the lower-level open error.
    EXPECT_FALSE(r.err.contains("unable to open"));
    // The refused run must not create a working database in the empty folder.
    EXPECT_FALSE(QFileInfo::exists(f.file("vacia/Zafro.mdb")));
}
