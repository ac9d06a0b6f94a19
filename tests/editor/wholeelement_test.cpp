// A whole element typed at the keyboard only, with the program's real
// dialogs answered by Enter, saved with Alt+G and loaded again.
#include "dialogs.h"
#include "fixture.h"

#include "editor/bars/bargrid.h"
#include "ui/QtPrompter.h"
#include "ui/SheetView.h"

#include <QPushButton>
#include <QSignalSpy>

using namespace editor;

TEST_F(EditorWindowTest, AWholeElementTypedAtTheKeyboardIsSavedWithAltGAndLoadedAgain) {
    openEditor(1);
    ui::QtPrompter dialogs;
    editor::EditorWindow::addDialogs(dialogs);
    context.prompter = &dialogs;
    // The header typed from "Cliente" to "Cantidad", Enter after each field.
    const auto typeHeader = [this](const char* cantidad) {
        form->findChild<QComboBox*>("FCliente")->setFocus();
        const std::pair<const char*, const char*> header[] = {{"Cliente", "Constructora Andina"},
                                                              {"Obra", "Torre Norte"},
                                                              {"Sector", ""},
                                                              {"Cartilla", "Losa 1"},
                                                              {"Elemento", "COLUMNA"},
                                                              {"Plano", ""},
                                                              {"Cantidad", cantidad}};
        for (const auto& [field, typed] : header)
            if (!typeKeys(typed, field)) return false;
        return true;
    };
    form = std::make_unique<editor::EditorWindow>(context); // with the real dialogs
    dialogs.setParent(form.get());
    showWindow();
    KeyOnDialogs enter(Qt::Key_Return);
    ASSERT_TRUE(typeHeader("2"));
    ASSERT_TRUE(form->barView()->hasFocus());

    // Ten rows by their marks, each with its pieces.
    const char* marks[] = {"3450R", "4600R", "5900R", "6450R", "7300R",
                           "8600R", "4350L", "5300L", "6400L", "3200L"};
    for (const char* mark : marks) {
        SCOPED_TRACE(mark);
        ASSERT_TRUE(typeKeys(mark, "Marca"));
        ASSERT_EQ(form->bars().activeCol(), BarCol::Cantidad) << enter.said.join("|").toStdString();
        ASSERT_TRUE(typeKeys("4", "Cantidad"));
    }
    // By size, shape and dimensions: a leg of 20 is short for size 5, and
    // Enter keeps it ("Si") with the row flagged for fabrication.
    ASSERT_TRUE(typeKeys("", "Marca"));
    ASSERT_TRUE(typeKeys("5", "Diametro"));
    ASSERT_TRUE(typeKeys("ESCUADRA", "Figura"));
    // The focus is on C, the first dimension without a value: up to the leg.
    ASSERT_TRUE(keyTo("C", Qt::Key_Up));
    ASSERT_TRUE(typeKeys("20", "A"));
    ASSERT_EQ(enter.said.size(), 1);
    EXPECT_TRUE(enter.said[0].contains("gancho")) << enter.said[0].toStdString();
    ASSERT_TRUE(typeKeys("280", "C"));
    ASSERT_TRUE(typeKeys("6", "Cantidad"));
    // A stirrup: its 135° hooks are the shape's own.
    ASSERT_TRUE(typeKeys("", "Marca"));
    ASSERT_TRUE(typeKeys("3", "Diametro"));
    ASSERT_TRUE(typeKeys("ESTRIBO", "Figura"));
    ASSERT_TRUE(typeKeys("20", "A"));
    ASSERT_TRUE(typeKeys("30", "B"));
    ASSERT_TRUE(typeKeys("12", "Cantidad"));
    EXPECT_EQ(form->bars().activeRow(), 13);

    // "&Grabar" clicks itself a moment after its shortcut, as a pressed button shows.
    QSignalSpy saved(form->findChild<QPushButton*>("Grabar"), &QPushButton::clicked);
    ASSERT_TRUE(keyTo("Grabar", Qt::Key_G, Qt::AltModifier));
    ASSERT_TRUE(saved.wait(2000));
    const auto stored = [this](const QString& what, int fila) {
        return db
            ->scalar("Select " + what + " From ListaD Where Elemento = 'COLUMNA' And Fila = ?",
                     {fila})
            .toString();
    };
    ASSERT_EQ(db->scalar("Select count(*) From ListaD Where Elemento = 'COLUMNA' And Tipo = 'FI'")
                  .toInt(),
              12)
        << enter.said.join("|").toStdString();
    EXPECT_EQ(stored("MarcaL", 1), "3450R");
    EXPECT_EQ(stored("MarcaL", 10), "3200L");
    EXPECT_EQ(stored("Total", 1), "8"); // 2 elements x 4
    EXPECT_EQ(stored("Figura", 11), "101");
    EXPECT_EQ(stored("L1", 11), "20");
    EXPECT_EQ(stored("Longitud", 11), "300");
    EXPECT_EQ(stored("Fabricacion", 11), "2");
    EXPECT_EQ(stored("Figura", 12), "501");
    // Its sides between the two hooks, and their length in the cut.
    EXPECT_EQ(stored("L3", 12), "20");
    EXPECT_EQ(stored("L4", 12), "30");
    EXPECT_EQ(stored("L7", 12), "11");
    EXPECT_EQ(stored("Longitud", 12), "122");
    EXPECT_EQ(stored("Total", 12), "24");
    EXPECT_EQ(enter.said.size(), 1) << enter.said.join("|").toStdString();

    // A new editor window finds the element by the same keys: "Plano" loads it.
    form = std::make_unique<editor::EditorWindow>(context);
    dialogs.setParent(form.get());
    showWindow();
    ASSERT_TRUE(typeHeader(""));
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(form->bars().text(BarCol::Marca, r), marks[r - 1]);
    EXPECT_EQ(form->bars().text(BarCol::Cantidad, 1), "4");
    EXPECT_EQ(form->bars().text(BarCol::Figura, 11), "101");
    EXPECT_EQ(form->bars().text(BarCol::Figura, 12), "501");
    EXPECT_EQ(form->entry().quantity(), "2");
}
