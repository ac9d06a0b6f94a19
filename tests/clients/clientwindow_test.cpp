/*
 * Drives the clients window through the EmpresasTest fixture as a user would, checking both what
 * the window shows and the rows it writes to Empresas, Obras, ContactosObras and Lista. The
 * fixture's grid and fillProject are defined here. fillProject needs a client already shown, so
 * most tests begin with createClient. The ScriptedPrompter answers prompts with answers queued
 * before the click that triggers them, and records each prompt's text, icon and buttons for
 * comparison. Several tests follow the hand-off with a calling editor through setCallerMark,
 * proposeClient and showNewProject, and through the finished and editorRequested signals.
 */
#include "ClientWindowFixture.h"

#include "clients/ContactGrid.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include "ui/EnterPressesButton.h"
#include "ui/SheetView.h"

using clients::Contact;
using testing_support::Prompt;

namespace {
// The telephone defaults to empty, which lets a case build a contact that has no number.
Contact contact(const QString& name, const QString& telephone = QString()) {
    Contact c;
    c.nombre = name;
    c.telefono = telephone;
    return c;
}
} // namespace

clients::ContactGrid* EmpresasTest::grid() { return get<clients::ContactGrid>("Contacto3"); }

void EmpresasTest::fillProject(const QString& name, const QList<Contact>& contacts) {
    // Any caption other than "Nueva Obra" means a project is open; retyping the client's own
    // number and pressing Enter brings the button back to "Nueva Obra".
    if (text("NuevaObra") != QStringLiteral("Nueva Obra")) {
        // Choosing the client again is how a second project is started.
        type("Cod", text("Cod"));
        press("Cod", Qt::Key_Return);
    }
    click("NuevaObra");
    type("FNombreO", name);
    // The grid counts from 1: contact i goes to row i+1, with its name in column 1 and its
    // telephone in column 3, while column 2 (Cargo) stays empty.
    for (int i = 0; i < contacts.size(); ++i) {
        grid()->setText(i + 1, 1, contacts[i].nombre);
        grid()->setText(i + 1, 3, contacts[i].telefono);
    }
}

TEST_F(EmpresasTest, OpensWithTheCaptionsOfANewWindow) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Administración de Clientes"));
    EXPECT_EQ(text("Grabar"), QStringLiteral("&Grabar Cliente"));
    EXPECT_EQ(text("NuevaObra"), QStringLiteral("Nueva Obra"));
    EXPECT_EQ(text("Combo1"), QStringLiteral("Nit"));
    EXPECT_FALSE(get("SeccionObra")->isEnabled());
    // The list holds exactly the fixture's three cities, sorted by name.
    EXPECT_EQ(items("FCiudad"), (QStringList{"Bogotá", "Medellín", "Puerto Nuevo"}));
}

TEST_F(EmpresasTest, NewClientNumbersItsProjectsFromTheIdentification) {
    createClient(QStringLiteral("900123456"), QStringLiteral("Constructora Andes"));
    // The streamed text lists any prompts that did appear, so a failure shows what the window
    // said.
    EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.texts().join('|').toStdString();
    EXPECT_EQ(scalar("Select Consecutivo From Empresas Where Codigo='900123456'").toLongLong(),
              9001234561LL);
    EXPECT_EQ(scalar("Select NumeroT From Empresas Where Codigo='900123456'").toString(),
              QStringLiteral("900123456"));
    EXPECT_EQ(text("Cod"), QStringLiteral("900123456"));
    EXPECT_EQ(text("Grabar"), QStringLiteral("&Actualizar"));
    EXPECT_TRUE(items("Nom").contains(QStringLiteral("Constructora Andes")));
    EXPECT_TRUE(get("SeccionObra")->isEnabled());

    // Each saved project takes the client's next Consecutivo: the first gets 9001234562, the
    // second 9001234563, and afterwards the client row holds the last number used.
    for (const char* expected : {"9001234562", "9001234563"}) {
        fillProject(QStringLiteral("Obra ") + QLatin1String(expected),
                    {contact(QStringLiteral("Ana"), QStringLiteral("3001112233"))});
        EXPECT_EQ(text("NuevaObra"), QStringLiteral("Grabar Obra"));
        // While the project is unsaved, the button's stylesheet carries that colour triple; saving
        // clears it.
        EXPECT_TRUE(get("NuevaObra")->styleSheet().contains(QStringLiteral("232, 17, 45")));
        EXPECT_EQ(get<QLabel>("Ayuda")->text(),
                  QStringLiteral("Digite los datos de la Obra y luego oprima el botón de grabar"));
        click("NuevaObra");
        EXPECT_EQ(text("FConsecutivo"), QLatin1String(expected));
        EXPECT_EQ(text("NuevaObra"), QStringLiteral("Actualizar Obra"));
        EXPECT_TRUE(get("NuevaObra")->styleSheet().isEmpty());
        EXPECT_EQ(scalar("Select Consecutivo From Empresas Where Codigo='900123456'").toString(),
                  QLatin1String(expected));
        // A project saved from this window is stored with Marca 1.
        EXPECT_EQ(
            scalar("Select Marca From Obras Where Codigo=?", {QLatin1String(expected)}).toInt(), 1);
    }
    EXPECT_EQ(items("FNombreO"), (QStringList{"Obra 9001234562", "Obra 9001234563"}));
}

TEST_F(EmpresasTest, SavingWithoutANameIsRefusedAndWritesNothing) {
    // Both a null name and a name of spaces only must be refused.
    for (const QString& name : {QString(), QStringLiteral("   ")}) {
        prompter.clear();
        click("NuevoCliente");
        type("FNumeroT", QStringLiteral("900123456"));
        type("Nom", name);
        click("Grabar");
        ASSERT_EQ(prompter.prompts().size(), 1);
        EXPECT_EQ(prompter.prompts()[0].text,
                  QStringLiteral("El Nombre del Cliente es Obligatorio"));
        EXPECT_EQ(prompter.prompts()[0].icon, ui::Icon::Critical);
        EXPECT_EQ(count("Select Count(*) From Empresas"), 0);
        // After a refused save the caption is "&Grabar", not the "&Grabar Cliente" of a fresh
        // window.
        EXPECT_EQ(text("Grabar"), QStringLiteral("&Grabar"));
    }
}

TEST_F(EmpresasTest, IdentificationIsCheckedByItsType) {
    struct Case {
        const char* type;
        const char* number;
        const char* message; // empty: saved
    };
    // The cases put each type's refused and accepted lengths side by side: eight digits fail as a
    // Nit and nine pass, five fail as a Cedula and six pass.
    const Case cases[] = {
        {"Nit", "90012345", "El nit no es valido, por favor revise"},
        {"Nit", "900123456", ""},
        {"Cedula", "12345", "La cedula de ciudadania no es valida, por favor revise"},
        {"Cedula", "123456", ""},
    };
    for (const Case& c : cases) {
        prompter.clear();
        click("NuevoCliente");
        get<QComboBox>("Combo1")->setCurrentText(QLatin1String(c.type));
        type("FNumeroT", QLatin1String(c.number));
        type("Nom", QStringLiteral("Cliente ") + QLatin1String(c.number));
        click("Grabar");
        const bool saved =
            count("Select Count(*) From Empresas Where Codigo=?", {QLatin1String(c.number)}) == 1;
        // An empty message marks a case that must be saved; *c.message == 0 tests for that empty
        // string.
        EXPECT_EQ(saved, *c.message == 0) << c.type << " " << c.number;
        EXPECT_EQ(prompter.texts(),
                  *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{})
            << c.type << " " << c.number;
        if (saved) {
            const bool nit = QLatin1String(c.type) == QLatin1String("Nit");
            // The type is stored as two opposite flags: a Nit gives Nit 1 and Cc 0, a Cedula gives
            // the reverse.
            EXPECT_EQ(scalar("Select Nit From Empresas Where Codigo=?", {QLatin1String(c.number)})
                          .toInt(),
                      nit ? 1 : 0);
            EXPECT_EQ(
                scalar("Select Cc From Empresas Where Codigo=?", {QLatin1String(c.number)}).toInt(),
                nit ? 0 : 1);
        }
    }
    // Choosing the client shows its type again.
    click("NuevoCliente");
    // 123456 was saved as a Cedula in the loop, so loading it must set Combo1 back.
    type("Cod", QStringLiteral("123456"));
    press("Cod", Qt::Key_Return);
    EXPECT_EQ(text("Combo1"), QStringLiteral("Cedula"));
}

TEST_F(EmpresasTest, NuevoClienteWithTheNumberOfAnExistingClientDoesNotOverwriteIt) {
    createClient(QStringLiteral("900123456"), QStringLiteral("Constructora Andes"));
    // The second createClient goes through NuevoCliente with a number already taken, so it is
    // refused rather than renaming the client.
    createClient(QStringLiteral("900123456"), QStringLiteral("Otro Nombre"));
    EXPECT_EQ(prompter.texts(),
              QStringList{QStringLiteral("Ya existe un cliente con el numero 900123456")});
    EXPECT_EQ(scalar("Select Nombre From Empresas Where Codigo='900123456'").toString(),
              QStringLiteral("Constructora Andes"));
}

TEST_F(EmpresasTest, TextsWithQuotesAndAccentsRoundTripAndAnUnchangedSaveKeepsThem) {
    const QString name = QStringLiteral("Peña & O'Neil \"Ltda\"");
    // The address holds quotes, a semicolon and SQL comment text; the Obras count at the end shows
    // it was stored as plain text.
    const QString address = QStringLiteral("Cra 7 # 12-3 'Edificio Ñandú'; Drop Table Obras --");
    createClient(QStringLiteral("800555111"), name);
    type("FDireccion", address);
    type("FCiudad", QStringLiteral("Medellín"));
    type("FTelefono", QStringLiteral("José Núñez"));
    get<QPlainTextEdit>("FComentario")->setPlainText(QStringLiteral("línea 1\nlínea 2 ´"));
    click("Grabar");
    EXPECT_TRUE(prompter.prompts().isEmpty());
    // The city is stored as its code 05001 and shown again by name when the client is loaded.
    EXPECT_EQ(scalar("Select Ciudad From Empresas Where Codigo='800555111'").toString(),
              QStringLiteral("05001"));

    click("NuevoCliente");
    EXPECT_TRUE(text("Nom").isEmpty());
    type("Nom", name);
    // Enter on a typed name loads the client with that name, with all its fields.
    press("Nom", Qt::Key_Return);
    EXPECT_EQ(text("Cod"), QStringLiteral("800555111"));
    EXPECT_EQ(text("FDireccion"), address);
    EXPECT_EQ(text("FCiudad"), QStringLiteral("Medellín"));
    EXPECT_EQ(text("FTelefono"), QStringLiteral("José Núñez"));
    EXPECT_EQ(get<QPlainTextEdit>("FComentario")->toPlainText(),
              QStringLiteral("línea 1\nlínea 2 ´"));

    // Reads every column of every Empresas row, so comparing before and after catches any field
    // that a save without changes altered.
    const auto row = [&] {
        QStringList values;
        auto c = db->query(QStringLiteral("Select * From Empresas"));
        while (c.next())
            for (int i = 0; i < c.columnCount(); ++i) values << c.value(i).toString();
        return values;
    };
    const QStringList before = row();
    click("Grabar");
    EXPECT_EQ(row(), before);
    EXPECT_EQ(count("Select Count(*) From Obras"), 0); // the address did nothing
}

TEST_F(EmpresasTest, ProjectWithoutContactOrTelephoneOrUnitIsRefused) {
    createClient(QStringLiteral("900123456"), QStringLiteral("Constructora Andes"));
    struct Case {
        QList<Contact> contacts;
        bool unit;
        QString message;
        ui::Icon icon;
    };
    // One case for each refusal: no contact at all, a contact without a telephone, and a cleared
    // unit. The unit case asks a Question, while the other two are Critical.
    const Case cases[] = {
        {{},
         true,
         QStringLiteral("Para poder continuar debe crear 1 contacto con numero de telefono"),
         ui::Icon::Critical},
        {{contact(QStringLiteral("Ana"))},
         true,
         QStringLiteral("El contacto debe tener numero de telefono"),
         ui::Icon::Critical},
        {{contact(QStringLiteral("Ana"), QStringLiteral("300"))},
         false,
         QStringLiteral("Debe Selecionar una Unidad de Medida para poder continuar"),
         ui::Icon::Question},
    };
    for (const Case& c : cases) {
        prompter.clear();
        fillProject(QStringLiteral("Torre Norte"), c.contacts);
        if (!c.unit) {
            get<QComboBox>("FUnidad")->setCurrentIndex(-1);
            prompter.answer(ui::Answer::Yes); // either answer stops
        }
        click("NuevaObra");
        ASSERT_EQ(prompter.prompts().size(), 1) << c.message.toStdString();
        EXPECT_EQ(prompter.prompts()[0].text, c.message);
        EXPECT_EQ(prompter.prompts()[0].icon, c.icon);
        EXPECT_EQ(count("Select Count(*) From Obras"), 0);
        EXPECT_EQ(count("Select Count(*) From ContactosObras"), 0);
        // The client's Consecutivo is still its first value, so a refused save uses up no number.
        EXPECT_EQ(scalar("Select Consecutivo From Empresas").toLongLong(), 9001234561LL);
        EXPECT_EQ(text("NuevaObra"), QStringLiteral("Grabar Obra"));
        // Back to "Nueva Obra" for the next case.
        prompter.answer(ui::Answer::No);
        click("BorrarObra");
    }
}

TEST_F(EmpresasTest, EnterWalksAContactAndLeavesTheGridOnItsEmptyLastRow) {
    createClient(QStringLiteral("900123456"), QStringLiteral("Constructora Andes"));
    fillProject(QStringLiteral("Torre Norte"), {});
    ui::SheetView* table = grid()->view();
    table->setFocus();
    // setActiveCell takes the column and then the row, both counted from 1; currentIndex below
    // counts from 0, so row 1, column 0 is the second sheet row, first column.
    table->setActiveCell(1, 1);
    for (const QString& cell : {QStringLiteral("Ana"), QStringLiteral("Residente"),
                                QStringLiteral("300"), QStringLiteral("a@obra.co")}) {
        QTest::keyClick(table, cell[0].toLatin1()); // the first key opens the cell
        QWidget* editor = QApplication::focusWidget();
        // The first key must open a separate editor widget, or the remaining keys would go to the
        // view.
        ASSERT_NE(editor, table);
        QTest::keyClicks(editor, cell.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        // Without processing events, the next key would arrive before the previous cell's text was
        // stored.
        QApplication::processEvents(); // the cell is committed by a queued call
    }
    // Only the filled row counts as a contact, even though the grid now also has an empty row.
    EXPECT_EQ(grid()->contacts().size(), 1);
    EXPECT_EQ((QStringList{grid()->text(1, 1), grid()->text(1, 2), grid()->text(1, 3),
                           grid()->text(1, 4)}),
              (QStringList{"Ana", "Residente", "300", "a@obra.co"}));
    // On to the new row; Enter there with nothing typed goes to the button.
    EXPECT_EQ(table->currentIndex().row(), 1);
    EXPECT_EQ(table->currentIndex().column(), 0);
    // Enter on the empty new row with nothing typed moves focus to the NuevaObra button.
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), get("NuevaObra"));
}

TEST_F(EmpresasTest, ContactsAreNumberedFromOneAndReplacedOnTheNextSave) {
    createClient(QStringLiteral("900123456"), QStringLiteral("Constructora Andes"));
    fillProject(QStringLiteral("Torre Norte"), {});
    ui::SheetView* table = grid()->view();
    // Typing into the first cell of the empty last row adds the next one.
    const QStringList names{QStringLiteral("Ana"), QStringLiteral("Luis"), QStringLiteral("Marta")};
    for (int r = 0; r < 3; ++r) {
        // The grid always has one empty row below the filled ones: r filled rows means r+1 rows.
        EXPECT_EQ(grid()->rowCount(), r + 1);
        table->setFocus();
        table->setActiveCell(1, r + 1);
        QTest::keyClick(table, names[r][0].toLatin1()); // the first key opens the cell
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, table);
        QTest::keyClicks(editor, names[r].mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents(); // the cell is committed by a queued call
        // Telephones 300, 301 and 302 follow from the row index.
        grid()->setText(r + 1, 3, QStringLiteral("30%1").arg(r));
    }
    EXPECT_EQ(grid()->rowCount(), 4);
    // Only the second contact gets a Cargo, so the others show how an empty cell is stored.
    grid()->setText(2, 2, QStringLiteral("Residente"));
    click("NuevaObra");
    ASSERT_TRUE(prompter.prompts().isEmpty()) << prompter.texts().join('|').toStdString();

    const auto stored = [&] {
        QStringList out;
        auto c = db->query(QStringLiteral("Select * From ContactosObras Order By Codigo"));
        while (c.next())
            out << QStringList{c.text(u"Empresa"), c.text(u"Obra"),   c.text(u"Codigo"),
                               c.text(u"Tipo"),    c.text(u"Nombre"), c.text(u"Cargo"),
                               c.text(u"Telefono")}
                       .join('/');
        return out;
    };
    // Contacts are numbered 1 to 3 in grid order under the project 9001234562, each with Tipo 2.
    EXPECT_EQ(stored(), (QStringList{"900123456/9001234562/1/2/Ana//300",
                                     "900123456/9001234562/2/2/Luis/Residente/301",
                                     "900123456/9001234562/3/2/Marta//302"}));
    // An empty Cargo cell is stored as NULL, not as an empty string.
    EXPECT_TRUE(scalar("Select Cargo From ContactosObras Where Codigo='1'").isNull());

    // Loading shows them again; a second save replaces them.
    click("NuevoCliente");
    type("Cod", QStringLiteral("900123456"));
    press("Cod", Qt::Key_Return);
    type("FNombreO", QStringLiteral("Torre Norte"));
    // Enter on an existing project name loads it, together with its contacts.
    press("FNombreO", Qt::Key_Return);
    EXPECT_EQ(text("NuevaObra"), QStringLiteral("Actualizar Obra"));
    ASSERT_EQ(grid()->rowCount(), 4);
    EXPECT_EQ(grid()->text(2, 2), QStringLiteral("Residente"));
    grid()->setText(1, 1, QStringLiteral("Ana María"));
    // Deleting row 3 removes Marta; the save that follows replaces the stored set, so code 3 does
    // not remain.
    grid()->sheet().deleteRows(3);
    click("NuevaObra");
    EXPECT_EQ(stored(), (QStringList{"900123456/9001234562/1/2/Ana María//300",
                                     "900123456/9001234562/2/2/Luis/Residente/301"}));
}

TEST_F(EmpresasTest, UnitDecidesCentimetros) {
    createClient(QStringLiteral("900123456"), QStringLiteral("Constructora Andes"));
    // The unit sets Centimetros (1 for "Centimetros", 0 for "Metros") and is also stored in
    // ContratistaO, while the vehicle goes to Propietario.
    for (const auto& [unit, centimetros] : {std::pair{"Centimetros", 1}, std::pair{"Metros", 0}}) {
        fillProject(QLatin1String(unit), {contact(QStringLiteral("Ana"), QStringLiteral("300"))});
        get<QComboBox>("FUnidad")->setCurrentText(QLatin1String(unit));
        get<QComboBox>("FVehiculo")->setCurrentText(QStringLiteral("Sencillo 8.5 ton"));
        click("NuevaObra");
        auto c = db->query(QStringLiteral("Select * From Obras Where Nombre=?"),
                           QString::fromLatin1(unit));
        ASSERT_TRUE(c.next()) << unit;
        EXPECT_EQ(c.value(u"Centimetros").toInt(), centimetros) << unit;
        EXPECT_EQ(c.text(u"ContratistaO"), QLatin1String(unit));
        EXPECT_EQ(c.text(u"Propietario"), QStringLiteral("Sencillo 8.5 ton"));
    }
}

TEST_F(EmpresasTest, CityShowsItsDepartment) {
    createClient(QStringLiteral("900123456"), QStringLiteral("Constructora Andes"));
    fillProject(QStringLiteral("Torre Norte"),
                {contact(QStringLiteral("Ana"), QStringLiteral("300"))});
    // Typing a known city fills FDepartamento from that city's department, and Puerto Nuevo's NULL
    // department leaves it empty.
    type("FCiudadO", QStringLiteral("Bogotá"));
    EXPECT_EQ(text("FDepartamento"), QStringLiteral("Bogotá D.C."));
    type("FCiudadO", QStringLiteral("Puerto Nuevo"));
    EXPECT_EQ(text("FDepartamento"), QString());
    type("FCiudadO", QStringLiteral("Medellín"));
    click("NuevaObra");
    // Unlike the client's city, a project stores the department and city by name.
    EXPECT_EQ(scalar("Select Departamento From Obras").toString(), QStringLiteral("Antioquia"));
    EXPECT_EQ(scalar("Select Ciudad From Obras").toString(), QStringLiteral("Medellín"));
}

TEST_F(EmpresasTest, InsertNarrowsBothListsToThePrefixWithWildcardsTakenLiterally) {
    // The codes include _ and % so the cases can check that these match only themselves.
    db->executeScript(QStringLiteral(
        "Insert Into Empresas (Codigo, Nombre) Values ('Con18','Constructora Andes'),"
        "('Con12','Concretos Sur'),('Cat7','Catalina'),('C_n5','Guion Bajo'),('Co%9','Porcentaje'),"
        "('XCon3','Otra');"));
    struct Case {
        const char* combo;
        const char* typed;
        QStringList codes;
    };
    // Matching is by prefix and ignores case, so "con" finds Con12 and Con18 but never XCon3;
    // "C_n" skips Con12 and Con18 because _ is literal. An empty prefix lists all six in byte
    // order, where "C_" sorts before "Ca" and "Co%" before "Con".
    const Case cases[] = {
        {"Cod", "Con", {"Con12", "Con18"}},
        {"Cod", "con", {"Con12", "Con18"}},
        {"Cod", "C_n", {"C_n5"}},
        {"Cod", "Co%", {"Co%9"}},
        {"Nom", "Con", {"Con12", "Con18"}},
        {"Cod", "", {"C_n5", "Cat7", "Co%9", "Con12", "Con18", "XCon3"}},
    };
    for (const Case& c : cases) {
        type(c.combo, QLatin1String(c.typed));
        // Insert narrows both lists at once to the typed prefix.
        press(c.combo, Qt::Key_Insert);
        // Insert opens the popup, so it is closed before the next case types.
        get<QComboBox>(c.combo)->hidePopup();
        EXPECT_EQ(items("Cod"), c.codes) << c.combo << " " << c.typed;
        // Nom is narrowed along with Cod, so both lists have the same length.
        EXPECT_EQ(items("Nom").size(), c.codes.size());
        // Narrowing leaves the typed text in place.
        EXPECT_EQ(text(c.combo), QLatin1String(c.typed));
    }
}

TEST_F(EmpresasTest, DeletingAClientAsksNamingWhatStaysAndKeepsItsProjects) {
    createClient(QStringLiteral("900123456"), QStringLiteral("Constructora Andes"));
    fillProject(QStringLiteral("Torre Norte"),
                {contact(QStringLiteral("Ana"), QStringLiteral("300"))});
    click("NuevaObra");
    prompter.clear();
    // Two answers are queued: the first Borrar is answered No and deletes nothing, and the second
    // is answered Yes.
    prompter.answer(ui::Answer::No).answer(ui::Answer::Yes);
    click("Borrar");
    EXPECT_EQ(count("Select Count(*) From Empresas"), 1);
    click("Borrar");
    ASSERT_EQ(prompter.prompts().size(), 2);
    // The question has two spaces before the name in capitals and says that projects, their
    // contacts and cartillas are kept.
    EXPECT_EQ(
        prompter.prompts()[1].text,
        QStringLiteral("Esta seguro de borrar el cliente  CONSTRUCTORA ANDES\n"
                       "Sus obras, los contactos de las obras y sus cartillas no se borran."));
    EXPECT_EQ(prompter.prompts()[1].icon, ui::Icon::Question);
    EXPECT_EQ(prompter.prompts()[1].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(count("Select Count(*) From Empresas"), 0);
    // The client row is gone, but its project and that project's contact remain.
    EXPECT_EQ(count("Select Count(*) From Obras"), 1);
    EXPECT_EQ(count("Select Count(*) From ContactosObras"), 1);
    EXPECT_FALSE(items("Cod").contains(QStringLiteral("900123456")));
    EXPECT_EQ(text("Grabar"), QStringLiteral("&Grabar"));
    EXPECT_FALSE(get("SeccionObra")->isEnabled());
}

TEST_F(EmpresasTest, DeletingAProjectRemovesItsContactsAndKeepsItsLists) {
    createClient(QStringLiteral("900123456"), QStringLiteral("Constructora Andes"));
    fillProject(QStringLiteral("Torre Norte"),
                {contact(QStringLiteral("Ana"), QStringLiteral("300"))});
    click("NuevaObra");
    // A Lista row for the project lets the test see that deleting the project leaves it.
    db->execute(QStringLiteral("Insert Into Lista (Cliente, Obra, Frente, Lista) Values "
                               "('900123456','9001234562','Unico','L1')"));
    prompter.answer(ui::Answer::Yes);
    click("BorrarObra");
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("Esta seguro de borrar este Obra")});
    EXPECT_EQ(count("Select Count(*) From Obras"), 0);
    EXPECT_EQ(count("Select Count(*) From ContactosObras"), 0);
    // Contacts are deleted with the project while the Lista row stays.
    EXPECT_EQ(count("Select Count(*) From Lista"), 1);
    EXPECT_TRUE(items("FNombreO").isEmpty());
    EXPECT_EQ(text("NuevaObra"), QStringLiteral("Nueva Obra"));
}

TEST_F(EmpresasTest, AFailedProjectSaveLeavesTheDatabaseAsItWas) {
    createClient(QStringLiteral("900123456"), QStringLiteral("Constructora Andes"));
    // The trigger aborts the insert of the contact named Falla, which comes after Ana's. The zero
    // counts afterwards show the project row and Ana's contact were undone too, and Consecutivo
    // did not advance.
    db->executeScript(QStringLiteral(
        "Create Trigger falla Before Insert On ContactosObras When New.Nombre = 'Falla' "
        "Begin Select Raise(Abort, 'disco lleno'); End;"));
    fillProject(QStringLiteral("Torre Norte"),
                {contact(QStringLiteral("Ana"), QStringLiteral("300")),
                 contact(QStringLiteral("Falla"), QStringLiteral("301"))});
    click("NuevaObra");
    ASSERT_EQ(prompter.prompts().size(), 1);
    EXPECT_TRUE(prompter.prompts()[0].text.contains(QStringLiteral("disco lleno")));
    EXPECT_EQ(count("Select Count(*) From Obras"), 0);
    EXPECT_EQ(count("Select Count(*) From ContactosObras"), 0);
    EXPECT_EQ(scalar("Select Consecutivo From Empresas").toLongLong(), 9001234561LL);
    EXPECT_EQ(text("NuevaObra"), QStringLiteral("Grabar Obra"));
}

TEST_F(EmpresasTest, LeavingANewProjectNameAsksForNuevaObra) {
    createClient(QStringLiteral("900123456"), QStringLiteral("Constructora Andes"));
    // A project name that is not in the list, left by moving focus elsewhere, brings the
    // Information prompt.
    type("FNombreO", QStringLiteral("Sin Crear"));
    get("FDireccionO")->setFocus();
    EXPECT_EQ(prompter.texts(),
              QStringList{
                  QStringLiteral("Si va a Crear una Nueva obra por favor de click en nueva obra")});
    EXPECT_EQ(prompter.prompts()[0].icon, ui::Icon::Information);
}

TEST_F(EmpresasTest, ClosingFromTheEditorHandsBackClientAndProject) {
    // The editor proposed the client "Con18" for a name it did not know.
    window->setCallerMark(QStringLiteral("Listas"));
    // With a caller mark set, proposing a client puts the project button in "Grabar Obra" before
    // any client is saved.
    window->proposeClient(QStringLiteral("Constructora Andes"), QStringLiteral("Con18"));
    EXPECT_EQ(text("NuevaObra"), QStringLiteral("Grabar Obra"));
    click("Grabar");
    EXPECT_EQ(scalar("Select Codigo From Empresas").toString(), QStringLiteral("Con18"));
    // Saved through the editor's proposal, the client starts at Consecutivo 1, not the 181 that
    // initialConsecutivo gives for "Con18", so its first project is numbered 2.
    EXPECT_EQ(scalar("Select Consecutivo From Empresas").toInt(), 1);
    type("FNombreO", QStringLiteral("Torre Norte"));
    grid()->setText(1, 1, QStringLiteral("Ana"));
    grid()->setText(1, 3, QStringLiteral("300"));
    click("NuevaObra");
    EXPECT_EQ(scalar("Select Codigo From Obras").toString(), QStringLiteral("2"));

    QSignalSpy finished(window.get(), &clients::ClientWindow::finished);
    QSignalSpy editor(window.get(), &clients::ClientWindow::editorRequested);
    // With a caller mark, Siguiente emits finished with the client's code and name and the
    // project's code and name, emits no editorRequested, and clears the mark.
    click("Siguiente");
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished[0], (QVariantList{"Con18", "Constructora Andes", "2", "Torre Norte"}));
    EXPECT_EQ(editor.size(), 0);
    EXPECT_TRUE(window->callerMark().isEmpty());
}

TEST_F(EmpresasTest, OpenedFromTheEditorGrabarObraIsEnabledAndWaitsForTheClient) {
    window->setCallerMark(QStringLiteral("Listas"));
    window->proposeClient(QStringLiteral("Constructora Andes"), QStringLiteral("Con18"));
    EXPECT_EQ(text("NuevaObra"), QStringLiteral("Grabar Obra"));
    EXPECT_TRUE(get("NuevaObra")->isEnabled());
    EXPECT_FALSE(get("SeccionObra")->isEnabled());
    EXPECT_FALSE(get("BorrarObra")->isEnabled());
    // The button is enabled, but until the client is saved a click only gives kSaveClientFirst and
    // writes no project.
    click("NuevaObra");
    EXPECT_EQ(prompter.texts(), QStringList{clients::kSaveClientFirst});
    EXPECT_EQ(count("Select Count(*) From Obras"), 0);

    click("Grabar");
    EXPECT_TRUE(get("SeccionObra")->isEnabled());
    EXPECT_TRUE(get("BorrarObra")->isEnabled());
    EXPECT_EQ(text("NuevaObra"), QStringLiteral("Grabar Obra"));
    // From the menu the button waits for a client like the whole section.
    window->newClient();
    window->setCallerMark(QString());
    EXPECT_FALSE(get("NuevaObra")->isEnabled());
}

TEST_F(EmpresasTest, AProjectTheEditorCreatedIsShownToBeCompleted) {
    // The project row and the Consecutivo of 6 are written as the editor leaves them.
    db->executeScript(QStringLiteral("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values "
                                     "('Con18','Constructora Andes',5);"
                                     "Insert Into Obras (Empresa,Codigo,Nombre,Marca,Centimetros) "
                                     "Values ('Con18','6','Torre',1,1);"
                                     "Update Empresas Set Consecutivo=6;"));
    window->setCallerMark(QStringLiteral("Listas"));
    // showNewProject loads the client and the project; Centimetros 1 shows as the unit
    // "Centimetros".
    window->showNewProject(QStringLiteral("Con18"), QStringLiteral("Torre"));
    EXPECT_EQ(text("Nom"), QStringLiteral("Constructora Andes"));
    EXPECT_EQ(text("FConsecutivo"), QStringLiteral("6"));
    EXPECT_EQ(text("NuevaObra"), QStringLiteral("Grabar Obra"));
    EXPECT_EQ(text("FUnidad"), QStringLiteral("Centimetros"));
    grid()->setText(1, 1, QStringLiteral("Ana"));
    grid()->setText(1, 3, QStringLiteral("300"));
    get<QComboBox>("FUnidad")->setCurrentText(QStringLiteral("Metros"));
    click("NuevaObra");
    EXPECT_EQ(count("Select Count(*) From Obras"), 1);
    // The existing row is updated rather than a second one inserted, and Consecutivo stays at 6
    // because no new number is taken.
    EXPECT_EQ(scalar("Select Centimetros From Obras").toInt(), 0);
    EXPECT_EQ(scalar("Select Consecutivo From Empresas").toInt(), 6);
}

TEST_F(EmpresasTest, ClosingFromTheMenuAsksForTheEditor) {
    QSignalSpy finished(window.get(), &clients::ClientWindow::finished);
    QSignalSpy editor(window.get(), &clients::ClientWindow::editorRequested);
    // Without a caller mark, Cerrar asks for the editor and does not emit finished.
    click("Cerrar");
    EXPECT_EQ(editor.size(), 1);
    EXPECT_EQ(finished.size(), 0);
}

TEST_F(EmpresasTest, ContactsOfOtherTypesKeepTheirTypeAndAreNotStoredTwice) {
    // Two contacts share Codigo 1 and differ only by Tipo.
    db->executeScript(QStringLiteral(
        "Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('E1','Importada',3);"
        "Insert Into Obras (Empresa,Codigo,Nombre,ContratistaO) Values "
        "('E1','3','Puente','Centimetros');"
        "Insert Into ContactosObras (Empresa,Obra,Codigo,Tipo,Nombre,Telefono) Values "
        "('E1','3','1','2','Ana','300'),('E1','3','1','1','Gerente','400');"));
    type("Cod", QStringLiteral("E1"));
    press("Cod", Qt::Key_Return);
    type("FNombreO", QStringLiteral("Puente"));
    press("FNombreO", Qt::Key_Return);
    // Three rows: the two loaded contacts plus the empty row, with the Tipo 1 contact first.
    ASSERT_EQ(grid()->rowCount(), 3);
    EXPECT_EQ(grid()->text(1, 1), QStringLiteral("Gerente"));
    click("NuevaObra");
    // Saving twice checks that a repeated save neither duplicates the Tipo 1 contact nor changes
    // its type, while Ana, Tipo 2, is renumbered 2.
    click("NuevaObra");
    QStringList stored;
    auto c = db->query(
        QStringLiteral("Select Codigo, Tipo, Nombre From ContactosObras Order By Codigo"));
    while (c.next()) stored << c.text(u"Codigo") + '/' + c.text(u"Tipo") + '/' + c.text(u"Nombre");
    EXPECT_EQ(stored, (QStringList{"1/1/Gerente", "2/2/Ana"}));
}

TEST_F(EmpresasTest, FieldsShowTheirHintAndEnterMovesOn) {
    const std::pair<const char*, const char*> hints[] = {
        {"Cod", "Digite o seleccione el numero de identificación del Cliente"},
        {"Nom", "Digite o seleccione el nombre del Cliente"},
        {"FCiudad", "Digite o seleccione la ciudad donde se encuentra el Cliente"},
        {"FDireccion", "Digite la dirección del cliente"},
        {"FTelefono", "No olvide dar en el botón de grabar para actualizar los datos del Cliente"},
    };
    // Giving each field focus shows its own hint in Ayuda.
    for (const auto& [field, hint] : hints) {
        get(field)->setFocus();
        EXPECT_EQ(get<QLabel>("Ayuda")->text(), QString::fromUtf8(hint)) << field;
    }
    // Enter in an empty number stays; in the name it moves to the address.
    get("Combo1")->setFocus();
    // Enter on Combo1 moves to the number; Enter on an empty Cod stays there.
    press("Combo1", Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), get("FNumeroT"));
    get("Cod")->setFocus();
    press("Cod", Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), get("Cod"));
    type("Nom", QStringLiteral("Nadie"));
    press("Nom", Qt::Key_Return);
    // Enter on an unknown name moves on to the address without any prompt.
    EXPECT_EQ(QApplication::focusWidget(), get("FDireccion"));
    EXPECT_TRUE(prompter.prompts().isEmpty());
}

TEST_F(EmpresasTest, EnterWalksTheProjectAndANewNameLeadsToTheProjectButton) {
    createClient(QStringLiteral("900123456"), QStringLiteral("Constructora Andes"));
    // The new client's save leads on to its projects; an update stays put.
    auto* name = get<QComboBox>("FNombreO");
    // Focus may sit on the combo or on its line edit.
    EXPECT_TRUE(QApplication::focusWidget() == name ||
                QApplication::focusWidget() == name->lineEdit());
    type("FDireccion", QStringLiteral("Cra 1"));
    QTest::keyClick(get("FDireccion"), Qt::Key_A, Qt::AltModifier); // "&Actualizar"
    QTest::qWait(300); // a mnemonic clicks after the button's press is shown
    EXPECT_EQ(scalar("Select Direccion From Empresas").toString(), QStringLiteral("Cra 1"));
    // After an update focus stays where it was, unlike after a new client.
    EXPECT_EQ(QApplication::focusWidget(), get("FDireccion"));
    ui::EnterPressesButton::install(); // as the program does at start
    type("FNombreO", QStringLiteral("Torre Sur"));
    press("FNombreO", Qt::Key_Return);
    // Enter on a project name that is not in the list prompts kPressNewProject and puts focus on
    // NuevaObra, where Enter starts the project and keeps the typed name.
    EXPECT_EQ(prompter.texts(), QStringList{clients::kPressNewProject});
    ASSERT_EQ(QApplication::focusWidget(), get("NuevaObra"));
    QTest::keyClick(get("NuevaObra"), Qt::Key_Return);
    EXPECT_EQ(text("NuevaObra"), QStringLiteral("Grabar Obra"));
    EXPECT_EQ(text("FNombreO"), QStringLiteral("Torre Sur"));
    // The name is there: the address is typed next, and not onto the name.
    ASSERT_EQ(QApplication::focusWidget(), get("FDireccionO"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Cra 5"));
    EXPECT_EQ(text("FNombreO"), QStringLiteral("Torre Sur"));
    EXPECT_EQ(text("FDireccionO"), QStringLiteral("Cra 5"));
    // Every field moves on with Enter, the name too.
    get("FNombreO")->setFocus();
    press("FNombreO", Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), get("FDireccionO"));
    press("FDireccionO", Qt::Key_Return);
    auto* city = get<QComboBox>("FCiudadO");
    // As with the name, the city combo may give focus to its line edit.
    EXPECT_TRUE(QApplication::focusWidget() == city ||
                QApplication::focusWidget() == city->lineEdit());
    // The two fixed lists move on too, and the unit leads into the contacts.
    get("FDepartamento")->setFocus();
    press("FDepartamento", Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), get("FVehiculo"));
    press("FVehiculo", Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), get("FUnidad"));
    press("FUnidad", Qt::Key_Return);
    EXPECT_TRUE(grid()->isAncestorOf(QApplication::focusWidget()));
    // The only prompt in the whole test is the kPressNewProject one above.
    EXPECT_EQ(prompter.texts().size(), 1);
}

TEST_F(EmpresasTest, ANumberTypedOverTheClientShownNamesAnotherClient) {
    createClient(QStringLiteral("900123456"), QStringLiteral("Constructora Andes"));
    createClient(QStringLiteral("800555111"), QStringLiteral("Concretos Sur"));
    // Leaving the number chooses the client it names.
    type("Cod", QStringLiteral("900123456"));
    click("Grabar");
    EXPECT_EQ(text("Nom"), QStringLiteral("Constructora Andes"));
    EXPECT_EQ(scalar("Select Nombre From Empresas Where Codigo='900123456'").toString(),
              QStringLiteral("Constructora Andes"));
    EXPECT_EQ(scalar("Select Nombre From Empresas Where Codigo='800555111'").toString(),
              QStringLiteral("Concretos Sur"));
    // A new number typed over it saves a new client with the data shown.
    type("Cod", QStringLiteral("700"));
    type("Nom", QStringLiteral("Andes Dos"));
    click("Grabar");
    EXPECT_EQ(scalar("Select Nombre From Empresas Where Codigo='900123456'").toString(),
              QStringLiteral("Constructora Andes"));
    EXPECT_EQ(scalar("Select Nombre From Empresas Where Codigo='700'").toString(),
              QStringLiteral("Andes Dos"));
    EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.texts().join('|').toStdString();
}
