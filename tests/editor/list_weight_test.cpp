// "Peso Cartilla" while the user types the list's name instead of picking it.
#include "fixture.h"

#include "editor/bars/bargrid.h"
#include "editor/shapes/dimensions.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace editor;

namespace {

class TypedListWeight : public EditorWindowTest {
protected:
    void SetUp() override {
        openEditor(1);
        form->resize(1400, 800);
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // VIGA of size 4: 5 pieces of 3 m, 14.91 kg.
    void typeRow(int row) {
        type(BarCol::Diametro, row, "4");
        type(BarCol::NFigura, row, "RECTA");
        form->medidas().userEdit(DimCol::Dim, 1, "300");
        type(BarCol::Cantidad, row, "5");
    }
    // Text typed into a header field and Enter, as a fast user does.
    void typeInto(const char* field, const QString& text) {
        auto* edit = form->findChild<QComboBox*>(field)->lineEdit();
        // Focus moves the grid asked for come first.
        for (int i = 0; i < 4; ++i) QApplication::processEvents();
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        for (int i = 0; i < 4; ++i) QApplication::processEvents();
    }
    QString label(const char* name) { return form->findChild<QLabel*>(name)->text(); }
};

// A list name typed over a chosen list names the list the element goes to:
// the weight shown and the elements offered are that list's.
TEST_F(TypedListWeight, TheListTypedOverAChosenOneGivesTheWeightAndTheTypedElements) {
    openElement("Losa 1", "VIGA");
    typeRow(1);
    ASSERT_TRUE(form->grabar()) << prompter.texts().join("|").toStdString();
    form->chooseList("Losa 1");
    form->chooseElement("COLUMNA");
    typeRow(1);
    EXPECT_EQ(label("FPesoL"), "30");

    typeInto("FLista", "Losa 2");
    EXPECT_EQ(label("FPesoE"), "15");
    EXPECT_EQ(label("FPesoL"), "15");
    EXPECT_EQ(form->findChild<QComboBox*>("ElementosD")->count(), 0);
    EXPECT_EQ(form->bars().text(BarCol::Diametro, 1), "4") << "the element on screen stays";
    ASSERT_TRUE(form->grabar()) << prompter.texts().join("|").toStdString();
    EXPECT_EQ(db->scalar("Select Coalesce(PesoP, 0) From Lista Where Lista = 'Losa 2'").toDouble(),
              0);

    // The name of a stored list typed in full is that list chosen.
    typeInto("FLista", "Losa 1");
    EXPECT_EQ(label("FPesoL"), "15");
    EXPECT_EQ(form->findChild<QComboBox*>("ElementosD")->count(), 1);
}

// The whole header typed, none of it picked.
TEST_F(TypedListWeight, AFirstListTypedWeighsWhatIsTyped) {
    form->chooseClient("Constructora Andina");
    form->chooseProject("Torre Norte");
    typeInto("FLista", "Losa 9");
    typeInto("FElemento", "V-17");
    typeInto("FPlano", "1");
    typeRow(1);
    EXPECT_EQ(label("FPesoE"), "15");
    EXPECT_EQ(label("FPesoL"), "15");
}

} // namespace
