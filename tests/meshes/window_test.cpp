// "Mallas Especiales" at the keyboard: a name and Enter, two lines typed
// value by value with Enter, the totals and the drawing on screen, Alt+G,
// and the element opened again in a fresh window.
#include "fixture.h"

#include "meshes/MeshDrawing.h"
#include "meshes/SpecialMeshWindow.h"
#include "meshes/columns.h"
#include "ui/SheetView.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace meshes;
using namespace meshes::SpecialCol;

namespace meshes_test {
namespace {

class WindowTest : public MeshTest {
protected:
    void SetUp() override {
        MeshTest::SetUp();
        context_.folder = folder_.folder();
        context_.db = db_.get();
        context_.prompter = &prompter_;
    }
    std::unique_ptr<SpecialMeshWindow> open() {
        auto w = std::make_unique<SpecialMeshWindow>(context_);
        w->resize(1300, 750);
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        EXPECT_TRUE(w->openList({"C01", "O1", "Unico", "Losa 1", {}, {}, {}}));
        QApplication::processEvents();
        return w;
    }
    // Each key where the focus is (the first opens the cell's editor), then
    // Enter; the cell editor commits from the event loop.
    static void typeKeys(const QString& keys) {
        for (QChar c : keys + QLatin1Char('\r')) {
            QWidget* focused = QApplication::focusWidget();
            ASSERT_TRUE(focused) << "no widget has the focus for " << keys.toStdString();
            if (c == QLatin1Char('\r')) QTest::keyClick(focused, Qt::Key_Return);
            else QTest::keyClick(focused, c.toLatin1());
        }
        for (int i = 0; i < 4; ++i) QApplication::processEvents();
    }
    static std::pair<int, int> active(SpecialMeshWindow& w) {
        return {w.designer().lines().activeCol(), w.designer().lines().activeRow()};
    }
    ui::Context context_;
};

TEST_F(WindowTest, TwoLinesTypedWithEnterAreTotalledDrawnSavedAndOpenedAgain) {
    auto w = open();
    ASSERT_EQ(QApplication::focusWidget(), w->elementField());
    typeKeys("Losa N2");
    ASSERT_EQ(w->designer().element(), "Losa N2");
    ASSERT_TRUE(w->grid()->hasFocus());
    EXPECT_EQ(active(*w), std::pair(Cantidad, 1));

    for (const char* v : {"10", "600", "235", "6", "15", "6", "15", "7.5"}) typeKeys(v);
    EXPECT_EQ(active(*w), std::pair(PeloLongInf, 1));
    for (int i = 0; i < 5; ++i) typeKeys(""); // the overhangs and counts that followed
    EXPECT_EQ(active(*w), std::pair(Cantidad, 2));
    for (const char* v : {"3", "500", "200", "8", "10", "5", "25", "", "", "", "", "20", "20"})
        typeKeys(v);
    EXPECT_EQ(active(*w), std::pair(Cantidad, 3));
    EXPECT_TRUE(prompter_.prompts().isEmpty()) << prompter_.texts().join('\n').toStdString();

    auto* totals = w->findChild<QLabel*>("Totales");
    EXPECT_EQ(totals->text(), "Total Losa N2:   13 mallas   171.00 m²   558.67 kg");
    // The drawing follows the line the cursor is on.
    w->grid()->setActiveCell(Cantidad, 1);
    QApplication::processEvents();
    EXPECT_EQ(w->drawing()->sketch().transWires.size(), 40u);
    EXPECT_EQ(w->drawing()->sketch().longWires.size(), 16u);
    EXPECT_EQ(w->drawing()->sketch().longLabel, "16 Ø6 c/15");
    testing_support::saveShot(w.get(), "mallas-especiales");

    // "&Grabar" clicks itself a moment after its shortcut, as a pressed button shows.
    QSignalSpy saved(w->findChild<QPushButton*>("Grabar"), &QPushButton::clicked);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    ASSERT_TRUE(saved.wait(2000));
    ASSERT_FALSE(w->designer().modified());
    EXPECT_EQ(scalar("SELECT count(*) FROM DigitaDMallas WHERE Numero = 'Losa N2'").toInt(), 2);

    auto again = open();
    ASSERT_EQ(again->elementField()->count(), 1);
    typeKeys("Losa N2");
    for (int row : {1, 2}) {
        ASSERT_TRUE(again->designer().line(row)) << row;
        EXPECT_EQ(*again->designer().line(row), *w->designer().line(row)) << row;
    }
    EXPECT_EQ(again->findChild<QLabel*>("Totales")->text(), totals->text());
    w->close();
    again->close();
    EXPECT_FALSE(prompter_.pending());
}

} // namespace
} // namespace meshes_test
