// "zafro-cli informe" on the fixture's program folder.
#include "fixture.h"

#include <QFileInfo>
#include <QProcess>

namespace reports_test {
namespace {

// Runs the built command-line tool as a separate process on the fixture's folder, so these tests
// cover argument parsing, exit codes and printed messages, not just the report code.
class Cli : public Reports {
protected:
    // Result of one run; code stays -1 when the tool is missing or does not finish, which no test
    // expects.
    struct Run {
        int code = -1;
        QString out, err;
    };
    // The test's own arguments are appended after the common ones, so every run names the
    // fixture's folder, client and project.
    Run informe(QStringList args) {
        const QString cli = QStringLiteral(ZAFRO_TEMPLATE_DIR "/zafro-cli");
        if (!QFileInfo::exists(cli)) {
            ADD_FAILURE() << "build zafro-cli first: " << cli.toStdString();
            return {};
        }
        QProcess p;
        p.start(cli,
                QStringList{QStringLiteral("informe"), QStringLiteral("--carpeta"), folder_.path(),
                            QStringLiteral("--cliente"), QStringLiteral("Constructora Andina"),
                            QStringLiteral("--obra"), QStringLiteral("O1")} +
                    args);
        // Gives up after two minutes and returns the empty result rather than reading a
        // half-finished process.
        if (!p.waitForFinished(120000)) return {};
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
};

// Viga 1 holds M3 and Columna 2 holds M4, so picking one element shows as M3 present and M4
// absent; the second run overwrites the same file with every list, which brings in M7 from L2.
TEST_F(Cli, WritesTheReportOfTheNamedListAndElements) {
    const QString pdf = folder_.file(QStringLiteral("v.pdf"));
    const Run r = informe(
        {"--cartilla", "L1", "--informe", "verificacion", "--elemento", "Viga:1", "--pdf", pdf});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Informe escrito en")));
    const QString text = pdfPages(pdf).join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("Listado De Verificación")));
    EXPECT_TRUE(text.contains(QStringLiteral("M3 ")));
    EXPECT_FALSE(text.contains(QStringLiteral("M4 ")));

    const Run all = informe(
        {"--cartilla", "Todos", "--informe", "distribucion", "--papel", "a4", "--pdf", pdf});
    ASSERT_EQ(all.code, 0) << all.err.toStdString();
    EXPECT_TRUE(pdfPages(pdf).join(QLatin1Char('\n')).contains(QStringLiteral("M7 ")));
}

// Exit code 1 marks a request that cannot be met for these data or this path; 2 marks a report
// name the tool does not know.
TEST_F(Cli, RefusesWhatItCannotDo) {
    const QString pdf = folder_.file(QStringLiteral("p.pdf"));
    Run r = informe(
        {"--cartilla", "L1", "--informe", "problemas", "--elemento", "Viga:1", "--pdf", pdf});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(reports::kNoProblems));
    EXPECT_FALSE(QFileInfo::exists(pdf));

    r = informe({"--cartilla", "L1", "--informe", "planos", "--pdf", pdf});
    EXPECT_EQ(r.code, 2);
    r = informe({"--cartilla", "L9", "--informe", "resumen", "--pdf", pdf});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("No existe la cartilla L9")));
    r = informe({"--cartilla", "L1", "--informe", "resumen", "--pdf",
                 folder_.file(QStringLiteral("no/existe/r.pdf"))});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("No se pudo escribir")));
}

} // namespace
} // namespace reports_test
