// A save killed at any moment must leave the database sound, holding the
// element as it was before or as it was saved, never a mix.
#include "fixture.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace editor;

namespace editor_storage {
namespace {

// A thousand rows make each save take long enough that a random kill can land inside it.
constexpr int kRows = 1000;

// Every row's MarcaL carries the version tag. PesoT is 1 for A and 2 for B, so the summary of mark
// '5' comes to 1000 or 2000, and storedVersion can check both tables.
SaveInput version(char tag) {
    std::vector<BarLine> rows;
    for (int r = 1; r <= kRows; ++r) {
        BarLine b = EditorData::bar(QStringLiteral("%1%2").arg(tag).arg(r), QStringLiteral("5"),
                                    QStringLiteral("600"));
        b.marcaL = QStringLiteral("%1-%2").arg(tag).arg(r);
        b.pesoT = tag == 'A' ? QStringLiteral("1") : QStringLiteral("2");
        rows.push_back(b);
    }
    return EditorData::barsInput(EditorData::key(), rows);
}

// 'A' or 'B' when the element and its summary are wholly one version.
char storedVersion(store::Database& db) {
    store::Cursor c = db.query(QStringLiteral("SELECT count(*) AS n, sum(MarcaL LIKE 'A-%') AS a, "
                                              "sum(MarcaL LIKE 'B-%') AS b FROM ListaD"));
    c.next();
    const int n = int(c.number(u"n")), a = int(c.number(u"a")), b = int(c.number(u"b"));
    const double peso =
        db.scalar(QStringLiteral("SELECT Peso FROM ResumenListaD WHERE Marca = '5'")).toDouble();
    // A version counts only when the row count, the tags and the summary weight all agree.
    if (n == kRows && a == kRows && peso == kRows) return 'A';
    if (n == kRows && b == kRows && peso == 2 * kRows) return 'B';
    ADD_FAILURE() << "mixed element: rows " << n << ", A " << a << ", B " << b << ", summary "
                  << peso;
    return '?';
}

TEST_F(EditorData, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewElement) {
    const SaveInput inputs[2] = {version('A'), version('B')};
    const QString path = db_->path();
    // B is saved, then A, so the store holds A. Only the second save is timed, and that time sets
    // the kill window.
    ASSERT_TRUE(grabaLista(*db_, inputs[1]).saved);
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(grabaLista(*db_, inputs[0]).saved);
    const qint64 saveMicros = timer.nsecsElapsed() / 1000;
    db_.reset(); // the children open their own connection

    std::random_device seed;
    const unsigned s = seed();
    std::mt19937 rng(s);
    // The kill falls anywhere from zero to 1.5 times a save plus 2 ms; e.g. a 40000 µs save gives
    // 0..62000 µs, so some kills come after the save has finished.
    std::uniform_int_distribution<qint64> when(0, saveMicros * 3 / 2 + 2000);
    char current = 'A';
    int interrupted = 0, completed = 0;
    for (int i = 0; i < 60; ++i) {
        // Each child saves the version not yet stored, so a save that completed shows up as a
        // change.
        const SaveInput& next = inputs[current == 'A' ? 1 : 0];
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            auto db = store::Database::open(path);
            // _exit ends the child without running the destructors and exit handlers it inherited
            // from the test process.
            _exit(grabaLista(*db, next).saved ? 0 : 1);
        }
        usleep(useconds_t(when(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status)) { ASSERT_EQ(WEXITSTATUS(status), 0) << "the child's save failed"; }
        // A rollback journal that is left non-empty marks a kill that landed inside a write.
        if (QFileInfo(path + QStringLiteral("-journal")).size() > 0) ++interrupted;

        auto db = store::Database::open(path);
        ASSERT_EQ(db->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), "ok")
            << "seed " << s;
        const char found = storedVersion(*db);
        ASSERT_NE(found, '?') << "seed " << s << ", kill " << i;
        if (found != current) ++completed;
        // The next child must overwrite whatever is now stored.
        current = found;
    }
    EXPECT_GT(interrupted, 0) << "no kill landed inside a save; seed " << s;
    std::printf("kills inside a save: %d, saves completed before the kill: %d\n", interrupted,
                completed);
}

} // namespace
} // namespace editor_storage
