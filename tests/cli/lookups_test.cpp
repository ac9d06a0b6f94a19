// zafro-cli finds clients and projects by name as the windows do.
#include "support/TestFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct CliRun {
    int code = -1;
    QString err;
};

// Runs zafro-cli's csv command on list L1 of the given client and project, writing to out, and
// waits up to two minutes; a run that does not finish returns the default CliRun, with code -1 and
// no error text.
CliRun csv(const QString& folder, const QString& client, const QString& project,
           const QString& out) {
    QProcess p;
    // ZAFRO_TEMPLATE_DIR is joined to the file name by string-literal concatenation, so the
    // executable's path is fixed when the tests are built.
    p.start(QStringLiteral(ZAFRO_TEMPLATE_DIR "/zafro-cli"),
            {"csv", "--carpeta", folder, "--cliente", client, "--obra", project, "--cartilla", "L1",
             "--salida", out});
    if (!p.waitForFinished(120000)) return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

TEST(CommandLineLookUps, ClientsAndProjectsAreFoundByNameWhateverTheCaseOfAccentedLetters) {
    ASSERT_TRUE(QFileInfo::exists(QStringLiteral(ZAFRO_TEMPLATE_DIR "/zafro-cli")))
        << "build zafro-cli first";
    testing_support::TestFolder f;
    {
        // The braces end db's lifetime before any zafro-cli run starts on the same folder.
        auto db = f.openWorking();
        // Two clients whose names differ only by Ñ against N; only P1 has project 2 with list L1,
        // so finding the list proves the lookup picked P1.
        db->executeScript(
            "Insert Into Empresas (Codigo, Nombre) Values ('P1', 'Peña Hermanos'), ('P2', 'Pena "
            "Hermanos');"
            "Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('P1', '2', "
            "'Torre Álamo', 1, 1);"
            "Insert Into Lista (Cliente, Obra, Frente, Lista) Values ('P1', '2', 'Unico', 'L1');"
            "Insert Into ListaD (Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, Plano, "
            "Fila, Marca, MarcaL, "
            "Cantidad, Total, Diametro, Figura, NFigura, Longitud) Values ('FI', 'P1', '2', "
            "'Unico', 'L1', 'VIGA', "
            "'1', '1', 1, '4300R', '4300R', 2, 2, '4', '000', 'RECTA', '300');");
    }
    const struct {
        const char* client;
        const char* project;
        const char* refusal; // empty: the list is found and written
    } cases[] = {
        {"PEÑA HERMANOS", "TORRE ÁLAMO", ""},
        {"peña hermanos", "torre álamo", ""},
        {"P1", "2", ""},                                       // codes still work
        {"PENA HERMANOS", "TORRE ÁLAMO", "No existe la obra"}, // "Ñ" is not "N": another client
        {"PEÑA", "TORRE ÁLAMO", "No existe el cliente"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.client);
        const QString out = f.file(QStringLiteral("lista.csv"));
        // Removing the previous output means the existence check passes only when this case's run
        // wrote the file.
        QFile::remove(out);
        const CliRun r =
            csv(f.path(), QString::fromUtf8(c.client), QString::fromUtf8(c.project), out);
        // An empty refusal string starts with its terminating zero, so *c.refusal chooses the
        // success branch.
        if (*c.refusal) {
            EXPECT_EQ(r.code, 1);
            EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.refusal))) << r.err.toStdString();
        } else {
            EXPECT_EQ(r.code, 0) << r.err.toStdString();
            EXPECT_TRUE(QFileInfo::exists(out));
        }
    }
}
