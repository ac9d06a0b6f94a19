// The order window "Enviar Pedidos a Morvel Zafro", driven by objectName
// and keyboard as a user would.
#include "exchange/SendOrderWindow.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::ScriptedPrompter;
using testing_support::TestFolder;
using ui::Answer;

namespace {

// Client C01 owns two projects and C02 owns none. O1 has list headers Losa 2 (with order data) and
// Losa 9 (without), and ListaD rows for Losa 1 and Losa 2. So Losa 1 has rows but no header, and
// Losa 9 has a header but no rows.
class Pedidos : public ::testing::Test {
protected:
    void SetUp() override {
        db = folder.openWorking();
        db->executeScript(
            "INSERT INTO Empresas (Codigo, Nombre) VALUES ('C01', 'Constructora A.B.'), ('C02', "
            "'Otra');"
            "INSERT INTO Obras (Empresa, Codigo, Nombre, Departamento, Marca, Centimetros) VALUES "
            "('C01', 'O1', 'Torre Ñ', 'Antioquia', 1, 1), ('C01', 'O2', 'Bodega', NULL, 1, 1);"
            "INSERT INTO Lista (Cliente, Obra, Frente, Lista, OrdenC, Fecha, Desde, Hasta, "
            "Observaciones) VALUES "
            "('C01', 'O1', 'Norte', 'Losa 2', 'OC-5', '2025-02-01', '2025-02-10', '2025-02-20', "
            "'Portería 2'),"
            "('C01', 'O1', 'Sur', 'Losa 9', NULL, NULL, NULL, NULL, NULL);"
            "INSERT INTO ListaD (Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, Plano, "
            "Marca, Fila, MarcaL, "
            "Cantidad, Diametro, Longitud, PesoT) VALUES "
            "('FI', 'C01', 'O1', 'Norte', 'Losa 1', 'Viga', '1', '1', '1', 1, '4350', 2, '4', "
            "'350', 700),"
            "('FI', 'C01', 'O1', 'Norte', 'Losa 2', 'Viga', '1', '1', '1', 1, '4350', 2, '4', "
            "'350', 700);");
        context.folder = folder.folder();
        context.db = db.get();
        context.prompter = &prompter;
        // A fixed clock gives the window a known day for its starting dates.
        context.clock = ui::Clock([] { return QDateTime(QDate(2025, 3, 14), QTime(9, 0)); });
        window = std::make_unique<exchange::SendOrderWindow>(context);
        // Mail is never really started: each command is recorded, and the result is whatever
        // mailStarts holds, so a test can play a mail program that fails.
        window->startMail = [this](const exchange::MailCommand& c) {
            mails.push_back(c);
            return mailStarts;
        };
        window->show();
        // Key clicks reach the focused widget only once the window is active, hence the wait
        // before any test runs.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions
    // returning void; a missing child is reported by its name and null is returned.
    template <typename T> T* get(const char* name) {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QStringList items(const char* combo) {
        QStringList out;
        auto* c = get<QComboBox>(combo);
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
    // Picks an entry with the arrow keys and moves on with Enter.
    void pick(const char* combo, int downs) {
        auto* c = get<QComboBox>(combo);
        c->setFocus();
        // The combo starts with no entry selected, so the first Down lands on item 0: a count of 1
        // picks the first entry and 2 picks the second.
        for (int i = 0; i < downs; ++i) QTest::keyClick(c, Qt::Key_Down);
        QTest::keyClick(c, Qt::Key_Return);
    }
    // Walks the three pickers in the order they fill each other: the first client, then its second
    // project and that project's second list.
    void chooseLosa2() {
        pick("FCliente", 1);
        pick("FObra", 2);  // "Bodega", "Torre Ñ"
        pick("FLista", 2); // "Losa 1", "Losa 2"
    }

    TestFolder folder;
    std::unique_ptr<store::Database> db;
    ScriptedPrompter prompter;
    ui::Context context;
    std::unique_ptr<exchange::SendOrderWindow> window;
    // Every command handed to startMail, in call order.
    std::vector<exchange::MailCommand> mails;
    // What startMail returns; set to false to play a mail program that fails to start.
    bool mailStarts = true;
};

} // namespace

TEST_F(Pedidos, OpensWithTheClientsAndTodaysDates) {
    EXPECT_EQ(window->windowTitle(), "Enviar Pedidos a Morvel Zafro");
    EXPECT_EQ(items("FCliente"), (QStringList{"Constructora A.B.", "Otra"}));
    // No client is preselected, so the pickers that depend on it start empty.
    EXPECT_EQ(get<QComboBox>("FCliente")->currentIndex(), -1);
    // The date label and both date edits show the fixed clock's day until a list is chosen.
    EXPECT_EQ(get<QLabel>("FFecha")->text(), "14-mar-2025");
    EXPECT_EQ(get<QDateEdit>("FDesde")->date(), QDate(2025, 3, 14));
    EXPECT_EQ(get<QDateEdit>("FHasta")->date(), QDate(2025, 3, 14));
    // The & marks each button's mnemonic letter, which gives it an Alt shortcut.
    EXPECT_EQ(get<QPushButton>("CrearArchivo")->text(), "&Crear Archivo");
    EXPECT_EQ(get<QPushButton>("Correo")->text(), "&Correo");
    EXPECT_EQ(get<QPushButton>("Cerrar")->text(), "&Cerrar");
}

TEST_F(Pedidos, PickersFillEachOtherAndTheListBringsItsOrderData) {
    pick("FCliente", 1);
    // Choosing a client fills its projects, sorted by name, and moves focus to the project picker.
    EXPECT_EQ(items("FObra"), (QStringList{"Bodega", "Torre Ñ"}));
    EXPECT_TRUE(get<QComboBox>("FObra")->hasFocus());
    pick("FObra", 2);
    // Sur exists only in Losa 9's header, so fronts are read from list headers as well, and the
    // first front is selected on its own.
    EXPECT_EQ(items("FFrente"), (QStringList{"Norte", "Sur"}));
    EXPECT_EQ(get<QComboBox>("FFrente")->currentText(), "Norte");
    EXPECT_EQ(items("FLista"), (QStringList{"Losa 1", "Losa 2"})); // lists with rows only
    EXPECT_EQ(get<QComboBox>("FLista")->currentIndex(), -1);
    pick("FLista", 2);
    // Picking Losa 2 loads its header's order number, dates and remarks, and moves focus to the
    // order number.
    EXPECT_EQ(get<QLineEdit>("OrdenC")->text(), "OC-5");
    EXPECT_EQ(get<QLabel>("FFecha")->text(), "01-feb-2025");
    EXPECT_EQ(get<QDateEdit>("FDesde")->date(), QDate(2025, 2, 10));
    EXPECT_EQ(get<QDateEdit>("FHasta")->date(), QDate(2025, 2, 20));
    EXPECT_EQ(get<QPlainTextEdit>("Observaciones")->toPlainText(), "Portería 2");
    EXPECT_TRUE(get<QLineEdit>("OrdenC")->hasFocus());
    // A project without lists has the single sector "Unico"; choosing another
    // client empties what depended on the first.
    window->chooseProject("Bodega");
    EXPECT_EQ(items("FFrente"), QStringList{"Unico"});
    EXPECT_EQ(items("FLista"), QStringList());
    window->chooseClient("Otra");
    EXPECT_EQ(items("FObra"), QStringList());
    EXPECT_EQ(items("FFrente"), QStringList());
}

TEST_F(Pedidos, CrearArchivoRecordsTheOrderDataAndSavesTheFile) {
    chooseLosa2();
    auto* orden = get<QLineEdit>("OrdenC");
    // selectAll before typing makes OC-77 replace OC-5 instead of being appended to it.
    orden->selectAll();
    QTest::keyClicks(orden, "OC-77");
    QTest::keyClick(orden, Qt::Key_Return);
    get<QDateEdit>("FHasta")->setDate(QDate(2025, 3, 30));
    get<QPlainTextEdit>("Observaciones")->setPlainText("Llamar a Iván");
    const QString chosen = folder.file("pedido");
    // Summary, no tie wire, the file's place.
    prompter.answer(Answer::Yes).answer(Answer::No).answerText(chosen);
    // Enter on the focused button, as a fast typist does.
    get<QPushButton>("CrearArchivo")->setFocus();
    QTest::keyClick(get<QPushButton>("CrearArchivo"), Qt::Key_Return);
    // No pending answers shows that all three scripted answers were used, so no prompt was skipped
    // or added.
    EXPECT_FALSE(prompter.pending());
    EXPECT_TRUE(QFile::exists(chosen));
    EXPECT_EQ(window->lastSent().path, chosen);
    // The existing header row is updated: the typed order number, remarks and To date are stored,
    // while Fecha keeps the header's value.
    store::Cursor h = db->query("SELECT * FROM Lista WHERE Lista='Losa 2'");
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.text(u"OrdenC"), "OC-77");
    EXPECT_EQ(h.text(u"Fecha"), "2025-02-01");
    EXPECT_EQ(h.text(u"Hasta"), "2025-03-30");
    EXPECT_EQ(h.text(u"Observaciones"), "Llamar a Iván");
    // The last message names the file to send, with its full path.
    EXPECT_TRUE(prompter.texts().last().startsWith("Para enviar a Zafro el archivo " + chosen));
}

TEST_F(Pedidos, NothingChosenIsRefusedWithTheFirstMissingValue) {
    QTest::mouseClick(get<QPushButton>("CrearArchivo"), Qt::LeftButton);
    // Only the first missing value is reported, not every empty field.
    EXPECT_EQ(prompter.texts(), QStringList{"Debe seleccionar un Cliente"});
    prompter.clear();
    pick("FCliente", 1);
    pick("FObra", 2);
    // crearArchivo runs the same check as the button; with client and project set, the list is now
    // the first missing value.
    window->crearArchivo();
    EXPECT_EQ(prompter.texts(), QStringList{"Debe seleccionar la Lista de Hierros"});
}

TEST_F(Pedidos, CorreoOpensAMessageToTheMailboxWithTheFile) {
    // Before any file: the central mailbox, nothing attached.
    window->correo();
    ASSERT_EQ(mails.size(), 1u);
    // The mail command is xdg-email, with the mailto address as its last argument.
    EXPECT_EQ(mails[0].program, "xdg-email");
    EXPECT_EQ(mails[0].arguments.last(), "mailto:pedidos@example.com");
    EXPECT_FALSE(mails[0].arguments.contains("--attach"));

    chooseLosa2();
    prompter.answer(Answer::Yes).answer(Answer::No).answerText(folder.file("pedido"));
    window->crearArchivo();
    // Clearing the prompter leaves only the message that follows the failed mail start.
    prompter.clear();
    mailStarts = false;
    QTest::mouseClick(get<QPushButton>("Correo"), Qt::LeftButton);
    ASSERT_EQ(mails.size(), 2u);
    const QStringList args = mails[1].arguments;
    // The file created above is the argument that follows --attach.
    EXPECT_EQ(args.mid(args.indexOf("--attach"), 2),
              (QStringList{"--attach", folder.file("pedido")}));
    // Once a project's list is chosen, the message goes to a different mailbox than the one used
    // before any file.
    EXPECT_EQ(args.last(), "mailto:pedidos.medellin@example.com");
    // No e-mail program: the user is told where to send what.
    EXPECT_EQ(prompter.texts(),
              QStringList{"No se pudo abrir su programa de correo electrónico.\n\nCree un correo "
                          "con destino a pedidos.medellin@example.com y adjunte el archivo " +
                          folder.file("pedido")});
}
