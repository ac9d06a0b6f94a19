#pragma once
// A database of its own on the test server for each test. `make test` and
// CI start a throw-away server (scripts/pg-server) and say so with
// ZAFRO_PG_REQUIRED: then a test that cannot reach it fails. A plain ctest
// run without a server skips these tests with a message.

#include "desk/server.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>

namespace desk_test {

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A libpq connection string naming this test's database.
    QString connection() const { return connection_; }
    pqxx::connection& db() { return *db_; }
    // A new connection to this test's database.
    std::unique_ptr<pqxx::connection> connect() const;
    // The first column of the first row.
    QString scalar(const std::string& sql);
    long long count(const std::string& sql);

private:
    std::string name_;
    QString connection_;
    std::unique_ptr<pqxx::connection> db_;
};

} // namespace desk_test
