// The send sequence as the user meets it: its questions in order, the tie
// wire, the save dialog and the final message.
#include "fixture.h"

#include "exchange/SendSequence.h"
#include "exchange/exchangefile.h"
#include "exchange/tiewire.h"
#include "store/schema.h"

#include <QFile>
#include <QTemporaryDir>

using namespace exchange_test;
using namespace exchange;
using ui::Answer;
using ui::Icon;

namespace {

// Fixture for a full send: two Viga bars of 2000 and 300 kg make the 2,300 kg that the summary and
// the tie-wire offer are checked against.
class Sequence : public Exchange {
protected:
    void SetUp() override {
        Exchange::SetUp();
        // The baseline is taken after the base fixture has set up the folder, so only files a run
        // creates show up in leftBehind.
        before_ = filesIn(folder_.path());
        bar("Viga", 1, "4", "350", "4350", 2000);
        bar("Viga", 2, "4", "350", "4350", 300);
    }
    SendResult run(SendOrigin origin = SendOrigin::Editor, const OrderData* order = nullptr) {
        // A new SendSequence is built on every call, so one test can run the sequence several
        // times if the prompter is cleared in between.
        return SendSequence(*db_, folder_.folder(), prompter_, today_).run(list(), origin, order);
    }
    QString summary() const {
        // Lines are separated by a bare carriage return and columns by tabs with padded names; the
        // text must match character for character.
        return "En esta lista de Hierros esta enviando para produccion los siguientes Elementos: \r"
               "\tViga                \t2,300 Kg.\r\r\tTotal               \t2,300 Kg.";
    }
    // The save dialog's suggestion: a name with no extension inside the program folder.
    QString proposed() const { return folder_.file("ConstructoraABTorreLosa2Unico"); }
    // The files the sequence left in the program folder.
    QStringList leftBehind() const {
        QStringList now = filesIn(folder_.path());
        // Each file present before the run is removed from the current listing, leaving only what
        // the run added.
        for (const QString& f : before_) now.removeAll(f);
        return now;
    }
    QStringList before_;
};

} // namespace

// Answers are used in order: Yes to the summary, Yes to the tie-wire question, "60" (not a
// multiple of 25, so the critical message follows), "75" on the repeated input, then the save
// path. The two plain messages take no queued answer, which is why five answers give seven
// prompts.
TEST_F(Sequence, AcceptedTieWireAndSavedFileEndWithTheMailbox) {
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath("pedido");
    prompter_.answer(Answer::Yes)
        .answer(Answer::Yes)
        .answerText("60")
        .answerText("75")
        .answerText(chosen);
    const SendResult r = run();
    EXPECT_TRUE(r.saved);
    EXPECT_EQ(r.path, chosen);
    EXPECT_EQ(r.mailbox, "pedidos.medellin@example.com");
    const auto& p = prompter_.prompts();
    ASSERT_EQ(p.size(), 7);
    EXPECT_EQ(p[0].text, summary());
    EXPECT_EQ(p[0].icon, Icon::Question);
    EXPECT_EQ(p[1].text, kTieWireQuestion);
    // For 2300 kg the prompt names 58 kilos, the suggestion worked out in the tie-wire tests.
    EXPECT_EQ(p[2].text, tieWirePrompt(tieWireOffer(2300)));
    EXPECT_EQ(p[3].text, kTieWireMultipleMessage);
    EXPECT_EQ(p[3].icon, Icon::Critical);
    EXPECT_EQ(p[4].kind, "input");
    // Both inputs offer 50; the rejected 60 is not carried into the second input.
    EXPECT_EQ(prompter_.inputDefaults, (QStringList{"50", "50"})); // the proposed quantity
    EXPECT_EQ(p[5].kind, "save");
    EXPECT_EQ(p[5].title, kSaveTitle);
    EXPECT_EQ(
        p[6].text,
        "Para enviar a Zafro el archivo " + chosen +
            " Por favor cree un correo electronico con destino a pedidos.medellin@example.com y "
            "adjuntelo");
    EXPECT_EQ(p[6].icon, Icon::Warning);
    // The accepted 75 becomes the weight of the stock row with mark 01.
    EXPECT_EQ(count("SELECT PesoT FROM ListaD WHERE Marca='01' AND Tipo='PS'"), 75);
    // The file holds the wire and the editor's dates; nothing stays behind.
    auto file = store::Database::open(chosen, store::Database::Mode::ReadOnlyUntrusted);
    // Two bar rows plus the tie-wire row.
    EXPECT_EQ(file->scalar("SELECT count(*) FROM ListaD").toInt(), 3);
    EXPECT_EQ(file->scalar("SELECT Desde FROM Lista").toString(), "2025-03-14");
    EXPECT_EQ(leftBehind(), QStringList());
    // Every queued answer was used, so no expected prompt was skipped.
    EXPECT_FALSE(prompter_.pending());
}

// A blank answer to the save dialog cancels the send, and the dialog's only suggestion is
// proposed().
TEST_F(Sequence, ProposedNameIsInTheProgramFolderAndCancellingLeavesNoFile) {
    prompter_.answer(Answer::Yes).answer(Answer::No).answerText("");
    EXPECT_FALSE(run().saved);
    EXPECT_EQ(prompter_.prompts().last().kind, "save");
    EXPECT_EQ(prompter_.suggestedPaths, QStringList{proposed()});
    EXPECT_EQ(leftBehind(), QStringList());
    // Accepting the proposal leaves exactly the file without extension.
    prompter_.clear();
    prompter_.answer(Answer::Yes).answer(Answer::No).answerText(proposed());
    EXPECT_TRUE(run().saved);
    EXPECT_EQ(leftBehind(), QStringList{"ConstructoraABTorreLosa2Unico"});
}

// Each bar is set to 200 kg, so the list weighs 400 kg. Answers: Yes, Yes, "0" (refused with
// kTieWireZero and asked again), blank to cancel the offer, blank to cancel the save; no tie-wire
// row is added.
TEST_F(Sequence, ZeroTieWireIsAskedAgainAndCancelEndsTheOffer) {
    db_->execute("UPDATE ListaD SET PesoT = 200");
    prompter_.answer(Answer::Yes).answer(Answer::Yes).answerText("0").answerText("").answerText("");
    run();
    const QStringList texts = prompter_.texts();
    ASSERT_GE(texts.size(), 5);
    EXPECT_EQ(texts[3], kTieWireZero);
    EXPECT_EQ(prompter_.inputDefaults.first(), "0"); // 400 kg propose nothing
    EXPECT_EQ(prompter_.prompts()[4].kind, "input");
    EXPECT_EQ(count("SELECT count(*) FROM ListaD WHERE Marca='01'"), 0);
}

// When the list already holds tie wire the question is skipped, so only the summary's Yes and a
// blank save answer are queued.
TEST_F(Sequence, ListWithTieWireIsNotOfferedIt) {
    addTieWire(*db_, list(), 50);
    prompter_.answer(Answer::Yes).answerText("");
    run();
    EXPECT_FALSE(prompter_.texts().contains(kTieWireQuestion));
}

// Quantities are checked only after the tie-wire question; the refusal ends the send before the
// save dialog, so exactly three texts appear, the last with its trailing space.
TEST_F(Sequence, ZeroQuantityIsRefusedAfterTheTieWireQuestion) {
    db_->execute("UPDATE ListaD SET Cantidad = 0 WHERE Fila = 2");
    prompter_.answer(Answer::Yes).answer(Answer::No);
    EXPECT_FALSE(run().saved);
    EXPECT_EQ(prompter_.texts(),
              (QStringList{summary(), kTieWireQuestion,
                           "En esta Lista de Hierros hay Cantidades en 0, Por favor revise para "
                           "porder enviarla "}));
    EXPECT_EQ(prompter_.prompts().last().icon, Icon::Critical);
    EXPECT_EQ(leftBehind(), QStringList());
}

// Row 2 gets a zero length under letter B; the message names the element, its number, its drawing
// and the row.
TEST_F(Sequence, ZeroDimensionIsRefused) {
    db_->execute("UPDATE ListaD SET M2='B', L2=0, T2='L' WHERE Fila = 2");
    prompter_.answer(Answer::Yes).answer(Answer::No);
    run();
    EXPECT_EQ(prompter_.texts().last(), "En el Elemento Viga Numero 1 Plano 1 en la fila 2 hay "
                                        "medidas en 0, Por favor revise para porder "
                                        "enviarla");
}

// Row 1 gets fabrication and transport values that raise the fabrication question, and row 2 a
// MarcaL of 4340 against the 4350 it was made with, which raises the difference question. A No at
// the first, second or third question must end the send with no file.
TEST_F(Sequence, AnsweringNoEndsTheSequenceWithNothingWritten) {
    db_->execute("UPDATE ListaD SET Fabricacion = 2, Transporte = 3 WHERE Fila = 1");
    db_->execute("UPDATE ListaD SET MarcaL = '4340' WHERE Fila = 2");
    struct Case {
        int yeses; // questions answered Yes before the No
        const char* lastQuestionStart;
    };
    const Case cases[] = {
        {0, "En esta lista de Hierros"},
        {1, "Se han detectado figuras con problemas  de FABRICACION, "},
        {2, "Se encuentran Figuras con diferencia"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yeses);
        prompter_.clear();
        for (int i = 0; i < c.yeses; ++i) prompter_.answer(Answer::Yes);
        prompter_.answer(Answer::No);
        EXPECT_FALSE(run().saved);
        EXPECT_TRUE(prompter_.texts().last().startsWith(c.lastQuestionStart))
            << prompter_.texts().last().toStdString();
        EXPECT_EQ(leftBehind(), QStringList());
    }
}

// With the project not in centimetres a critical Ok message replaces the mark check: "Metros" from
// the editor, "DECIMETROS" from the order window. It takes no queued answer and the mismatched
// MarcaL raises no question, so the tie-wire question comes next.
TEST_F(Sequence, ProjectNotInCentimetresSkipsTheMarkCheckWithTheOriginsWord) {
    db_->execute("UPDATE Obras SET Centimetros = 0");
    db_->execute("UPDATE ListaD SET MarcaL = '4340'");
    for (auto [origin, message] :
         {std::pair{SendOrigin::Editor, "Esta lista de Hierros es en Metros"},
          std::pair{SendOrigin::Pedidos, "Esta lista de Hierros es en DECIMETROS"}}) {
        prompter_.clear();
        prompter_.answer(Answer::Yes).answer(Answer::No).answerText("");
        run(origin);
        const QStringList texts = prompter_.texts();
        ASSERT_GE(texts.size(), 2);
        EXPECT_EQ(texts[1], message);
        EXPECT_EQ(prompter_.prompts()[1].icon, Icon::Critical);
        EXPECT_EQ(prompter_.prompts()[1].buttons, ui::Buttons::Ok);
        EXPECT_EQ(texts[2], kTieWireQuestion); // no mark question in between
    }
}

// An empty front stops the send with that single message and no question.
TEST_F(Sequence, MissingListValueIsTheOnlyMessage) {
    ui::ListChoice incomplete = list();
    incomplete.frente.clear();
    SendSequence(*db_, folder_.folder(), prompter_, today_).run(incomplete, SendOrigin::Editor);
    EXPECT_EQ(prompter_.texts(), QStringList{"Debe seleccionar el Frente"});
}

// The order values land in two places: the local header gets the first and third dates, the sent
// file the first and second, both with the remarks.
TEST_F(Sequence, OrderWindowRecordsItsOrderDataAndSendsThem) {
    const OrderData order{"", QDate(2025, 3, 1), QDate(2025, 3, 20), QDate(2025, 3, 25),
                          "Entregar en la tarde"};
    prompter_.answer(Answer::Yes).answer(Answer::No).answerText(proposed());
    ASSERT_TRUE(run(SendOrigin::Pedidos, &order).saved);
    store::Cursor h = db_->query("SELECT * FROM Lista WHERE Lista='Losa 2'");
    ASSERT_TRUE(h.next());
    // An empty order number is stored as a single space.
    EXPECT_EQ(h.text(u"OrdenC"), " ");
    EXPECT_EQ(h.text(u"Fecha"), "2025-03-01");
    EXPECT_EQ(h.text(u"Hasta"), "2025-03-25");
    EXPECT_EQ(h.text(u"Observaciones"), "Entregar en la tarde");
    auto file = store::Database::open(proposed(), store::Database::Mode::ReadOnlyUntrusted);
    store::Cursor f = file->query("SELECT * FROM Lista");
    ASSERT_TRUE(f.next());
    EXPECT_EQ(f.text(u"Fecha"), "2025-03-01");
    EXPECT_EQ(f.text(u"Desde"), "2025-03-20");
    EXPECT_EQ(f.text(u"Observaciones"), "Entregar en la tarde");
}

// With no header row the send creates one keyed by client, project, front and list, carrying the
// order number.
TEST_F(Sequence, OrderDataOfAListWithoutHeaderAreKept) {
    db_->execute("DELETE FROM Lista");
    const OrderData order{"OC-9", today_, today_, today_, ""};
    prompter_.answer(Answer::Yes).answer(Answer::No).answerText("");
    run(SendOrigin::Pedidos, &order);
    EXPECT_EQ(
        db_->scalar("SELECT OrdenC FROM Lista WHERE Cliente='C01' AND Obra='O1' AND Frente='Unico' "
                    "AND Lista='Losa 2'")
            .toString(),
        "OC-9");
}

// The template is removed before the baseline is taken. No save answer is queued; the last text
// must be the missing-template message and no file may remain.
TEST_F(Sequence, AFailedWriteIsToldAndLeavesNoFile) {
    QFile::remove(folder_.file("Envios"));
    before_ = filesIn(folder_.path());
    prompter_.answer(Answer::Yes).answer(Answer::No);
    EXPECT_FALSE(run().saved);
    EXPECT_TRUE(prompter_.texts().last().startsWith("No se encontró la plantilla de envíos"));
    EXPECT_EQ(leftBehind(), QStringList());
}

// Each of the program's own files given as the save target is refused with a critical message;
// afterwards the template's bytes, the ListaD row count and the folder are unchanged.
TEST_F(Sequence, TheProgramsOwnFilesAreRefusedInTheSaveDialog) {
    auto bytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray envios = bytes(folder_.file("Envios"));
    const qint64 rows = count("SELECT count(*) FROM ListaD");
    for (const char* own : {"Zafro.mdb", "Envios", "Corvantes.mdb"}) {
        prompter_.clear();
        prompter_.answer(Answer::Yes).answer(Answer::No).answerText(folder_.file(own));
        EXPECT_FALSE(run().saved) << own;
        EXPECT_EQ(prompter_.prompts().last().icon, Icon::Critical);
        EXPECT_TRUE(prompter_.texts().last().contains("es un archivo del programa"))
            << prompter_.texts().last().toStdString();
    }
    EXPECT_EQ(bytes(folder_.file("Envios")), envios);
    EXPECT_EQ(count("SELECT count(*) FROM ListaD"), rows);
    EXPECT_EQ(leftBehind(), QStringList());
}

// HOME points at a temporary folder while both sequences are built and asked, and is restored
// before any check. A missing program folder falls back to an existing folder under that home; a
// usable one gives its absolute path.
TEST_F(Sequence, ProgramFolderThatCannotBeWrittenGivesTheDocumentsFolder) {
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    // A folder that cannot take a file: here one that is not there at all.
    const SendSequence gone(*db_, store::ProgramFolder(folder_.file("no-existe")), prompter_,
                            today_);
    const QString work = gone.workFolder();
    const SendSequence here(*db_, folder_.folder(), prompter_, today_);
    const QString program = here.workFolder();
    qputenv("HOME", savedHome);
    EXPECT_TRUE(work.startsWith(home.path())) << work.toStdString();
    EXPECT_TRUE(QFileInfo(work).isDir());
    EXPECT_EQ(program, QFileInfo(folder_.path()).absoluteFilePath());
}
