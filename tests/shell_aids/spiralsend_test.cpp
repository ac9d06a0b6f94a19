// "&Enviar" of the spiral calculator reaches the bar-list editor through the
// main window.
#include "editor/EditorWindow.h"
#include "editor/model/lines.h"
#include "shell/MainWindow.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace BarCol = editor::BarCol;

// The spiral calculator's send button must append its two rows to the editor's open element
// without touching the row already there.
TEST(SpiralSending, EnviarTypesBothRowsIntoTheOpenElement) {
    testing_support::TestFolder folder;
    testing_support::ScriptedPrompter prompter;
    shell::MainWindow main(folder.folder(), prompter);
    main.load();
    main.show();
    // Both inserts below need the store, so a failed load stops the test here.
    store::Database* db = main.context().db;
    ASSERT_NE(db, nullptr);
    // A client and a project for it are seeded so the editor's client and project choices can find
    // them by name.
    db->execute("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora "
                "Andina', 9002)");
    db->execute("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) "
                "Values ('900', '9002', 'Torre Norte', 1, 1)");

    auto* form = qobject_cast<editor::EditorWindow*>(main.openWindow(QStringLiteral("Form3")));
    ASSERT_NE(form, nullptr);
    form->chooseClient("Constructora Andina");
    form->chooseProject("Torre Norte");
    form->chooseList("Pilotes");
    form->chooseElement("PILOTE");
    // Row 1 is filled by hand first, so the test can prove the sent rows land after it instead of
    // overwriting it.
    form->bars().userEdit(BarCol::Marca, 1, "6600R");
    form->bars().userEdit(BarCol::Cantidad, 1, "4");

    QWidget* spirals = main.openWindow(QStringLiteral("Espirales"));
    ASSERT_NE(spirals, nullptr);
    const std::pair<const char*, const char*> typed[] = {
        {"Text1", "40"}, {"Text2", "10"}, {"Text5", "600"}, {"Text8", "30"}, {"Text9", "10"}};
    // Each value is typed key by key, so the calculator reacts as it would to a user.
    for (const auto& [field, text] : typed)
        QTest::keyClicks(spirals->findChild<QLineEdit*>(field), text);
    auto* enviar = spirals->findChild<QPushButton*>("Enviar");
    // Send must be enabled once these five fields hold values.
    ASSERT_TRUE(enviar->isEnabled());
    QTest::mouseClick(enviar, Qt::LeftButton);

    // Row 1 keeps its mark. Rows 2 and 3 carry the calculator's output.
    EXPECT_EQ(form->bars().text(BarCol::Marca, 1), "6600R");
    EXPECT_EQ(form->bars().text(BarCol::Marca, 2), "31199ES");
    EXPECT_EQ(form->bars().text(BarCol::Cantidad, 2), "64");
    EXPECT_EQ(form->bars().text(BarCol::Marca, 3), "3181ES");
    EXPECT_EQ(form->bars().text(BarCol::Longitud, 3), "181");
    EXPECT_EQ(form->bars().text(BarCol::slotValor(2), 3), "40");
    // The send must raise no message. Any recorded texts are printed if it does.
    EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.texts().join("|").toStdString();
    EXPECT_TRUE(form->grabar());
    // After saving, exactly two stored rows of the list carry figure code 805.
    EXPECT_EQ(db->scalar("Select Count(*) From ListaD Where Lista = 'Pilotes' And Figura = '805'")
                  .toInt(),
              2);
    // The answer is queued before main goes out of scope, because destroying it closes the editor,
    // which asks a question.
    prompter.answer(ui::Answer::No); // closing: saved already
}
