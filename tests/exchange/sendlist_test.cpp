// Sending without a window, as the order desk's command line does.
#include "fixture.h"

#include "exchange/SendSequence.h"
#include "exchange/sendlist.h"
#include "exchange/sendchecks.h"
#include "exchange/tiewire.h"
#include "store/schema.h"

#include <QFile>

using namespace exchange_test;
using namespace exchange;

namespace {

// Adds order data to the list and two bars. Row 1 is 2000 kg with Fabricacion 2. Row 2 is 300 kg,
// and its mark 4340 disagrees with its length, which calls for 4350. So a default send expects one
// fabrication warning and one mark warning.
class Export : public Exchange {
protected:
    void SetUp() override {
        Exchange::SetUp();
        db_->execute("UPDATE Lista SET OrdenC='OC-1', Fecha='2025-03-01', Desde='2025-03-02', "
                     "Hasta='2025-03-03', "
                     "Observaciones='Llamar antes'");
        bar("Viga", 1, "4", "350", "4350", 2000, {{"Fabricacion", 2}});
        bar("Viga", 2, "4", "350", "4340", 300);
    }
    // wire carries the kilos of tie wire asked for, as typed text. None is added by default.
    SendReport exportTo(const QString& name, std::optional<QString> wire = std::nullopt) {
        return sendList(*db_, folder_.folder(), list(), folder_.file(name), wire);
    }
    // Every table of a file as text, row after row, for comparing two files.
    QStringList contents(const QString& path) {
        auto file = store::Database::open(path, store::Database::Mode::ReadOnlyUntrusted);
        QStringList out;
        for (const store::Table& t : store::exchangeTables()) {
            // Rows come in rowid order so two files can be compared line by line. Each value
            // carries its type name, so the same number stored as text and as an integer would
            // differ.
            store::Cursor c = file->query("SELECT * FROM " + t.name + " ORDER BY rowid");
            while (c.next()) {
                QStringList row{t.name};
                for (int i = 0; i < c.columnCount(); ++i)
                    row << QString("%1:%2").arg(c.value(i).typeName()).arg(c.value(i).toString());
                out << row.join('|');
            }
        }
        return out;
    }
};

} // namespace

TEST_F(Export, WarnsWhereTheWindowAsksAndWritesTheFile) {
    const SendReport r = exportTo("salida");
    EXPECT_TRUE(r.written);
    EXPECT_EQ(r.refusal, "");
    // Summary lines leave out the question's opening sentence, and warnings leave out the closing
    // question. The total is 2000 + 300 = 2,300 kg.
    EXPECT_EQ(r.summary,
              (QStringList{"Viga                \t2,300 Kg.", "Total               \t2,300 Kg."}));
    EXPECT_EQ(r.warnings, (QStringList{"Se han detectado figuras con problemas  de FABRICACION",
                                       "En el Elemento Viga  1 La Marca 4340 En la Fila 2"}));
    EXPECT_TRUE(QFile::exists(folder_.file("salida")));
    // The file keeps the exact name given, with no ".mdb" added.
    EXPECT_FALSE(QFile::exists(folder_.file("salida.mdb")));
    // A row with Marca '01' is the tie-wire line in ListaD.
    EXPECT_EQ(count("SELECT count(*) FROM ListaD WHERE Marca='01'"), 0); // no wire unless asked
}

TEST_F(Export, RefusalsWriteNothing) {
    struct Case {
        const char* name;
        const char* update;
        std::optional<QString> wire;
        const char* refusal;
    };
    // 60 kg is not a multiple of 25, so the wire is refused. 0 kg gets its own message.
    const Case cases[] = {
        {"zero quantity", "UPDATE ListaD SET Cantidad=0 WHERE Fila=2", std::nullopt,
         "En esta Lista de Hierros hay Cantidades en 0, Por favor revise para porder enviarla"},
        {"zero dimension", "UPDATE ListaD SET M2='B', L2=0, T2='L' WHERE Fila=2", std::nullopt,
         "En el Elemento Viga Numero 1 Plano 1 en la fila 2 hay medidas en 0, Por favor revise "
         "para porder "
         "enviarla"},
        {"dimension left empty", "UPDATE ListaD SET M2='B', L2=NULL, T2='L' WHERE Fila=2",
         std::nullopt,
         "En el Elemento Viga Numero 1 Plano 1 en la fila 2 hay medidas en 0, Por favor revise "
         "para porder enviarla"},
        {"wire not a multiple", "", QString("60"),
         "Este producto solo se vende en multiplos de 25 kilos con minimo "
         "de 25 kilos"},
        {"wire of zero", "", QString("0"), "El valor no puede ser 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.update) db_->execute(c.update);
        const SendReport r = exportTo("rechazada", c.wire);
        EXPECT_FALSE(r.written);
        EXPECT_EQ(r.refusal, c.refusal);
        EXPECT_FALSE(QFile::exists(folder_.file("rechazada")));
        EXPECT_FALSE(QFile::exists(folder_.file("rechazada.mdb")));
        // Puts back valid quantities and clears the second dimension, so the next case starts from
        // a list that would be sent.
        db_->execute("UPDATE ListaD SET Cantidad=2, M2=NULL, L2=NULL, T2=NULL");
    }
    EXPECT_EQ(count("SELECT count(*) FROM ListaD WHERE Marca='01'"), 0);
}

TEST_F(Export, AskedTieWireIsAddedOnce) {
    EXPECT_TRUE(exportTo("uno", QString("75")).written);
    // count() reads PesoT through toInt, so the 75 kg asked for reads back as 75.
    EXPECT_EQ(count("SELECT PesoT FROM ListaD WHERE Marca='01'"), 75);
    // The second send finds the wire row already in the list. It warns and adds no second row.
    const SendReport again = exportTo("dos", QString("50"));
    EXPECT_TRUE(again.written);
    EXPECT_TRUE(again.warnings.last().startsWith("La lista ya pide Alambre Recocido"));
    EXPECT_EQ(count("SELECT count(*) FROM ListaD WHERE Marca='01'"), 1);
}

TEST_F(Export, MetreProjectIsNamedAndSkipsTheMarkCheck) {
    // With Centimetros at 0, the mark check is skipped. Only the fabrication warning and
    // kMetresMessage remain.
    db_->execute("UPDATE Obras SET Centimetros=0");
    const SendReport r = exportTo("metros");
    EXPECT_TRUE(r.written);
    EXPECT_EQ(r.warnings.last(), kMetresMessage);
    EXPECT_EQ(r.warnings.size(), 2);
}

TEST_F(Export, CommandLineWritesTheSameDataAsTheOrderWindow) {
    ASSERT_TRUE(exportTo("consola").written);
    // The order window with the list's order data as they stand.
    const OrderData order{"OC-1", QDate(2025, 3, 1), QDate(2025, 3, 2), QDate(2025, 3, 3),
                          "Llamar antes"};
    // Answers are used in the order the sequence asks: three Yes, one No, then the path for the
    // save dialog.
    prompter_.answer(ui::Answer::Yes)
        .answer(ui::Answer::Yes)
        .answer(ui::Answer::Yes)
        .answer(ui::Answer::No)
        .answerText(folder_.file("ventana"));
    ASSERT_TRUE(SendSequence(*db_, folder_.folder(), prompter_, today_)
                    .run(list(), SendOrigin::Pedidos, &order)
                    .saved);
    const QStringList console = contents(folder_.file("consola"));
    EXPECT_EQ(console.size(), 5); // client, project, header, two bars
    // Both ways of sending must store the same rows with the same value types.
    EXPECT_EQ(contents(folder_.file("ventana")), console);
}
