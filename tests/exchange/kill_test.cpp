// A program killed while it writes and saves an exchange file leaves either
// nothing or the whole file under the name the user would send.
#include "fixture.h"

#include "exchange/exchangefile.h"
#include "store/bootstrap.h"
#include "store/ScratchFolder.h"
#include "store/files.h"
#include "store/schema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace exchange_test;

namespace {

constexpr int kRows = 5000;

// Writes and delivers in a child process; returns its pid.
pid_t startWriting(const testing_support::TestFolder& folder, const ui::ListChoice& list,
                   const QString& finalPath) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // The child shares nothing with the parent's connection: it opens its own.
    int status = 0;
    try {
        auto db = store::Database::open(folder.file(store::kWorkingFile));
        const store::ScratchFolder scratch;
        const QString made = scratch.file("envio.mdb");
        exchange::writeExchangeFile(*db, folder.file(store::kExchangeTemplate), made, list,
                                    std::nullopt);
        status = exchange::deliverExchangeFile(made, finalPath).written ? 0 : 1;
    } catch (...) { status = 2; }
    _exit(status);
}

} // namespace

TEST_F(Exchange, KillingTheWriterLeavesNoFileOrAWholeOne) {
    bar("Viga", 1, "4", "350", "4350", 10);
    db_->execute("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                 "INSERT INTO ListaD (Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, Plano, "
                 "Marca, Fila, "
                 "MarcaL, Cantidad, PesoT, M1, L1, T1) "
                 "SELECT Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, Plano, i, i, "
                 "MarcaL, Cantidad, "
                 "PesoT, M1, L1, T1 FROM ListaD, n",
                 kRows);
    db_.reset(); // no connection crosses a fork
    const QString finalPath = folder_.file("Entrega");

    // How long one whole write takes here, to spread the kills over it.
    QElapsedTimer timer;
    timer.start();
    int status = 0;
    waitpid(startWriting(folder_, list(), finalPath), &status, 0);
    const qint64 whole = std::max<qint64>(timer.elapsed(), 20);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    int complete = 0, absent = 0;
    for (int i = 0; i < 16; ++i) {
        QFile::remove(finalPath);
        const pid_t pid = startWriting(folder_, list(), finalPath);
        usleep(useconds_t(whole * 1000 * i / 14));
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        // Nothing but the program's files and, at most, the whole file.
        QStringList left = QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden);
        left.removeAll("Zafro.mdb");
        left.removeAll("Corvantes.mdb");
        left.removeAll("Envios");
        left.removeAll("Entrega");
        EXPECT_EQ(left, QStringList()) << "kill " << i;
        if (!QFile::exists(finalPath)) {
            ++absent;
            continue;
        }
        ++complete;
        auto file = store::Database::open(finalPath, store::Database::Mode::ReadOnlyUntrusted);
        EXPECT_EQ(store::checkOurs(*file, store::kExchangeVersion), "") << "kill " << i;
        EXPECT_EQ(file->scalar("SELECT count(*) FROM ListaD").toInt(), kRows) << "kill " << i;
    }
    EXPECT_EQ(complete + absent, 16);
    EXPECT_GT(absent, 0); // the earliest kills come before the file is there
}
#endif
