/*
 * Tests the clients functions that work without a window: likePrefix escaping, initialConsecutivo
 * numbering, saveClient's choice between inserting, updating, refusing and saving nothing, and the
 * name lookups over accented text. Each database test opens its own working copy from a
 * TestFolder, so no rows pass between tests. The last test closes its database and reopens the
 * file read-only with plain SQLiteCpp. It checks that no schema text mentions casefold and that
 * integrity_check passes.
 */
#include "clients/clients.h"
#include "clients/projects.h"
#include "support/TestFolder.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

using namespace clients;

TEST(LikePrefix, TypedWildcardsAndTheEscapeMatchThemselves) {
    EXPECT_EQ(likePrefix(QStringLiteral("Con")), QStringLiteral("Con%"));
    // Each %, _ and backslash gets a backslash in front, then one % is appended: "50%_a\b" becomes
    // "50\%\_a\\b%".
    EXPECT_EQ(likePrefix(QStringLiteral("50%_a\\b")), QStringLiteral("50\\%\\_a\\\\b%"));
    // An empty prefix leaves only the trailing %, which matches every value.
    EXPECT_EQ(likePrefix(QString()), QStringLiteral("%"));
}

TEST(InitialConsecutivo, TakesTheFirstTenDigitsOfTheIdentificationAndAppendsOne) {
    // Only digits count: "Con18" keeps 18 and appends 1, giving 181; "" has no digits and gives 1;
    // fourteen digits keep 1234567890 and give 12345678901.
    const std::pair<const char*, qlonglong> cases[] = {
        {"900123456", 9001234561LL},
        {"", 1},
        {"900.123.456-7", 90012345671LL},  // separators are not digits
        {"12345678901234", 12345678901LL}, // longer numbers are cut to ten
        {"Con18", 181},
    };
    for (const auto& [id, expected] : cases)
        EXPECT_EQ(initialConsecutivo(QString::fromLatin1(id)), expected) << id;
}

TEST(SaveClient, NumbersANewClientAndNeverOverwritesOneThatWasNotChosen) {
    testing_support::TestFolder folder;
    auto db = folder.openWorking();
    Client c;
    c.nombre = QStringLiteral("Constructora Andes");

    // Without a typed number the identification numbers the client.
    ClientSave saved = saveClient(*db, c, QStringLiteral("800111222"), ClientState::Blank);
    EXPECT_EQ(saved.result, ClientSave::Inserted);
    EXPECT_EQ(saved.code, QStringLiteral("800111222"));

    // Neither a blank window nor "&Nuevo Cliente" may take an existing number.
    c.nombre = QStringLiteral("Constructora Bravo");
    c.codigo = QStringLiteral("800111222");
    // Both states refuse with the same message; the check after the loop shows the first name is
    // still stored.
    for (ClientState state : {ClientState::Blank, ClientState::Creating}) {
        saved = saveClient(*db, c, QString(), state);
        EXPECT_EQ(saved.result, ClientSave::Refused);
        EXPECT_EQ(saved.message, QStringLiteral("Ya existe un cliente con el numero 800111222"));
    }
    EXPECT_EQ(db->scalar(QStringLiteral("Select Nombre From Empresas")).toString(),
              QStringLiteral("Constructora Andes"));

    // The client shown is updated; its Consecutivo stays.
    db->execute(QStringLiteral("Update Empresas Set Consecutivo = 8001112225"));
    saved = saveClient(*db, c, QStringLiteral("800111222"), ClientState::Existing);
    EXPECT_EQ(saved.result, ClientSave::Updated);
    EXPECT_EQ(db->scalar(QStringLiteral("Select Nombre From Empresas")).toString(),
              QStringLiteral("Constructora Bravo"));
    EXPECT_EQ(db->scalar(QStringLiteral("Select Consecutivo From Empresas")).toLongLong(),
              8001112225LL);

    // No number at all: nothing is saved.
    c.codigo.clear();
    // No code and no identification gives NothingToSave, and the row count stays at 1.
    EXPECT_EQ(saveClient(*db, c, QString(), ClientState::Blank).result, ClientSave::NothingToSave);
    EXPECT_EQ(db->scalar(QStringLiteral("Select Count(*) From Empresas")).toInt(), 1);
}

// Names are looked up whatever the case of accented letters, and the file
// stays readable by any SQLite tool: no collation or function of ours in it.
TEST(NameLookUps, AccentedCapitalsFindTheirNames) {
    testing_support::TestFolder folder;
    auto db = folder.openWorking();
    db->executeScript(QStringLiteral(
        "Delete From Ciudades; Delete From Departamentos;"
        "Insert Into Departamentos (Codigo, Nombre) Values ('05', 'Antioquia');"
        "Insert Into Ciudades (Codigo, Nombre, Depatamento) Values ('05001', 'Medellín', '05');"
        "Insert Into Empresas (Codigo, Nombre) Values ('P1', 'Peña Hermanos'), ('P2', 'Pena "
        "Hermanos');"
        "Insert Into Obras (Empresa, Codigo, Nombre) Values ('P1', '2', 'Torre Álamo');"));
    // Two names differ only by Ñ against N; the upper-case search must find P1 and not P2.
    const auto client = findClientByName(*db, QStringLiteral("PEÑA HERMANOS"));
    ASSERT_TRUE(client.has_value());
    EXPECT_EQ(client->codigo, QStringLiteral("P1")); // "Ñ" is not "N"
    EXPECT_EQ(clientsWithNamePrefix(*db, QStringLiteral("PEÑ")).codes,
              QStringList{QStringLiteral("P1")});
    EXPECT_EQ(cityCode(*db, QStringLiteral("MEDELLÍN")), QStringLiteral("05001"));
    EXPECT_EQ(cityDepartment(*db, QStringLiteral("medellín")), QStringLiteral("Antioquia"));
    const auto project = findProject(*db, QStringLiteral("P1"), QStringLiteral("TORRE ÁLAMO"));
    ASSERT_TRUE(project.has_value());
    EXPECT_EQ(project->codigo, QStringLiteral("2"));
    // Closing the working connection first lets the file be opened read-only below.
    db.reset();

    SQLite::Database plain(folder.file(QStringLiteral("Zafro.mdb")).toStdString(),
                           SQLite::OPEN_READONLY);
    // group_concat joins every schema entry's SQL into one string, so one search covers all
    // tables, indexes and triggers.
    SQLite::Statement schema(plain, "Select group_concat(sql) From sqlite_schema");
    ASSERT_TRUE(schema.executeStep());
    EXPECT_EQ(
        QString::fromStdString(schema.getColumn(0).getString()).indexOf(QStringLiteral("casefold")),
        -1);
    EXPECT_EQ(plain.execAndGet("pragma integrity_check").getString(), "ok");
}
