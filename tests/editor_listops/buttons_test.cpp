// The four list buttons of the editor window, clicked as a user does.
#include "fixture.h"

#include "editor/EditorWindow.h"
#include "editor/listops/ElementImportDialog.h"
#include "editor/ListButtons.h"
#include "ui/SheetView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace editor;
using ui::Answer;

namespace {

// Saves the element VIGA through the windowless entry, then opens the editor window on it, so each
// test starts with VIGA 1 chosen and an empty prompter.
class ListButtonsTest : public ListOpsTest {
protected:
    void SetUp() override {
        ListOpsTest::SetUp();
        // The element "VIGA" typed and saved.
        entry->bars().userEdit(BarCol::Marca, 1, "4350L");
        entry->bars().userEdit(BarCol::Cantidad, 1, "3");
        entry->bars().userEdit(BarCol::Marca, 2, "5300L");
        entry->bars().userEdit(BarCol::Cantidad, 2, "2");
        // Asserting here stops the setup before the window opens on rows that were never stored.
        ASSERT_TRUE(entry->save());
        context.folder = folder.folder();
        context.db = db.get();
        context.prompter = &prompter;
        // The context is filled first because the window is constructed from it.
        form = std::make_unique<EditorWindow>(context);
        form->show();
        form->chooseClient("Constructora Andina");
        form->chooseProject("Torre Norte");
        form->chooseList("Losa 1");
        // A typed element is listed as its name, two spaces and its number.
        form->chooseTypedElement("VIGA  1");
        // Drops the prompts recorded while choosing, so each test sees only its own.
        prompter.clear();
    }
    void TearDown() override {
        // The window is destroyed before the base teardown checks for unused answers.
        form.reset();
        ListOpsTest::TearDown();
    }
    QPushButton* button(const char* name) { return form->findChild<QPushButton*>(name); }
    QComboBox* combo(const char* name) { return form->findChild<QComboBox*>(name); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    ui::Context context;
    std::unique_ptr<EditorWindow> form;
};

} // namespace

// The names are object names looked up with findChild.
TEST_F(ListButtonsTest, TheButtonsCarryTheirTooltipsAndCaption) {
    const std::pair<const char*, const char*> tips[] = {
        {"Command7", "Copiar Lista de Hierros"},
        {"ImportarEle", "Copiar Elementos a Lista de Hierros"},
        {"Command12", "Cambiar el Plano de la Lista"}};
    for (const auto& [name, tip] : tips) {
        ASSERT_NE(button(name), nullptr) << name;
        EXPECT_EQ(button(name)->toolTip(), tip);
        EXPECT_TRUE(button(name)->isVisible()) << name;
    }
    ASSERT_NE(button("Command14"), nullptr);
    EXPECT_EQ(button("Command14")->text(), "&Secuencia");
}

TEST_F(ListButtonsTest, ACopiedListIsChosenInTheEditorAfterwards) {
    // No to renaming, Yes to copying, then the new name for the input box.
    prompter.answer(Answer::No).answer(Answer::Yes).answerText("Losa 1 - 1");
    click("Command7");
    // After the copy the window reloads the project and selects the new list on the same front,
    // with VIGA 1 carried over.
    EXPECT_EQ(combo("FLista")->currentText(), "Losa 1 - 1");
    EXPECT_EQ(combo("FFRente")->currentText(), "Unico");
    EXPECT_EQ(combo("ElementosD")->itemText(0), "VIGA  1");
    QStringList lists;
    for (int i = 0; i < combo("FLista")->count(); ++i) lists << combo("FLista")->itemText(i);
    EXPECT_EQ(lists, (QStringList{"Losa 1", "Losa 1 - 1"}));
}

TEST_F(ListButtonsTest, ARenamedElementIsOfferedAmongTheTypedElements) {
    // No to copying, No to importing, Yes to renaming, then the new element name.
    prompter.answer(Answer::No).answer(Answer::No).answer(Answer::Yes).answerText("VIGA B");
    click("ImportarEle");
    EXPECT_EQ(combo("FLista")->currentText(), "Losa 1");
    ASSERT_EQ(combo("ElementosD")->count(), 1);
    // The renamed element keeps number 1 and replaces VIGA rather than joining it.
    EXPECT_EQ(combo("ElementosD")->itemText(0), "VIGA B  1");
}

TEST_F(ListButtonsTest, ImportingOpensTheImportWindowOverTheEditor) {
    // No to copying and Yes to importing opens the import dialog.
    prompter.answer(Answer::No).answer(Answer::Yes);
    ElementImportDialog* shown = nullptr;
    // The click blocks while the modal dialog runs. This zero-delay timer fires inside the
    // dialog's event loop, records the dialog and clicks Terminar so that the click returns.
    QTimer::singleShot(0, [&] {
        shown = qobject_cast<ElementImportDialog*>(QApplication::activeModalWidget());
        if (shown) QTest::mouseClick(shown->findChild<QPushButton*>("Terminar"), Qt::LeftButton);
    });
    click("ImportarEle");
    ASSERT_NE(shown, nullptr);
}

TEST_F(ListButtonsTest, ASequenceTicksTheSupplierMarksAndFillsTheGrid) {
    form->findChild<QCheckBox*>("FMarca")->setChecked(false);
    form->bars().setActiveCell(BarCol::Marca, 3);
    // The answers give the prefix 5, the suffix L and a run from 200 to 220 by 10, starting at the
    // active row 3.
    for (const char* box : {"5", "L", "200", "220", "10", "1", "", ""}) prompter.answerText(box);
    click("Command14");
    EXPECT_TRUE(form->findChild<QCheckBox*>("FMarca")->isChecked());
    EXPECT_EQ(form->bars().text(BarCol::Marca, 2), "5300L");
    // Rows 3 to 5 get 5200L, 5210L and 5220L, while row 2 keeps its 5300L.
    for (int r = 3; r <= 5; ++r)
        EXPECT_EQ(form->bars().text(BarCol::Marca, r), "5" + QString::number(170 + 10 * r) + "L");
}

// Spirals sent to the stock element are refused with a message and leave the bar grid untouched.
// Sent to PILOTE, they land in row 1 with the row's code as mark and its last field, 64, as
// quantity.
TEST_F(ListButtonsTest, SpiralsGoOnlyIntoABarElement) {
    aids::SpiralRow full{"31199ES", 1199, 40, 64};
    form->chooseElement("Productos Stock");
    receiveSpirals(*form, context, {{full}});
    EXPECT_EQ(
        prompter.texts(),
        QStringList{"Las espirales van en la grilla de barras: seleccione un elemento de barras"});
    EXPECT_TRUE(form->bars().isEmpty(BarCol::Figura, 1));

    prompter.clear();
    form->chooseElement("PILOTE");
    receiveSpirals(*form, context, {{full}});
    EXPECT_TRUE(prompter.prompts().isEmpty());
    EXPECT_EQ(form->bars().text(BarCol::Marca, 1), "31199ES");
    EXPECT_EQ(form->bars().text(BarCol::Cantidad, 1), "64");
}
