/*
 * Loads the numbered SQL files built into the program and applies the missing ones to PostgreSQL.
 * Each migration runs in its own transaction, under an advisory lock held until commit. Inside the
 * lock the current version is read again, so a worker that waited skips what another worker
 * already applied. The bookkeeping table is created on first use, inside the same locked
 * transaction.
 */
#include "desk/migrations.h"

#include "desk/server.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace desk {

namespace {

// Any constant of our own: every worker of every machine takes the same lock.
constexpr long long kMigrationLock = 0x5A4D455341; // "ZMESA"

// Created lazily by `current`, so a fresh database needs no setup step.
const char* const kBookkeeping = "CREATE TABLE IF NOT EXISTS esquema_version ("
                                 "version integer PRIMARY KEY, nombre text NOT NULL, "
                                 "aplicada timestamptz NOT NULL DEFAULT now())";

std::vector<Migration> load() {
    std::vector<Migration> out;
    const QDir dir(QStringLiteral(":/desk/migrations"));
    // The version is the text before the first '_': "003_listas.sql" gives 3. A file that cannot
    // be opened is skipped.
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) continue;
        out.push_back(
            {name.section(QLatin1Char('_'), 0, 0).toInt(), name, QString::fromUtf8(f.readAll())});
    }
    std::sort(out.begin(), out.end(),
              [](const Migration& a, const Migration& b) { return a.version < b.version; });
    return out;
}

int current(pqxx::transaction_base& tx) {
    tx.exec(kBookkeeping);
    const pqxx::result r = tx.exec("SELECT coalesce(max(version), 0) FROM esquema_version");
    return r[0][0].as<int>();
}

} // namespace

const std::vector<Migration>& migrations() {
    // A function-local static: the files are read once, and C++ makes that initialisation
    // thread-safe.
    static const std::vector<Migration> all = load();
    return all;
}

int schemaVersion(pqxx::connection& connection) {
    pqxx::read_transaction tx(connection);
    const pqxx::result r = tx.exec("SELECT to_regclass('esquema_version') IS NOT NULL");
    // `to_regclass` yields NULL for a missing table, so this read-only check creates nothing.
    if (!r[0][0].as<bool>()) return 0;
    return tx.exec("SELECT coalesce(max(version), 0) FROM esquema_version")[0][0].as<int>();
}

QStringList migrate(pqxx::connection& connection) {
    QStringList ran;
    const int newest = migrations().empty() ? 0 : migrations().back().version;
    for (const Migration& m : migrations()) {
        pqxx::work tx(connection);
        // A transaction-level advisory lock is released by the commit or rollback of this `tx`, so
        // it is taken again for every file.
        tx.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock);
        const int at = current(tx);
        // Checked on every pass, so a database moved ahead by a newer program stops this one
        // before anything runs.
        if (at > newest)
            throw Error(QStringLiteral("La base de datos de la mesa de pedidos es de una versión "
                                       "más nueva del programa (esquema %1; este programa conoce "
                                       "hasta el %2).")
                            .arg(at)
                            .arg(newest));
        if (m.version <= at) {
            // Committing even when there is nothing to run releases the lock for the other
            // workers.
            tx.commit();
            continue;
        }
        tx.exec(utf8(m.sql));
        tx.exec_params("INSERT INTO esquema_version (version, nombre) VALUES ($1, $2)", m.version,
                       utf8(m.name));
        tx.commit();
        ran << m.name;
    }
    // With no built-in migrations, the bookkeeping table is still made, so `schemaVersion` finds
    // it.
    if (migrations().empty()) {
        pqxx::work tx(connection);
        current(tx);
        tx.commit();
    }
    return ran;
}

} // namespace desk
