/*
 * ServerTest gives each test a PostgreSQL database of its own. SetUp connects with an empty
 * connection string, which leaves the server to the PG environment variables. It then creates a
 * uniquely named database from template0 and connects to it. TearDown drops that database through
 * a new admin connection, and scalar and count read the first cell of a query on the test
 * connection.
 */
#include "fixture.h"

#include <QCoreApplication>

#include <atomic>

namespace desk_test {

namespace {

// Turns desk::Error into a null connection plus its message, so SetUp can choose between skipping
// and failing.
std::unique_ptr<pqxx::connection> admin(QString& why) {
    try {
        return desk::connect(QString());
    } catch (const desk::Error& e) {
        why = e.message();
        return nullptr;
    }
}

} // namespace

void ServerTest::SetUp() {
    QString why;
    auto server = admin(why);
    if (!server) {
        // With ZAFRO_PG_REQUIRED=1, a missing server fails the test instead of skipping it.
        if (qEnvironmentVariableIntValue("ZAFRO_PG_REQUIRED") == 1)
            FAIL() << "No test server although one was started: " << why.toStdString();
        GTEST_SKIP() << "Sin servidor PostgreSQL (PGHOST, PGPORT...): "
                        "scripts/pg-server ctest lo inicia. "
                     << why.toStdString();
    }
    // The process id and a counter keep names apart between processes and between tests, for
    // example zafro_t_4321_1 and then zafro_t_4321_2.
    static std::atomic<int> made{0};
    name_ = "zafro_t_" + std::to_string(QCoreApplication::applicationPid()) + "_" +
            std::to_string(++made);
    // PostgreSQL refuses CREATE DATABASE inside a transaction, hence the nontransaction.
    pqxx::nontransaction(*server).exec("CREATE DATABASE " + name_ + " TEMPLATE template0");
    connection_ = QStringLiteral("dbname=%1").arg(QString::fromStdString(name_));
    db_ = connect();
}

void ServerTest::TearDown() {
    // The test's own connection is closed first; FORCE then ends any connection still open to the
    // database.
    db_.reset();
    // name_ stays empty when SetUp skipped before creating a database, so there is nothing to
    // drop.
    if (name_.empty()) return;
    QString why;
    if (auto server = admin(why))
        pqxx::nontransaction(*server).exec("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
}

std::unique_ptr<pqxx::connection> ServerTest::connect() const { return desk::connect(connection_); }

QString ServerTest::scalar(const std::string& sql) {
    pqxx::nontransaction tx(*db_);
    return desk::fromUtf8(tx.exec(sql)[0][0]);
}

// The first cell of the result is parsed as an integer; text that is not a number gives 0.
long long ServerTest::count(const std::string& sql) { return scalar(sql).toLongLong(); }

} // namespace desk_test
