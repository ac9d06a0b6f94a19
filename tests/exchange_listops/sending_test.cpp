// Rows made by the list operations (a generated sequence, the spiral
// calculator's rows, a copied list) are sent like rows typed by hand.
#include "editor/bars/BarEntry.h"
#include "editor/listops/listcopy.h"
#include "editor/listops/sequence.h"
#include "editor/listops/spiralsend.h"
#include "exchange/sendlist.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

using namespace editor;

// One client and one project are inserted first; every setKey, copy and send below uses the same
// client and project codes.
TEST(SendingGeneratedRows, ACopiedListOfSequenceAndSpiralRowsIsWrittenToTheExchangeFile) {
    testing_support::TestFolder folder;
    auto db = folder.openWorking();
    db->execute("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora "
                "Andina', 9002)");
    db->execute("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) "
                "Values ('900', '9002', 'Torre Norte', 1, 1)");
    testing_support::ScriptedPrompter prompter;
    BarEntry entry(db.get(), prompter);
    entry.loadCatalogue();

    entry.setKey({"900", "9002", "Unico", "Losa 1", "VIGA", "1", "1"});
    // Eight text answers are queued for generarSecuencia's boxes, the last two blank; it reports 4
    // rows, which entry.save() then stores.
    for (const char* box : {"4", "U", "100", "130", "10", "2", "", ""}) prompter.answerText(box);
    ASSERT_EQ(generarSecuencia(*db, entry, prompter, true), 4);
    ASSERT_TRUE(entry.save());

    entry.setKey({"900", "9002", "Unico", "Losa 1", "PILOTE", "1", "1"});
    // The key now names element PILOTE, and the entry is reset before the spiral rows go into it.
    entry.reset();
    aids::SpiralInputs in;
    in.diameter = "40";
    in.pitch = {"10", "", ""};
    in.length = {"600", "", ""};
    in.lap = "30";
    in.piles = "10";
    // spiralOrder builds an order from the inputs and their computed spiral, and enviarEspirales
    // turns that order into 2 rows.
    ASSERT_EQ(enviarEspirales(*db, entry, *aids::spiralOrder("3", in, aids::computeSpiral(in))), 2);
    ASSERT_TRUE(entry.save());
    // With element, number and sheet left empty, the whole list Losa 1 is copied into Losa 2.
    ASSERT_TRUE(copiarLista(*db, {"900", "9002", "Unico", "Losa 1", {}, {}, {}}, "Losa 2").done);
    // A count of eight means the spiral send and the copy asked nothing beyond the sequence's
    // boxes; on failure the texts shown are printed.
    EXPECT_EQ(prompter.prompts().size(), 8)
        << prompter.texts().join("|").toStdString(); // the eight boxes only

    const QString file = folder.file("pedido");
    const exchange::SendReport report = exchange::sendList(
        *db, folder.folder(), {"900", "9002", "Unico", "Losa 2", {}, {}, {}}, file, "25");
    EXPECT_EQ(report.refusal, "");
    ASSERT_TRUE(report.written);
    EXPECT_EQ(report.warnings, QStringList{}) << report.warnings.join("|").toStdString();

    auto sent = store::Database::open(file, store::Database::Mode::ReadOnlyUntrusted);
    // 6 FI rows arrive in the sent file: the 4 sequence rows plus the 2 spiral rows, all carried
    // into Losa 2 by the copy.
    EXPECT_EQ(
        sent->scalar("Select Count(*) From ListaD Where Lista = 'Losa 2' And Tipo = 'FI'").toInt(),
        6);
    EXPECT_EQ(
        sent->scalar("Select MarcaL From ListaD Where Elemento = 'VIGA' And Fila = 4").toString(),
        "4130U");
    EXPECT_EQ(
        sent->scalar("Select Total From ListaD Where Elemento = 'PILOTE' And Fila = 1").toInt(),
        64);
}
