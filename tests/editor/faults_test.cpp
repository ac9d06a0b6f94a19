// Faults of the editor window found in use, replayed with its widgets.
#include "fixture.h"

#include "editor/bars/bargrid.h"
#include "editor/items/GridSwitch.h"
#include "editor/items/StockGrid.h"
#include "editor/shapes/dimensions.h"
#include "editor/model/lines.h"
#include "ui/SheetView.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace editor;

namespace {

// Every test starts in editor 1 with an element open.
class WindowFaults : public EditorWindowTest {
protected:
    void SetUp() override {
        openEditor(1);
        openElement();
    }
    QString cell(int col, int row = 1) { return form->bars().text(col, row); }
    QLineEdit* edit(const char* name) { return form->findChild<QLineEdit*>(name); }
    QComboBox* combo(const char* name) { return form->findChild<QComboBox*>(name); }
    // One bar: size 4, straight, 300 cm, 5 pieces. The dimension always goes to the first line of
    // the dimensions grid, whatever the row.
    void typeRow(int row) {
        type(BarCol::Diametro, row, "4");
        type(BarCol::NFigura, row, "RECTA");
        form->medidas().userEdit(DimCol::Dim, 1, "300");
        type(BarCol::Cantidad, row, "5");
    }
};

} // namespace

// Shift, arrows, End and Tab change no text in the project field, so project 9002 and the typed
// row stay and nothing is asked; a typed character clears the project code.
TEST_F(WindowFaults, KeysThatTypeNothingInTheProjectKeepTheChosenProjectAndTheRows) {
    showWindow();
    typeRow(1);
    combo("FObra")->lineEdit()->setFocus();
    for (Qt::Key key : {Qt::Key_Shift, Qt::Key_Left, Qt::Key_Right, Qt::Key_End, Qt::Key_Tab})
        QTest::keyClick(QApplication::focusWidget(), key);
    QApplication::processEvents();
    EXPECT_EQ(edit("FCObra")->text(), "9002");
    EXPECT_EQ(cell(BarCol::Diametro), "4");
    EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.texts().join("|").toStdString();
    // Typing a character is a new choice.
    combo("FObra")->lineEdit()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
    EXPECT_EQ(edit("FCObra")->text(), "");
}

// The stock sheet is the same object before and after switching elements, so the checks read what
// choosing the element loaded back into it.
TEST_F(WindowFaults, ChoosingAStockOrMeshElementLoadsItsStoredRows) {
    form->chooseElement("Productos Stock");
    ui::Sheet& stock = form->stockGrid()->sheet();
    stock.userEdit(StockCol::Codigo, 1, "01");
    stock.userEdit(StockCol::Cantidad, 1, "50");
    ASSERT_TRUE(form->grabar()) << prompter.texts().join("|").toStdString();
    form->chooseElement("VIGA");
    form->chooseElement("Productos Stock");
    EXPECT_EQ(stock.text(StockCol::Codigo, 1), "01");
    EXPECT_EQ(stock.text(StockCol::Cantidad, 1), "50");
}

// With the list name erased, Yes to saving meets the refusal, and newElement returns false with
// the typed row and the element kept.
TEST_F(WindowFaults, ANewElementWhoseSaveIsRefusedKeepsTheTypedRows) {
    typeRow(1);
    combo("FLista")->setEditText(QString()); // the list name was erased
    prompter.pick(1).answer(ui::Answer::Yes);
    EXPECT_FALSE(form->newElement());
    EXPECT_TRUE(prompter.texts().contains(
        "Para poder grabar es necesario que la Lista de Hierros este digitada"));
    EXPECT_EQ(cell(BarCol::Diametro), "4");
    EXPECT_EQ(form->key().elemento, "VIGA");
}

// Cancel on the save question goes back to "DESEA CREAR", which is asked again and answered with
// choice 2; the typed row stays.
TEST_F(WindowFaults, CancelOfTheNewElementQuestionKeepsTheChoiceOpen) {
    typeRow(1);
    prompter.pick(1).answer(ui::Answer::Cancel).pick(2);
    EXPECT_FALSE(form->newElement());
    EXPECT_EQ(prompter.texts(), QStringList({"DESEA CREAR",
                                             "Si no graba el elemento que esta digitando la "
                                             "digitacion se perdera. Desea Grabar los "
                                             "cambios",
                                             "DESEA CREAR"}));
    EXPECT_EQ(cell(BarCol::Diametro), "4");
}

// With ListaD dropped, the confirmed delete fails inside the store. The error becomes the second
// prompt, with a critical icon and the table's name, and no exception escapes.
TEST_F(WindowFaults, AStoreErrorWhileDeletingIsShownAndTheWindowStaysUsable) {
    db->execute("Drop Table ListaD");
    prompter.answer(ui::Answer::Yes);
    EXPECT_NO_THROW(form->eliminar());
    ASSERT_EQ(prompter.texts().size(), 2);
    EXPECT_TRUE(prompter.texts()[1].contains("ListaD")) << prompter.texts()[1].toStdString();
    EXPECT_EQ(prompter.prompts()[1].icon, ui::Icon::Critical);
}

TEST_F(WindowFaults, EnterInTheDimensionsMovesLineByLineAndCompletesTheRowWithoutLeavingTheGrid) {
    showWindow();
    type(BarCol::Diametro, 1, "5");
    type(BarCol::NFigura, 1, "ESCUADRA");
    QApplication::processEvents();
    ASSERT_TRUE(form->medidasView()->hasFocus());
    form->medidasView()->setActiveCell(DimCol::Dim, 1);
    typeKeys("300");
    EXPECT_EQ(form->medidas().activeRow(), 2);
    EXPECT_TRUE(form->medidasView()->isAncestorOf(QApplication::focusWidget()) ||
                form->medidasView()->hasFocus());
    EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.texts().join("|").toStdString();
    // A = 300 and C = 420 do not fit a truck: the message, and no crash.
    typeKeys("420");
    ASSERT_EQ(prompter.prompts().size(), 1) << prompter.texts().join("|").toStdString();
    EXPECT_TRUE(prompter.texts()[0].startsWith(
        "Por problemas de transporte si A es 300 cm, C no puede ser mayor a "
        "405cm"));
    EXPECT_EQ(cell(BarCol::Longitud), "720");
    EXPECT_EQ(cell(BarCol::Transporte), "3");
    EXPECT_TRUE(form->barView()->hasFocus());
}

TEST_F(WindowFaults, TheListWeightFollowsTheGridsAndTheNewElement) {
    // VIGA: 5 x 3 m of size 4 = 14.91 kg; stock: 50 kg of item 01.
    typeRow(1);
    ASSERT_TRUE(form->grabar()) << prompter.texts().join("|").toStdString();
    prompter.answer(ui::Answer::No); // saved already
    form->gridSwitch()->pressStock();
    ui::Sheet& stock = form->stockGrid()->sheet();
    stock.userEdit(StockCol::Codigo, 1, "01");
    stock.userEdit(StockCol::Cantidad, 1, "50");
    const QString stockWeight = form->findChild<QLabel*>("FPesoE")->text();
    ASSERT_TRUE(form->grabar()) << prompter.texts().join("|").toStdString();
    // The beam's 14.91 kg shows as 15 and is added to the stock element's shown weight.
    const int total = 15 + stockWeight.toInt();
    auto label = [&](const char* name) { return form->findChild<QLabel*>(name)->text(); };
    EXPECT_EQ(label("FPesoL"), QString::number(total));

    // Back to an empty bar grid: the whole list, no element weight.
    prompter.clear();
    prompter.answer(ui::Answer::No);
    // Pressing the switch again goes back to the empty bar grid: no element weight, and the list
    // total is unchanged.
    form->gridSwitch()->pressStock();
    EXPECT_EQ(form->visibleKind(), LineKind::Bars);
    EXPECT_EQ(label("FPesoE"), "");
    EXPECT_EQ(label("FPesoL"), QString::number(total));

    // A new element after the element typed was saved: the list as stored.
    form->chooseElement("COLUMNA");
    typeRow(1);
    prompter.clear();
    // Yes saves the COLUMNA element before the new one starts, so the list total grows by its 15
    // kg.
    prompter.pick(1).answer(ui::Answer::Yes);
    ASSERT_TRUE(form->newElement());
    EXPECT_EQ(label("FPesoE"), "");
    EXPECT_EQ(label("FPesoL"), QString::number(total + 15));
}
