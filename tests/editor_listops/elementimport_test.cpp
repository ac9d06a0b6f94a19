/*
 * Tests importing elements from lists of another project into the target list "Losa 1" of Torre
 * Norte. The database function importarElemento copies one element's rows and returns whether it
 * imported, a message and an icon. sourceLists decides which lists are offered as sources.
 * ElementImportDialog chains client, project, front and list pickers into a ticked element grid
 * and shows each import's message through the prompter. The setup stores clashing and non-clashing
 * elements in the target project alongside the sources in Puente.
 */
#include "fixture.h"

#include "editor/listops/ElementImportDialog.h"
#include "editor/listops/elementimport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace editor;

namespace {

// The target is "Losa 1" of "Torre Norte"; the sources are lists of the
// project "Puente" (9003) of the same client.
class ElementImportTest : public ListOpsTest {
protected:
    // The target already holds COLUMNA 1, so importing that element clashes. VIGA in Losa 2 and
    // VIGA on front Norte must not count as clashes.
    void SetUp() override {
        ListOpsTest::SetUp();
        db->execute("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) "
                    "Values ('900', '9003', 'Puente', 1, 1)");
        store(key("COLUMNA"), {"6600R"});
        store(key("VIGA", "Losa 2"), {"4100L"});
        // Same list name but a different front, so the clash check must compare the front as well.
        store({"900", "9002", "Norte", "Losa 1", "VIGA", "1", "1"}, {"4100L"});
        // The sources are VIGA 1 with two marks, VIGA 2 on plan P-7, and COLUMNA 1.
        store(source("VIGA", "1"), {"4350L", "5300L"});
        store(source("VIGA", "2", "P-7"), {"4200L"});
        store(source("COLUMNA", "1"), {"5500R"});
        // A source row with the empty cells an imported list fills in.
        db->execute(
            "Update ListaD Set Calidad = Null, M2 = Null, L2 = Null, T2 = Null, Codigo = Null "
            "Where Obra = '9003' And MarcaL = '5300L'");
    }
    // With element and number left empty the key names the whole source list, since
    // importarElemento takes the element and number separately.
    static ElementKey source(const QString& elemento = {}, const QString& numero = {},
                             const QString& plano = "1") {
        return {"900", "9003", "Unico", "Losa 1", elemento, numero, plano};
    }
    // Names only the target list; the element, number and plan come from the import.
    static ElementKey target() { return {"900", "9002", "Unico", "Losa 1", {}, {}, {}}; }
};

} // namespace

// The cases run in order against one database, so the fourth case sees the VIGA 1 imported by the
// first and is refused with 2 rows still there.
TEST_F(ElementImportTest,
       ElementsComeWithTheirPlansAndFilledInCellsUnlessTheNameAndNumberAreTaken) {
    struct Case {
        QString elemento, numero;
        bool imported;
        QString message;
        ui::Icon icon;
        int rows; // of that element and number in the target afterwards
    };
    const Case cases[] = {
        {"VIGA", "1", true, "Se Importo el Elemento VIGA Numero 1", ui::Icon::Information, 2},
        {"VIGA", "2", true, "Se Importo el Elemento VIGA Numero 2", ui::Icon::Information, 1},
        {"COLUMNA", "1", false, "Ya se Encuentra un Elemento con el Mismo Nombre COLUMNA Numero 1",
         ui::Icon::Critical, 1},
        {"VIGA", "1", false, "Ya se Encuentra un Elemento con el Mismo Nombre VIGA Numero 1",
         ui::Icon::Critical, 2},
    };
    for (const Case& c : cases) {
        // Returns the outcome rather than showing it.
        const ElementImport r = importarElemento(*db, source(), target(), c.elemento, c.numero);
        EXPECT_EQ(r.imported, c.imported) << c.message.toStdString();
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.icon, c.icon);
        // After the refused COLUMNA, the count stays at the target's own single row.
        EXPECT_EQ(rows("Obra = '9002' And Frente = 'Unico' And Lista = 'Losa 1' And Elemento = ? "
                       "And Numero = ?",
                       {c.elemento, c.numero}),
                  c.rows)
            << c.message.toStdString();
    }
    // The source's plan travels with the element.
    EXPECT_EQ(rows("Obra = '9002' And Elemento = 'VIGA' And Numero = '2' And Plano = 'P-7'"), 1);
    // The source cells set to Null come out filled as ' ', '', 0, ' ' and 0, while L1, Transporte
    // and Fila are copied unchanged.
    EXPECT_EQ(rows("Obra = '9002' And MarcaL = '5300L' And Calidad = ' ' And M2 = '' And L2 = 0 "
                   "And T2 = ' ' "
                   "And Codigo = 0 And L1 = 20 And Transporte = 3 And Fila = 2"),
              1);
    // Importing copies: the four source rows stay in Puente.
    EXPECT_EQ(rows("Obra = '9003'"), 4);
}

// The target list itself is left out. Front Unico of 9002 offers only Losa 2, while front Norte
// and project 9003 offer their own Losa 1.
TEST_F(ElementImportTest, TheTargetListIsOfferedOnlyFromOtherFrontsProjectsAndClients) {
    EXPECT_EQ(sourceLists(*db, "900", "9002", "Unico", target()), QStringList{"Losa 2"});
    EXPECT_EQ(sourceLists(*db, "900", "9002", "Norte", target()), QStringList{"Losa 1"});
    EXPECT_EQ(sourceLists(*db, "900", "9003", "Unico", target()), QStringList{"Losa 1"});

    // A list typed but never saved gets its header with its first element.
    const ElementKey fresh{"900", "9002", "Unico", "Losa 3", {}, {}, {}};
    // Losa 3 has no header yet; the import creates exactly one.
    EXPECT_TRUE(importarElemento(*db, source(), fresh, "VIGA", "1").imported);
    EXPECT_EQ(headers("Losa 3"), 1);
}

TEST_F(ElementImportTest, TheWindowImportsTheTickedElementsAndStaysOpen) {
    ui::Context context;
    context.db = db.get();
    context.prompter = &prompter;
    ElementImportDialog window(context, target());
    window.show();
    EXPECT_EQ(window.windowTitle(), "Importar Elementos");
    EXPECT_EQ(window.findChild<QLineEdit*>("FListaE")->text(), "Losa 1");
    EXPECT_EQ(window.findChild<QLineEdit*>("FFrenteE")->text(), "Unico");

    window.chooseClient("Constructora Andina");
    EXPECT_EQ(window.findChild<QLineEdit*>("FCEmpresa")->text(), "900");
    window.chooseProject("Puente");
    auto* lista = window.findChild<QComboBox*>("FLista");
    EXPECT_EQ(window.findChild<QComboBox*>("FFRente")->currentText(), "Unico");
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->itemText(0), "Losa 1");
    EXPECT_EQ(lista->itemText(1), "Todos");
    // The grid stays empty until a list is chosen.
    EXPECT_EQ(window.elementos().rowCount(), 0);

    window.chooseList("Losa 1");
    // COLUMNA comes first, then VIGA 1 and VIGA 2 in rows 2 and 3; column 3 holds the tick as "1"
    // or "0".
    ASSERT_EQ(window.elementos().rowCount(), 3);
    EXPECT_EQ(window.elementos().text(1, 1), "COLUMNA");
    auto* todos = window.findChild<QCheckBox*>("Check1");
    EXPECT_EQ(todos->text(), "Seleccionar Todos");
    QTest::mouseClick(todos, Qt::LeftButton);
    EXPECT_EQ(todos->text(), "Desmarcar Todos");
    EXPECT_EQ(window.elementos().text(3, 2), "1");
    QTest::mouseClick(todos, Qt::LeftButton);
    EXPECT_EQ(todos->text(), "Marcar Todos");
    EXPECT_EQ(window.elementos().text(3, 2), "0");

    // Space ticks the element of the current row: VIGA 1 and VIGA 2.
    auto* view = window.findChild<QWidget*>("Elementos");
    window.elementos().setActiveCell(1, 2);
    QTest::keyClick(view, Qt::Key_Space);
    window.elementos().setActiveCell(1, 3);
    QTest::keyClick(view, Qt::Key_Space);
    // Imports every ticked element and shows each result message in row order.
    QTest::mouseClick(window.findChild<QPushButton*>("BImprimir"), Qt::LeftButton);
    EXPECT_EQ(prompter.texts(), (QStringList{"Se Importo el Elemento VIGA Numero 1",
                                             "Se Importo el Elemento VIGA Numero 2"}));
    EXPECT_TRUE(window.imported());
    // The window stays open after importing so more elements can be imported.
    EXPECT_TRUE(window.isVisible());
    // All three VIGA rows are imported ones: two from VIGA 1 and one from VIGA 2.
    EXPECT_EQ(rows("Obra = '9002' And Lista = 'Losa 1' And Frente = 'Unico' And Elemento = 'VIGA'"),
              3);
}

// Typing the first letters of an entry and leaving with Enter or Tab
// chooses it, as picking it from the list does; leaving again changes
// nothing.
TEST_F(ElementImportTest, AnEntryReachedByTypingIsChosenWhenThePickerIsLeft) {
    ui::Context context;
    context.db = db.get();
    context.prompter = &prompter;
    ElementImportDialog window(context, target());
    window.show();
    // Sends a Tab-reason focus-out straight to the combo, as leaving it with Tab does.
    auto leave = [](QComboBox* combo) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(combo, &out);
    };
    auto pick = [&](const char* name, const QString& entry) {
        auto* combo = window.findChild<QComboBox*>(name);
        combo->setCurrentIndex(combo->findText(entry)); // what typing its first letters does
        leave(combo);
    };
    pick("FEmpresa", "Constructora Andina");
    EXPECT_EQ(window.findChild<QLineEdit*>("FCEmpresa")->text(), "900");
    pick("FObra", "Puente");
    EXPECT_EQ(window.findChild<QLineEdit*>("FCObra")->text(), "9003");
    EXPECT_EQ(window.findChild<QComboBox*>("FFRente")->currentText(), "Unico");
    pick("FLista", "Losa 1");
    // The chain filled the client and project codes and the front, so the list's three elements
    // load.
    ASSERT_EQ(window.elementos().rowCount(), 3);

    // Passing through the pickers again keeps the list and its elements.
    for (const char* name : {"FEmpresa", "FObra", "FFRente", "FLista"})
        leave(window.findChild<QComboBox*>(name));
    // Leaving a picker whose entry did not change reloads nothing.
    EXPECT_EQ(window.findChild<QComboBox*>("FLista")->currentText(), "Losa 1");
    EXPECT_EQ(window.elementos().rowCount(), 3);
    // Its list opening is no leaving.
    auto* obra = window.findChild<QComboBox*>("FObra");
    obra->setCurrentIndex(obra->findText("Torre Norte"));
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    // A popup-reason focus-out, as when the drop-down opens, is ignored, so the old project code
    // and grid remain.
    QApplication::sendEvent(obra, &popup);
    EXPECT_EQ(window.findChild<QLineEdit*>("FCObra")->text(), "9003");
    EXPECT_EQ(window.elementos().rowCount(), 3);
    leave(obra);
    // The real leave applies Torre Norte: its code becomes 9002 and the grid empties because no
    // list is chosen.
    EXPECT_EQ(window.findChild<QLineEdit*>("FCObra")->text(), "9002");
    EXPECT_EQ(window.elementos().rowCount(), 0);
}
