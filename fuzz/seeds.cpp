/*
 * Builds the import fuzzer's seed files from fixture lists. Each seed is a fresh database of the
 * exchange or working version, filled with one or more lists and then rebuilt with small pages.
 * writeSeeds writes four such files and returns false on any store error.
 */
#include "seeds.h"

#include "ExchangeContent.h"
#include "store/files.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>

namespace fuzz {

namespace {

// 512-byte pages: a seed of a few kilobytes that still holds every table.
void compact(const QString& path) {
    auto db = store::Database::open(path);
    // A new page size only applies to an existing database once VACUUM rebuilds it.
    db->executeScript(QStringLiteral("PRAGMA page_size=512; VACUUM"));
}

void write(const QString& path, int version, const std::vector<fixture::ExchangeContent>& lists) {
    QFile::remove(path);
    const auto& tables =
        version == store::kExchangeVersion ? store::exchangeTables() : store::allTables();
    auto db = store::createDatabase(path, tables, version);
    for (const auto& c : lists) fixture::fill(*db, c);
    // The database is closed here, before compact reopens the same file.
    db.reset();
    compact(path);
}

} // namespace

bool writeSeeds(const QString& folder) {
    QDir().mkpath(folder);
    using fixture::rekeyed;
    using fixture::sampleList;
    try {
        write(folder + QStringLiteral("/lista"), store::kExchangeVersion, {sampleList(3)});
        // This list has its header and meshes removed, and its first row lacks T1 and L1.
        auto bare = sampleList(1);
        bare.lista.reset();
        bare.malla.reset();
        bare.mallasD.clear();
        bare.filas[0].remove(QStringLiteral("T1"));
        bare.filas[0].remove(QStringLiteral("L1"));
        write(folder + QStringLiteral("/sin_cabecera"), store::kExchangeVersion, {bare});
        // The keys carry quote characters and a semicolon, so quoted key values appear in the
        // seeds.
        write(folder + QStringLiteral("/comillas"), store::kExchangeVersion,
              {rekeyed(sampleList(2), "9'1", "A \"B\"", "1'", "O'", "L' ;--")});
        // This is the working version with two lists under different keys; only files of this
        // version go through the database import.
        write(folder + QStringLiteral("/instalacion"), store::kWorkingVersion,
              {sampleList(2), rekeyed(sampleList(2), "800", "Otro", "1", "Casa", "Placa")});
    } catch (const store::Error&) { return false; }
    return true;
}

} // namespace fuzz
