// The desk's executable as the supplier's staff runs it.

#include "desk/samples.h"
#include "fixture.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace desk_test {
namespace {

// Outcome of one run; code stays -1 when the process did not exit normally.
struct Result {
    int code = -1;
    QString out, err;
};

class Mesa : public ServerTest {
protected:
    // Runs the built zafro-mesa with args. Any call with arguments, except a help call, gets
    // --servidor with this test's connection string, so every verb works on the test's own
    // database. It waits up to two minutes before reading the exit code and both outputs.
    Result mesa(QStringList args) {
        QProcess p;
        p.setProgram(testing_support::builtProgramFolder() + "/zafro-mesa");
        if (args.size() > 0 && !args.contains("--help")) args << "--servidor" << connection();
        p.setArguments(args);
        p.start();
        p.waitForFinished(120000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    // program_ is the program folder the samples are written with; dir_ holds the inbox and every
    // output file.
    testing_support::TestFolder program_;
    QTemporaryDir dir_;
};

// One session of the tool from inbox to cutting plan; each verb works on what the verbs before it
// stored.
TEST_F(Mesa, ReceivesListsOrdersThemAndWritesTheirOutputs) {
    const QString inbox = dir_.filePath("entrada");
    QDir().mkpath(inbox);
    desk::SampleList s;
    s.rows = 20;
    desk::writeSample(program_.folder(), inbox + "/a-uno", s);
    // Variant 1 of the same list, so both files land on one order: one entry at revision 2 below.
    s.variant = 1;
    desk::writeSample(program_.folder(), inbox + "/b-dos", s);

    Result r = mesa({"recibir", inbox});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Archivos recibidos: 2, rechazados: 0, repetidos: 0"))
        << r.out.toStdString();

    // The order key the other verbs take, as pedidos prints it.
    const QString order = "C001/1/Lista 1";
    r = mesa({"pedidos", "--json"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonArray orders = QJsonDocument::fromJson(r.out.toUtf8()).array();
    ASSERT_EQ(orders.size(), 1);
    EXPECT_EQ(orders[0]["pedido"].toString(), order);
    EXPECT_EQ(orders[0]["revision"].toInt(), 2);
    EXPECT_EQ(orders[0]["estado"].toString(), "recibido");

    // Exit codes the tool must give: 0 for a valid change, 1 for an order that does not exist, 2
    // for a change to "enviado" from "revisado".
    EXPECT_EQ(mesa({"estado", order, "revisado"}).code, 0);
    EXPECT_EQ(mesa({"estado", "C001/1/No existe", "revisado"}).code, 1);
    EXPECT_EQ(mesa({"estado", order, "enviado"}).code, 2);
    r = mesa({"pedidos", "--estado", "revisado"});
    EXPECT_TRUE(r.out.contains(order)) << r.out.toStdString();
    // After the change no order is left in "recibido".
    EXPECT_TRUE(mesa({"pedidos", "--estado", "recibido"}).out.contains("Pedidos: 0"));

    r = mesa({"cambios", order, "--json"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject changes = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // The JSON compares revision 1 with revision 2: one bar added, one removed, one changed.
    EXPECT_EQ(changes["desde"].toInt(), 1);
    EXPECT_EQ(changes["hasta"].toInt(), 2);
    EXPECT_EQ(changes["agregadas"].toInt(), 1);
    EXPECT_EQ(changes["quitadas"].toInt(), 1);
    EXPECT_EQ(changes["cambiadas"].toInt(), 1);

    // Only the PDF's header and end-of-file markers are checked, not what it shows.
    const QString pdf = dir_.filePath("cambios.pdf");
    ASSERT_EQ(mesa({"cambios", order, "--pdf", pdf}).code, 0);
    QFile p(pdf);
    ASSERT_TRUE(p.open(QIODevice::ReadOnly));
    const QByteArray bytes = p.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));

    const QString machine = dir_.filePath("taller.abs");
    r = mesa({"bvbs", "--estado", "revisado", "--salida", machine});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QFile m(machine);
    ASSERT_TRUE(m.open(QIODevice::ReadOnly));
    // The second revision's 20 bars (one dropped, one added), one record each.
    EXPECT_EQ(m.readAll().count("BF2D@"), 20);

    // The same bars in one cutting plan, every piece placed.
    r = mesa({"corte", "--pedido", order, "--json"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject plan = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_TRUE(plan["rechazadas"].toArray().isEmpty());
    double pieces = 0;
    // Pieces are added up over every group of the plan.
    for (const QJsonValue g : plan["grupos"].toArray()) pieces += g["piezas"].toDouble();
    // 20 bars of 2 elements of 1 to 9 pieces each, as the sample makes them.
    double expected = 0;
    // Rows 0 to 20 without row 1 are the 20 bars. Each has 2 elements of 1 + row % 9 pieces, plus
    // one more when row + 1 is a multiple of 17: row 16 gives 2 x (1 + 7 + 1) = 18, and row 0
    // gives 2.
    for (int row = 0; row <= 20; ++row)
        if (row != 1) expected += 2 * (1 + row % 9 + ((row + 1) % 17 == 0 ? 1 : 0));
    EXPECT_EQ(pieces, expected);
}

// Needs no server, so it is a plain TEST without the database fixture.
TEST(MesaHelp, EveryVerbIsDocumented) {
    QProcess p;
    p.start(testing_support::builtProgramFolder() + "/zafro-mesa", {"--help"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString help = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* verb :
         {"recibir", "pedidos", "estado", "cambios", "bvbs", "corte", "esquema"}) {
        // Two leading spaces and a trailing space, so a verb matches only as an entry of the verb
        // list.
        EXPECT_TRUE(help.contains(QStringLiteral("  %1 ").arg(verb))) << verb;
        QProcess v;
        v.start(testing_support::builtProgramFolder() + "/zafro-mesa", {verb, "--help"});
        ASSERT_TRUE(v.waitForFinished(30000));
        EXPECT_EQ(v.exitCode(), 0) << verb;
        // Each verb's own --help must exit 0 and print an options section.
        EXPECT_TRUE(QString::fromUtf8(v.readAllStandardOutput()).contains("Opciones:")) << verb;
    }
}

} // namespace
} // namespace desk_test
