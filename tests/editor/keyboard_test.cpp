// The editor at the keyboard: real key events in an active window, Enter to
// move on, the help line with the focus, and a deleted row brought back.
#include "dialogs.h"
#include "fixture.h"

#include "editor/bars/bargrid.h"
#include "editor/items/MeshGrid.h"
#include "editor/items/StockGrid.h"
#include "editor/shapes/dimensions.h"
#include "ui/QtPrompter.h"
#include "ui/ShortcutsWaitForDialogs.h"
#include "ui/SheetView.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QUndoStack>
#include <QVBoxLayout>

using namespace editor;

namespace {

class KeyboardTest : public EditorWindowTest {
protected:
    void SetUp() override {
        openEditor(1);
        openElement();
        showWindow();
    }
    QString cell(int col, int row = 1) { return form->bars().text(col, row); }
    std::pair<int, int> active() { return {form->bars().activeCol(), form->bars().activeRow()}; }
    QString help() { return form->findChild<QLabel*>("Ayudacon")->text(); }
    bool inGrid(QWidget* grid) {
        QWidget* f = QApplication::focusWidget();
        return f && (f == grid || grid->isAncestorOf(f));
    }
    void startAt(int col, int row) {
        form->barView()->setFocus();
        form->barView()->setActiveCell(col, row);
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(KeyboardTest, EnterGoesFromTheMarkToThePiecesAndOnToTheNextRowsMark) {
    startAt(BarCol::Marca, 1);
    typeKeys("6600R"); // a straight bar: the mark fills the row
    EXPECT_EQ(cell(BarCol::Diametro), "6");
    EXPECT_EQ(active(), std::pair(BarCol::Cantidad, 1));
    EXPECT_TRUE(inGrid(form->barView()));
    EXPECT_EQ(help(), "Digite la cantidad de barras de un elemento");
    typeKeys("5");
    EXPECT_EQ(active(), std::pair(BarCol::Marca, 2));

    // Enter on an empty mark: the row is typed by size, shape and dimensions.
    typeKeys("");
    EXPECT_EQ(active(), std::pair(BarCol::Diametro, 2));
    EXPECT_EQ(help(), "Selecione el Diametro de la barra que va a usar");
    typeKeys("5");
    EXPECT_EQ(active(), std::pair(BarCol::NFigura, 2));
    typeKeys("ESCUADRA");
    ASSERT_EQ(cell(BarCol::Figura, 2), "101");
    ASSERT_TRUE(inGrid(form->medidasView()));
    // The leg A keeps its default: the focus is on C.
    EXPECT_EQ(help(), "Digite la medida C de la figura en cm; Enter pasa a la siguiente");
    typeKeys("275"); // the last dimension completes the row
    EXPECT_EQ(cell(BarCol::Longitud, 2), "300");
    EXPECT_TRUE(inGrid(form->barView()));
    EXPECT_EQ(active(), std::pair(BarCol::Cantidad, 2));
    typeKeys("2");
    EXPECT_EQ(active(), std::pair(BarCol::Marca, 3));
    // A stirrup: the help line names each dimension as Enter moves to it.
    typeKeys("3100E");
    ASSERT_TRUE(inGrid(form->medidasView()));
    EXPECT_EQ(help(), "Digite la medida C de la figura en cm; Enter pasa a la siguiente");
    typeKeys("20");
    ASSERT_TRUE(inGrid(form->medidasView()));
    EXPECT_EQ(help(), "Digite la medida E de la figura en cm; Enter pasa a la siguiente");
    EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.texts().join("|").toStdString();
}

TEST_F(KeyboardTest, AMarkRefusedStaysInItsCellAndTheHelpLineFollowsTheHeader) {
    startAt(BarCol::Marca, 1);
    typeKeys("2900R"); // a product not made
    ASSERT_FALSE(prompter.prompts().isEmpty());
    EXPECT_TRUE(cell(BarCol::Marca).isEmpty());
    EXPECT_EQ(active(), std::pair(BarCol::Marca, 1));

    form->findChild<QComboBox*>("FPlano")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(help(), "Digite el plano de el elemento");
    form->findChild<QLineEdit*>("FCantidad")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(help(), "Digite la cantidad de elementos iguales");
}

TEST_F(KeyboardTest, BorrarFilaIsUndoneWithCtrlZAndRedoneWithCtrlYOrCtrlShiftZ) {
    startAt(BarCol::Marca, 1);
    typeKeys("6600R");
    typeKeys("5");
    typeKeys("4350L");
    typeKeys("3");
    const QString both = form->findChild<QLabel*>("FPesoE")->text();
    ASSERT_EQ(cell(BarCol::Marca, 2), "4350L");
    form->borrarFila(1);
    ASSERT_EQ(cell(BarCol::Marca, 1), "4350L");
    EXPECT_NE(form->findChild<QLabel*>("FPesoE")->text(), both);

    form->barView()->setFocus();
    QTest::keyClick(form->barView(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cell(BarCol::Marca, 1), "6600R");
    EXPECT_EQ(cell(BarCol::Cantidad, 1), "5");
    EXPECT_EQ(cell(BarCol::Marca, 2), "4350L");
    EXPECT_NEAR(form->bars().number(BarCol::PesoT, 1), 5 * 6 * 2.235, 1e-9);
    EXPECT_EQ(form->findChild<QLabel*>("FPesoE")->text(), both);
    for (const QKeyCombination redo :
         {QKeyCombination(Qt::ControlModifier, Qt::Key_Y),
          QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)}) {
        QTest::keyClick(form->barView(), redo.key(), redo.keyboardModifiers());
        EXPECT_EQ(cell(BarCol::Marca, 1), "4350L");
        QTest::keyClick(form->barView(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(cell(BarCol::Marca, 1), "6600R");
    }
    // The edits before the deletion are still undoable, in order.
    QTest::keyClick(form->barView(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(cell(BarCol::Cantidad, 2).isEmpty());
}

TEST_F(EditorWindowTest, EnterWalksTheHeaderInOrderAndEndsInTheBarGridsFirstRow) {
    openEditor(1);
    showWindow();
    auto* cliente = form->findChild<QComboBox*>("FCliente");
    cliente->setFocus();
    QApplication::processEvents();
    const struct {
        const char* typed;
        const char* next; // the field Enter leads to
    } path[] = {{"Constructora Andina", "FObra"}, {"Torre Norte", "FFRente"}, {"", "FLista"},
                {"Losa 1", "FElemento"},          {"VIGA", "FPlano"},         {"", "FCantidad"}};
    for (const auto& step : path) {
        SCOPED_TRACE(step.typed);
        QTest::keyClicks(QApplication::focusWidget(), step.typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        // A combo box's line edit stands for the combo box.
        if (qobject_cast<QComboBox*>(focused->parentWidget())) focused = focused->parentWidget();
        EXPECT_EQ(focused->objectName(), step.next);
    }
    QTest::keyClicks(QApplication::focusWidget(), "2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(form->barView()->hasFocus());
    EXPECT_EQ(form->bars().activeCol(), BarCol::Marca);
    EXPECT_EQ(form->bars().activeRow(), 1);
    EXPECT_EQ(form->key().elemento, "VIGA");
    EXPECT_EQ(form->entry().quantity(), "2");
    EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.texts().join("|").toStdString();

    // Tab takes the same path; the buttons come after the grid.
    cliente->setFocus();
    QStringList tabbed;
    for (int i = 0; i < 8; ++i) {
        // Inside the grid Tab goes from cell to cell: Ctrl+Tab leaves it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                        i == 7 ? Qt::ControlModifier : Qt::NoModifier);
        QWidget* focused = QApplication::focusWidget();
        if (qobject_cast<QComboBox*>(focused->parentWidget())) focused = focused->parentWidget();
        tabbed << focused->objectName();
    }
    EXPECT_EQ(tabbed, QStringList({"FObra", "FFRente", "FLista", "FElemento", "FPlano", "FCantidad",
                                   "Lista", "Grabar"}));
}

// A real question box takes the keyboard from "Cliente" while it asks: that
// is not leaving the field, so the question comes once. Answered "Sí", the
// editor makes way for the client window and goes, with nothing of it left
// running; answered "No", the user stays in "Cliente".
TEST_F(EditorWindowTest, AnUnknownClientIsOfferedOnceWhateverTheAnswer) {
    openEditor(1);
    form.reset();
    QWidget main; // the main window, which the boxes belong to
    auto* within = new QVBoxLayout(&main);
    main.resize(1400, 800);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    ui::QtPrompter dialogs(&main);
    context.prompter = &dialogs;
    QStringList opened;
    context.openWindow = [&opened](const QString& key) {
        opened << key;
        return nullptr;
    };
    for (const Qt::Key answer : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(answer == Qt::Key_Return ? "Si" : "No");
        opened.clear();
        // The editor in a frame that goes when closed, as in the main window.
        auto* frame = new QWidget(&main);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<EditorWindow> editor = new EditorWindow(context, frame);
        (new QVBoxLayout(frame))->addWidget(editor);
        within->addWidget(frame);
        frame->show();
        auto* cliente = editor->findChild<QComboBox*>("FCliente");
        cliente->setFocus();
        KeyOnDialogs key(answer);
        ASSERT_TRUE(typeKeys("Nueva Constructora", "Cliente"));
        const bool yes = answer == Qt::Key_Return;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return key.said.size() == 1 && editor.isNull() == yes &&
                       QApplication::activeWindow();
            },
            2000));
        EXPECT_EQ(key.said, QStringList{"Este Cliente no existe desea Crearlo"});
        EXPECT_EQ(opened, yes ? QStringList{"Empresas"} : QStringList());
        if (editor) {
            QWidget* focused = QApplication::focusWidget();
            EXPECT_TRUE(focused == cliente || cliente->isAncestorOf(focused));
            delete frame;
        }
    }
}

// Qt tries a window's shortcuts before it holds its keys for a dialog, and
// the window manager activates a new dialog a moment after it shows: Alt+C
// typed right after a refused mark closed the editor from under its own
// warning, and answering the warning then ran the mark's check on the
// closed editor. The window waits for its dialog.
TEST_F(EditorWindowTest, TheEditorsShortcutsWaitWhileItsWarningIsOpen) {
    ui::ShortcutsWaitForDialogs::install();
    openEditor(1);
    form.reset();
    QMdiArea main; // the editor as the main window holds it: closed, it goes
    ui::QtPrompter dialogs(&main);
    context.prompter = &dialogs;
    QPointer<EditorWindow> editor = new EditorWindow(context);
    QMdiSubWindow* sub = main.addSubWindow(editor);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    main.resize(1400, 800);
    main.show();
    sub->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    openElement(*editor, "Losa 1", "VIGA");
    editor->barView()->setFocus();
    editor->barView()->setActiveCell(BarCol::Marca, 1);

    QStringList said; // by the dialogs over the warning
    KeyOnDialogs key(Qt::Key_Return, [&] {
        // The warning is shown but the window manager has not moved the
        // keyboard to it yet.
        QApplication::setActiveWindow(&main);
        KeyOnDialogs over(Qt::Key_Return);
        QTest::keyClick(main.focusWidget(), Qt::Key_C, Qt::AltModifier);
        QTest::qWait(300); // a button clicks itself a moment after its shortcut
        said = over.said;
    });
    EXPECT_TRUE(typeKeys("2900R", "Marca")); // a product not made
    ASSERT_TRUE(QTest::qWaitFor([&] { return !key.said.isEmpty(); }, 2000));
    QTest::qWait(300);
    // Nothing asked to close the editor: the warning alone was up.
    ASSERT_FALSE(key.said.isEmpty());
    for (const QString& text : key.said + said)
        EXPECT_EQ(text, "Este producto no se fabrica, Por favor digite Otro");
    ASSERT_FALSE(editor.isNull());
    EXPECT_TRUE(editor->bars().text(BarCol::Marca, 1).isEmpty());
}

TEST_F(KeyboardTest, AfterNuevoWhatIsTypedNextNamesTheNewElementOrList) {
    struct Case {
        int option; // of "Limpiar"
        const char* field;
    };
    for (const Case c : {Case{1, "FElemento"}, Case{0, "FLista"}}) {
        SCOPED_TRACE(c.field);
        startAt(BarCol::Marca, 1);
        typeKeys("6600R");
        typeKeys("5");
        prompter.pick(c.option);
        if (c.option == 1) prompter.answer(ui::Answer::No);
        form->findChild<QPushButton*>("Nuevo")->click();
        QApplication::processEvents();
        ASSERT_FALSE(prompter.pending());
        EXPECT_TRUE(inGrid(form->findChild<QWidget*>(c.field)))
            << (QApplication::focusWidget()
                    ? QApplication::focusWidget()->objectName().toStdString()
                    : "none");
        if (c.option == 0) openElement();
        else form->chooseElement("VIGA");
    }
}

TEST_F(KeyboardTest, ChoosingTheStockOrMeshElementByKeyboardGoesOnInItsGrid) {
    struct Case {
        const char* element;
        QWidget* (*grid)(EditorWindow&);
    };
    const Case cases[] = {
        {"Productos Stock", [](EditorWindow& f) -> QWidget* { return f.stockGrid()->view(); }},
        {"Malla Estandar", [](EditorWindow& f) -> QWidget* { return f.meshGrid()->view(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        auto* elemento = form->findChild<QComboBox*>("FElemento");
        elemento->setFocus();
        elemento->clearEditText();
        QApplication::processEvents();
        typeKeys(c.element);
        EXPECT_TRUE(inGrid(c.grid(*form)))
            << (QApplication::focusWidget()
                    ? QApplication::focusWidget()->objectName().toStdString()
                    : "none");
    }
}

TEST_F(KeyboardTest, AStockElementTypedInFullWithoutItsCompletionIsChosenToo) {
    // Typed fast, the completion list never picked: Enter alone.
    auto* elemento = form->findChild<QComboBox*>("FElemento");
    elemento->setFocus();
    QApplication::processEvents();
    elemento->setEditText("Productos Stock");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
    EXPECT_EQ(form->visibleKind(), LineKind::Stock);
    EXPECT_EQ(form->key().numero, "PS001");
    EXPECT_FALSE(form->findChild<QComboBox*>("FPlano")->isEnabled());
    EXPECT_TRUE(inGrid(form->stockGrid()->view()));
}
