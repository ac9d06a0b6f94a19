/*
 * Drives the bar-list editor window through its own widgets, on the database and editor that the
 * EditorWindowTest fixture opens, with a scripted prompter that answers each question and keeps
 * its text. Each test finds widgets by object name, sets their text or sends keys, calls the
 * form's handlers such as leaveProject, grabar or newElement, and then checks the fields, the
 * grids, the prompter's recorded questions and the stored rows. EditorTest opens editor 0 and
 * records every main-window caption. The steps inside one test share the form, so each one starts
 * from the state that the step before it left.
 */
#include "fixture.h"
#include "clients/ClientWindow.h"
#include "editor/EditorWindow.h"
#include "editor/items/StockGrid.h"
#include "editor/bars/bargrid.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "ui/SheetView.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace editor;
using testing_support::ScriptedPrompter;
using testing_support::TestFolder;

namespace {

// Fixture for the editor tests: the editor is opened before the caption hook is set, so only
// captions set after SetUp reach caption.
class EditorTest : public EditorWindowTest {
protected:
    void SetUp() override {
        openEditor(0);
        // Replaces the main-window caption setter so tests can read the caption the form asks for.
        context.setMainCaption = [this](const QString& c) { caption = c; };
    }
    // Looks a widget up by object name; a missing one is reported with its name as a non-fatal
    // failure, and the null pointer is still returned.
    template <typename T> T* field(const char* name) {
        T* w = form->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QComboBox* combo(const char* name) { return field<QComboBox>(name); }
    QString label(const char* name) { return field<QLabel>(name)->text(); }

    QString caption;
};

} // namespace

// An exact client name is taken without any question: code 900, the caption "Zafro" plus four
// spaces and the name, and the client's projects loaded into FObra.
TEST_F(EditorTest, AnExactClientNameSelectsWithoutAsking) {
    combo("FCliente")->setEditText("Constructora Andina");
    EXPECT_TRUE(form->enterClient());
    EXPECT_TRUE(prompter.prompts().isEmpty());
    EXPECT_EQ(field<QLineEdit>("FCCliente")->text(), "900");
    EXPECT_EQ(caption, "Zafro    Constructora Andina");
    EXPECT_EQ(combo("FObra")->itemText(0), "Torre Norte");
}

// A project with no lists yet offers only the front "Unico", an empty list combo, and the
// project's metre-mark setting in FMarca.
TEST_F(EditorTest, AProjectWithoutListsShowsUnicoAndTakesTheProjectsMarkSystem) {
    form->chooseClient("Constructora Andina");
    form->chooseProject("Torre Norte");
    EXPECT_EQ(field<QLineEdit>("FCObra")->text(), "9002");
    EXPECT_EQ(combo("FFRente")->currentText(), "Unico");
    EXPECT_EQ(combo("FLista")->count(), 0);
    EXPECT_TRUE(field<QCheckBox>("FMarca")->isChecked());
    EXPECT_TRUE(form->metreMarks());
}

// Yes to creating the project: its code skips 9002, which is taken, and the client's Consecutivo
// moves up to the code it handed out.
TEST_F(EditorTest, ANewProjectGetsTheNextNumberAndAdvancesTheClient) {
    form->chooseClient("Constructora Andina");
    combo("FObra")->setEditText("Bodega Sur");
    prompter.answer(ui::Answer::Yes);
    form->leaveProject();
    EXPECT_EQ(prompter.texts(), QStringList{"Esta Obra no existe desea Crearla"});
    // 9002, the next number, names "Torre Norte" already: the one after.
    EXPECT_EQ(field<QLineEdit>("FCObra")->text(), "9003");
    store::Cursor c =
        db->query("Select Codigo, Marca, Centimetros From Obras Where Nombre = 'Bodega Sur'");
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.text(u"Codigo"), "9003");
    EXPECT_EQ(c.number(u"Marca"), 1);
    EXPECT_EQ(c.number(u"Centimetros"), 1);
    EXPECT_EQ(db->scalar("Select Consecutivo From Empresas Where Codigo = '900'").toInt(), 9003);
    // The client window opens over the editor, modal, with the new project.
    auto* window = form->findChild<clients::ClientWindow*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->window()->isModal());
    // The name is there: the keys go on with the project's address.
    QWidget* address = window->findChild<QWidget*>("FDireccionO");
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(window->window()->focusWidget(), address);
    // Whatever is typed meanwhile stays when it hands the project back.
    combo("FLista")->setEditText("Losa 1");
    form->chooseElement("VIGA");
    type(BarCol::Diametro, 1, "5");
    window->finish();
    QApplication::processEvents();
    EXPECT_EQ(field<QLineEdit>("FCObra")->text(), "9003");
    EXPECT_EQ(combo("FLista")->currentText(), "Losa 1");
    EXPECT_EQ(form->key().elemento, "VIGA");
    EXPECT_EQ(form->bars().text(BarCol::Diametro, 1), "5");
}

// The quote becomes an acute accent, and the name is cut to 30 characters: "Losa ´A´ del segundo
// piso de l" is exactly 30, both in the combo and in Lista and ListaD.
TEST_F(EditorTest, ListNameWithAQuoteIsKeptWithAnAcuteAccentAndSaved) {
    openElement("Losa 'A' del segundo piso de la torre norte");
    EXPECT_EQ(combo("FLista")->currentText(), "Losa ´A´ del segundo piso de l");
    type(BarCol::Diametro, 1, "5");
    type(BarCol::Longitud, 1, "600");
    type(BarCol::NFigura, 1, "RECTA");
    type(BarCol::Cantidad, 1, "4");
    EXPECT_TRUE(form->grabar()) << prompter.texts().join("|").toStdString();
    EXPECT_EQ(db->scalar("Select Lista From Lista").toString(), "Losa ´A´ del segundo piso de l");
    EXPECT_EQ(db->scalar("Select count(*) From ListaD Where Lista = ?",
                         {"Losa ´A´ del segundo piso de l"})
                  .toInt(),
              1);
}

// Pseudo-elements fix their own number and sheet: Productos Stock gives PS001 on sheet 001 and
// locks FPlano, Malla Cortada gives MC001, and a real element goes back to number 1 with FPlano
// unlocked.
TEST_F(EditorTest, PseudoElementsFixNumberAndSheet) {
    openElement();
    form->chooseElement("Productos Stock");
    EXPECT_EQ(form->key().numero, "PS001");
    EXPECT_EQ(form->key().plano, "001");
    EXPECT_FALSE(combo("FPlano")->isEnabled());
    form->chooseElement("Malla Cortada");
    EXPECT_EQ(form->key().numero, "MC001");
    form->chooseElement("COLUMNA");
    EXPECT_EQ(form->key().numero, "1");
    EXPECT_TRUE(combo("FPlano")->isEnabled());
}

TEST_F(EditorTest, LeavingTheQuantityShowsItsCheckAndKeepsTheCorrectedValue) {
    // The check's cases: the header's own tests.
    const struct {
        const char* typed;
        const char* kept;
        const char* message;
    } cases[] = {
        {"3.5", "4", "Recuerde que en este campo va la cantidad de elementos sin DECIMALES"},
        {"4", "4", nullptr},
    };
    for (const auto& c : cases) {
        prompter.clear();
        field<QLineEdit>("FCantidad")->setText(c.typed);
        form->leaveQuantity();
        EXPECT_EQ(field<QLineEdit>("FCantidad")->text(), c.kept) << c.typed;
        EXPECT_EQ(prompter.texts(), c.message ? QStringList{c.message} : QStringList{}) << c.typed;
    }
}

// The cases run in order on one form: No to 5600R keeps the earlier 1 (5 pieces), Yes to 12 gives
// 12 x 5 = 60 pieces, and No to 7000 goes back to 12. Each case asks exactly one Yes/No question.
TEST_F(EditorTest, ALargeQuantityIsAskedAboutAndNoTakesItBack) {
    // 5 pieces per element; a mark typed into "Cantidad" by a slip would
    // order 5600 elements.
    openElement();
    type(BarCol::Diametro, 1, "4");
    type(BarCol::Longitud, 1, "300");
    type(BarCol::NFigura, 1, "RECTA");
    type(BarCol::Cantidad, 1, "5");
    const struct {
        const char* typed;
        ui::Answer answer;
        const char* kept;
        const char* pieces;
    } cases[] = {
        {"5600R", ui::Answer::No, "1", "5"},
        {"12", ui::Answer::Yes, "12", "60"},
        {"7000", ui::Answer::No, "12", "60"},
    };
    for (const auto& c : cases) {
        prompter.clear();
        prompter.answer(c.answer);
        field<QLineEdit>("FCantidad")->setText(c.typed);
        form->leaveQuantity();
        EXPECT_EQ(field<QLineEdit>("FCantidad")->text(), c.kept) << c.typed;
        ASSERT_EQ(prompter.prompts().size(), 1) << c.typed;
        EXPECT_EQ(prompter.prompts()[0].buttons, ui::Buttons::YesNo);
        EXPECT_EQ(form->bars().text(BarCol::Total, 1), c.pieces) << c.typed;
    }
}

// Two rows of size 4, 300 and 600 cm long, 5 pieces each, in an element of quantity 2; once saved,
// the typed-elements picker lists it as "VIGA  1", with two spaces.
TEST_F(EditorTest, SavedElementReloadsFromTheTypedElementsPicker) {
    openElement();
    field<QLineEdit>("FCantidad")->setText("2");
    for (int r = 1; r <= 2; ++r) {
        type(BarCol::Diametro, r, "4");
        type(BarCol::Longitud, r, QString::number(300 * r));
        type(BarCol::NFigura, r, "RECTA");
        type(BarCol::Cantidad, r, "5");
    }
    ASSERT_TRUE(form->grabar()) << prompter.texts().join("|").toStdString();
    EXPECT_EQ(combo("ElementosD")->itemText(0), "VIGA  1");

    // Switching lists clears the grid, so the reload below must come from the database and not
    // from the grid left on screen.
    form->chooseList("Losa 1");
    EXPECT_EQ(form->bars().text(BarCol::Diametro, 1), "");
    form->chooseTypedElement("VIGA  1");
    EXPECT_EQ(form->bars().text(BarCol::Longitud, 2), "600");
    // Total is pieces times element quantity: 5 x 2 = 10.
    EXPECT_EQ(form->bars().text(BarCol::Total, 2), "10");
    EXPECT_EQ(field<QLineEdit>("FCantidad")->text(), "2");
    EXPECT_EQ(label("FPesoE"), "89"); // 0.994 kg/m x (3 m + 6 m) x 10 pieces = 89.46
    // Widens the window before saving a screenshot of the reloaded element.
    form->resize(1500, 700);
    testing_support::saveShot(form.get(), "editor-reloaded");
}

// Real key events only reach a window that is shown and active, hence show, setActiveWindow and
// the wait before typing.
TEST_F(EditorTest, TypingTheHeaderWithTheKeyboardChoosesClientProjectAndFront) {
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    combo("FCliente")->setFocus();
    QTest::keyClicks(combo("FCliente")->lineEdit(), "Constructora Andina");
    // Return in the client field selects the client and moves focus to the project; Tab in the
    // project field then selects the project.
    QTest::keyClick(combo("FCliente")->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(field<QLineEdit>("FCCliente")->text(), "900");
    EXPECT_TRUE(combo("FObra")->hasFocus() || combo("FObra")->lineEdit()->hasFocus());
    QTest::keyClicks(combo("FObra")->lineEdit(), "Torre Norte");
    QTest::keyClick(combo("FObra")->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(field<QLineEdit>("FCObra")->text(), "9002");
    EXPECT_EQ(combo("FFRente")->currentText(), "Unico");
    EXPECT_EQ(field<QLabel>("Ayudacon")->text(), "Selecione el frente de trabajo o digitelo");
    EXPECT_TRUE(prompter.prompts().isEmpty());
}

// The stock element swaps the bar grid for the stock grid; code 01 fills in the item name, and
// saving stores one PS row numbered PS001.
TEST_F(EditorTest, StockProductsAreTypedInTheirOwnGridSavedAndLoadedAgain) {
    openElement();
    form->chooseElement("Productos Stock");
    EXPECT_EQ(form->visibleKind(), LineKind::Stock);
    EXPECT_TRUE(form->barView()->isHidden());
    ui::Sheet& stock = form->stockGrid()->sheet();
    stock.userEdit(StockCol::Codigo, 1, "01");
    stock.userEdit(StockCol::Cantidad, 1, "50");
    EXPECT_FALSE(stock.text(StockCol::Nombre, 1).isEmpty());
    ASSERT_TRUE(form->grabar()) << prompter.texts().join("|").toStdString();
    EXPECT_EQ(
        db->scalar("Select count(*) From ListaD Where Tipo = 'PS' And Numero = 'PS001'").toInt(),
        1);

    form->chooseElement("VIGA");
    EXPECT_EQ(form->visibleKind(), LineKind::Bars);
    // Picking the stored stock element from the typed-elements picker brings back the stock grid
    // with its quantity.
    form->chooseTypedElement("Productos Stock  PS001");
    EXPECT_EQ(form->visibleKind(), LineKind::Stock);
    EXPECT_EQ(form->stockGrid()->sheet().text(StockCol::Cantidad, 1), "50");
}

// One tab-separated row pasted at the Marca cell of row 1: its size 4 lands in Diametro, PesoU
// gets a formula that uses the size, and the grid gains 10 rows.
TEST_F(EditorTest, PastingWithCtrlVWeighsThePastedRowsByTheirSizeAndGrowsTheGrid) {
    openElement();
    const int rows = form->bars().rowCount();
    QGuiApplication::clipboard()->setText("7\t4300R\t4\t300\tRECTA\t2\n");
    form->barView()->setActiveCell(BarCol::Marca, 1);
    QTest::keyClick(form->barView(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->bars().text(BarCol::Diametro, 1), "4");
    EXPECT_EQ(form->bars().formula(BarCol::PesoU, 1), "(D#/100)*0.994");
    EXPECT_EQ(form->bars().rowCount(), rows + 10);
}

// pick(1) is "NUEVO ELEMENTO": an empty grid asks only "DESEA CREAR" (title "Limpiar"), while a
// grid with a typed row also asks about saving, and No throws the row away.
TEST_F(EditorTest, TheNewButtonStartsANewElementOrANewList) {
    openElement();
    prompter.pick(1);                // "NUEVO ELEMENTO"
    EXPECT_TRUE(form->newElement()); // an empty grid: nothing to ask
    EXPECT_EQ(prompter.texts(), QStringList{"DESEA CREAR"});
    EXPECT_EQ(prompter.prompts()[0].title, "Limpiar");

    form->chooseElement("VIGA");
    type(BarCol::Diametro, 1, "5");
    prompter.clear();
    prompter.pick(1).answer(ui::Answer::No);
    EXPECT_TRUE(form->newElement());
    EXPECT_EQ(prompter.texts(),
              QStringList({"DESEA CREAR", "Si no graba el elemento que esta digitando la "
                                          "digitacion se perdera. Desea Grabar los cambios"}));
    EXPECT_EQ(form->bars().text(BarCol::Diametro, 1), "");
    form->chooseElement("VIGA");
    type(BarCol::Diametro, 1, "5");
    EXPECT_EQ(form->bars().text(BarCol::Diametro, 1), "5");

    // pick(0) is "NUEVA CARTILLA": the list and element are cleared, the element number goes back
    // to 1 and the first row's mark is 1.
    prompter.pick(0); // "NUEVA CARTILLA"
    EXPECT_TRUE(form->newElement());
    EXPECT_EQ(form->key().lista, "");
    EXPECT_EQ(form->key().elemento, "");
    EXPECT_EQ(form->key().numero, "1");
    EXPECT_EQ(form->bars().text(BarCol::Diametro, 1), "");
    EXPECT_EQ(form->bars().text(BarCol::Marca, 1), "1");
}
