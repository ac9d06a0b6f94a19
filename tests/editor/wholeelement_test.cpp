// A whole element typed at the keyboard only, with the program's real
// dialogs answered by Enter, saved with Alt+G and loaded again.
#include "fixture.h"

#include "editor/bars/bargrid.h"
#include "ui/QtPrompter.h"
#include "ui/SheetView.h"

#include <QLabel>
#include <QTimer>

using namespace editor;

namespace {

// Presses Enter on each dialog the program opens, keeping what it said.
class EnterOnDialogs {
public:
    EnterOnDialogs() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) return;
            QStringList texts;
            for (QLabel* l : dialog->findChildren<QLabel*>())
                if (!l->text().isEmpty()) texts << l->text();
            said << texts.join(' ');
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        timer_.start();
    }
    QStringList said;

private:
    QTimer timer_;
};

} // namespace

TEST_F(EditorWindowTest, AWholeElementTypedAtTheKeyboardIsSavedWithAltGAndLoadedAgain) {
    openEditor(1);
    ui::QtPrompter dialogs;
    editor::Form3::addDialogs(dialogs);
    context.prompter = &dialogs;
    form = std::make_unique<editor::Form3>(context); // with the real dialogs
    dialogs.setParent(form.get());
    showWindow();
    EnterOnDialogs enter;
    form->findChild<QComboBox*>("FCliente")->setFocus();
    for (const char* typed : {"Constructora Andina", "Torre Norte", "", "Losa 1", "COLUMNA", "", "2"}) {
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
    ASSERT_TRUE(form->barView()->hasFocus());

    // Ten rows by their marks, each with its pieces.
    const char* marks[] = {"3450R", "4600R", "5900R", "6450R", "7300R", "8600R", "4350L", "5300L", "6400L", "3200L"};
    for (const char* mark : marks) {
        SCOPED_TRACE(mark);
        typeKeys(mark);
        ASSERT_EQ(form->bars().activeCol(), BarCol::Cantidad) << enter.said.join("|").toStdString();
        typeKeys("4");
    }
    // By size, shape and dimensions: a leg of 20 is short for size 5, and
    // Enter keeps it ("Si") with the row flagged for fabrication.
    typeKeys("");
    typeKeys("5");
    typeKeys("ESCUADRA");
    // The focus is on C, the first dimension without a value: up to the leg.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    const int before = enter.said.size();
    typeKeys("20");
    EXPECT_GT(enter.said.size(), before);
    typeKeys("280");
    typeKeys("6");
    // A stirrup: its 135° hooks are the shape's own.
    typeKeys("");
    typeKeys("3");
    typeKeys("ESTRIBO");
    typeKeys("20");
    typeKeys("30");
    typeKeys("12");
    EXPECT_EQ(form->bars().activeRow(), 13);

    QTest::keyClick(form.get(), Qt::Key_G, Qt::AltModifier);
    QApplication::processEvents();
    const auto stored = [this](const QString& what, int fila) {
        return db->scalar("Select " + what + " From ListaD Where Elemento = 'COLUMNA' And Fila = ?", {fila}).toString();
    };
    ASSERT_EQ(db->scalar("Select count(*) From ListaD Where Elemento = 'COLUMNA' And Tipo = 'FI'").toInt(), 12)
        << enter.said.join("|").toStdString();
    EXPECT_EQ(stored("MarcaL", 1), "3450R");
    EXPECT_EQ(stored("Total", 1), "8"); // 2 elements x 4
    EXPECT_EQ(stored("Figura", 11), "101");
    EXPECT_EQ(stored("L1", 11), "20");
    EXPECT_EQ(stored("Longitud", 11), "300");
    EXPECT_EQ(stored("Fabricacion", 11), "2");
    EXPECT_EQ(stored("Figura", 12), "501");
    EXPECT_EQ(stored("Cantidad", 12), "12");

    form->entry().reset();
    form->loadElement();
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(form->bars().text(BarCol::Marca, r), marks[r - 1]);
    EXPECT_EQ(form->bars().text(BarCol::Figura, 12), "501");
    EXPECT_EQ(form->key().elemento, "COLUMNA");
}
