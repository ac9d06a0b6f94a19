/*
 * Tests three editor widgets over the Figuras and GanchoP tables: the paged shape chooser, the
 * picture catalogue at four shapes a row, and the custom hook grid. Each test gets a fresh working
 * database from a TestFolder. The folder, database and scripted prompter reach the widgets through
 * one ui::Context. useShapes rewrites the shape table, and codes builds the expected slot list.
 * Widgets are driven by clicking named children with QTest, and their signals are counted with
 * QSignalSpy.
 */
#include "editor/shapes/CustomHooks.h"
#include "editor/shapes/ShapeCatalogue.h"
#include "editor/shapes/ShapePages.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "ui/SheetView.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace editor;
using testing_support::ScriptedPrompter;
using testing_support::TestFolder;

namespace {

class ShapesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The context holds a raw pointer to the database, so it is filled only after openWorking;
        // db owns the connection for the whole test.
        db = folder.openWorking();
        context.folder = folder.folder();
        context.db = db.get();
        context.prompter = &prompter;
    }
    // Replaces the catalogue by shapes "S01".."Snn" (names "Forma n").
    void useShapes(int count) {
        // Clearing first drops the shipped shapes, so codes start at S01. Every inserted shape has
        // a Null Imagen.
        db->execute("Delete From Figuras");
        for (int i = 1; i <= count; ++i)
            db->execute("Insert Into Figuras (Codigo, Nombre, Imagen) Values (?, ?, Null)",
                        QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')),
                        QStringLiteral("Forma %1").arg(i));
    }
    // Codes are zero-padded to two digits, then empty strings fill the list up to total; e.g.
    // codes(31, 32, 15) gives "S31", "S32" and thirteen empty entries.
    static QStringList codes(int from, int to, int total = kShapesPerPage) {
        QStringList out;
        for (int i = from; i <= to; ++i)
            out << QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'));
        while (out.size() < total) out << QString();
        return out;
    }
    void click(QWidget& parent, const QString& name) {
        // The lookup is by objectName, so the widgets must name their controls this way. A failed
        // ASSERT here returns from click only, not from the calling test.
        auto* w = parent.findChild<QWidget*>(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
    }

    TestFolder folder;
    std::unique_ptr<store::Database> db;
    ScriptedPrompter prompter;
    ui::Context context;
};

TEST_F(ShapesTest, PagesLoadTheFirstFifteenShapesAndPageForwardUntilTheLastPage) {
    // 32 shapes fill pages 1-15 and 16-30, and leave 31-32 on a third page.
    useShapes(32);
    ShapePages pages(context);
    pages.load();
    EXPECT_EQ(pages.slotCodes(), codes(1, 15));
    EXPECT_EQ(pages.slotNames()[0], "Forma 1");

    click(pages, "Siguiente");
    EXPECT_EQ(pages.slotCodes(), codes(16, 30));
    click(pages, "Siguiente");
    EXPECT_EQ(pages.slotCodes(), codes(31, 32));
    EXPECT_EQ(pages.slotNames()[2], ""); // emptied with the slot
    // Slot 14 empty: the last page stays.
    click(pages, "Siguiente");
    EXPECT_EQ(pages.slotCodes(), codes(31, 32));

    // A full last page with nothing after it stays too.
    useShapes(30);
    // load() starts again from the first shape, so two clicks are needed to reach 16-30 in the
    // shrunken catalogue.
    pages.load();
    click(pages, "Siguiente");
    EXPECT_EQ(pages.slotCodes(), codes(16, 30));
    click(pages, "Siguiente");
    EXPECT_EQ(pages.slotCodes(), codes(16, 30));
}

TEST_F(ShapesTest, PagesPageBackToTheShapesJustBeforeTheFirstOneShown) {
    // With 40 shapes, two Siguiente clicks reach 31-40, leaving five slots empty.
    useShapes(40);
    ShapePages pages(context);
    pages.load();
    click(pages, "Siguiente");
    click(pages, "Siguiente");
    EXPECT_EQ(pages.slotCodes(), codes(31, 40));
    click(pages, "Anterior");
    EXPECT_EQ(pages.slotCodes(), codes(16, 30));
    click(pages, "Anterior");
    EXPECT_EQ(pages.slotCodes(), codes(1, 15));
    // Nothing before the first shape: the first page again.
    click(pages, "Anterior");
    EXPECT_EQ(pages.slotCodes(), codes(1, 15));
}

TEST_F(ShapesTest, PagesBackFromTheFifthShapeShowOnlyTheFirstFour) {
    useShapes(20);
    // A page that starts at the fifth shape (left by a catalogue that changed).
    db->execute("Delete From Figuras Where Codigo In ('S01','S02','S03','S04')");
    ShapePages pages(context);
    pages.load();
    EXPECT_EQ(pages.slotCodes(), codes(5, 19));
    // The four shapes come back before paging, so Anterior finds exactly S01..S04 before S05 and
    // shows only them, not a full page.
    useShapes(20);
    click(pages, "Anterior");
    EXPECT_EQ(pages.slotCodes(), codes(1, 4));
}

TEST_F(ShapesTest, PagesClickOnAPictureChoosesItsShapeAndSalirAsksTheEditor) {
    useShapes(3);
    ShapePages pages(context);
    pages.load();
    QSignalSpy chosen(&pages, &ShapePages::shapeChosen);
    QSignalSpy exits(&pages, &ShapePages::exitRequested);
    // Slot names count from zero, so Figura1 is the second slot and holds S02.
    click(pages, "Figura1");
    click(pages, "Figura7"); // an empty slot chooses nothing
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), "S02");
    click(pages, "Salir");
    EXPECT_EQ(exits.count(), 1);
}

TEST_F(ShapesTest, PagesShowThePictureOnlyWhenTheFileExists) {
    db->execute("Delete From Figuras");
    db->execute("Insert Into Figuras (Codigo, Nombre, Imagen) Values ('001', 'Con', 'uno.png'), "
                "('002', 'Falta', 'no.png'), ('003', 'Nula', Null)");
    // Only uno.png is written. no.png names a file that is never created, and the third row has a
    // Null Imagen, so only slot 0 may get a pixmap.
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    // Pictures are looked up in the Catalogo subfolder of the context folder.
    QDir().mkpath(folder.file("Catalogo"));
    ASSERT_TRUE(img.save(folder.file("Catalogo/uno.png")));
    ShapePages pages(context);
    pages.load();
    EXPECT_EQ(pages.slotCodes().mid(0, 3), (QStringList{"001", "002", "003"}));
    auto picture = [&](int i) {
        return pages.findChild<QLabel*>(QStringLiteral("Figura%1").arg(i))->pixmap();
    };
    EXPECT_FALSE(picture(0).isNull());
    EXPECT_TRUE(picture(1).isNull());
    EXPECT_TRUE(picture(2).isNull());
}

TEST_F(ShapesTest, CatalogueHoldsFourPicturesARowAndAClickGivesTheCode) {
    useShapes(6);
    // Each picture name is the code plus ".jpg", so a cell's picture text can be matched to its
    // shape.
    db->execute("Update Figuras Set Imagen = Codigo || '.jpg'");
    ShapeCatalogue catalogue(context);
    catalogue.load();
    ui::Sheet& grid = catalogue.sheet();
    // Six shapes at four a row make two rows. text(column, row) counts from one, and each code
    // sits four columns to the right of its picture, e.g. S03.jpg at column 3 and S03 at column 7;
    // column 5 is hidden.
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.text(3, 1), "S03.jpg");
    EXPECT_EQ(grid.text(7, 1), "S03");
    EXPECT_EQ(grid.text(2, 2), "S06.jpg");
    EXPECT_EQ(grid.text(6, 2), "S06");
    EXPECT_EQ(grid.text(3, 2), "");
    EXPECT_TRUE(grid.isColumnHidden(5));
    EXPECT_EQ(grid.columnType(1), ui::CellType::Picture);

    QSignalSpy clicked(&catalogue, &ShapeCatalogue::shapeClicked);
    catalogue.resize(500, 300);
    catalogue.show();
    ui::SheetView* view = catalogue.view();
    // Sheet coordinates are one-based column then row, while the model index is zero-based row
    // then column. The widget is resized and shown first so visualRect gives a real cell area.
    auto clickCell = [&](int col, int row) {
        const QRect r = view->visualRect(view->model()->index(row - 1, col - 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    };
    clickCell(2, 2);
    clickCell(3, 2); // no shape there
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toString(), "S06");
    // Catalogue cells take no edits.
    EXPECT_FALSE(view->model()->flags(view->model()->index(0, 0)).testFlag(Qt::ItemIsEditable));
}

TEST_F(ShapesTest, CustomHooksAreStoredOnCloseAndShownOnTheNextOpen) {
    // Length 12 for size "4" and 30 for size "12".
    db->execute("Insert Into GanchoP (Diametro, Medida) Values ('4', 12), ('12', 30)");
    CustomHooks hooks(context);
    ui::Sheet& grid = hooks.sheet();
    // Before any toggle, the sheet already lists sizes in column 1: row 8 is "10" and row 9 is
    // blank. Column 1 is locked, and so is the length cell of the blank row.
    EXPECT_EQ(grid.text(1, 8), "10");
    EXPECT_EQ(grid.text(1, 9), "");
    EXPECT_TRUE(grid.isLocked(1, 1));
    EXPECT_TRUE(grid.isLocked(2, 9));

    // Opening loads the stored lengths into column 2, row by size.
    hooks.toggle();
    ASSERT_FALSE(hooks.isHidden());
    EXPECT_EQ(grid.text(2, 3), "12"); // size "4"
    grid.userEdit(2, 3, "");
    // Column 2, row 1 is size "2"; row 8 is size "10". Clearing row 3 removes size "4".
    grid.userEdit(2, 1, "7.5");
    grid.userEdit(2, 8, "15");
    hooks.toggle();
    EXPECT_TRUE(hooks.isHidden());

    // Closing rewrites the table from the grid. Size "4" was cleared and size "12" has no row on
    // the sheet, so only 2 and 10 remain.
    store::Cursor c = db->query("Select Diametro, Medida From GanchoP Order By Medida");
    QStringList stored;
    while (c.next()) stored << c.text(u"Diametro") + "=" + c.text(u"Medida");
    EXPECT_EQ(stored, (QStringList{"2=7.5", "10=15"}));

    // The cell is cleared on the hidden sheet. Reopening reloads from the table, so the stored 7.5
    // comes back.
    grid.clearCell(2, 1);
    hooks.toggle();
    EXPECT_EQ(grid.text(2, 1), "7.5");
    EXPECT_EQ(grid.text(2, 8), "15");
    EXPECT_EQ(grid.text(2, 3), "");
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_F(ShapesTest, CustomHooksRefuseALengthThatIsNotANumberAndKeepTheTable) {
    db->execute("Insert Into GanchoP (Diametro, Medida) Values ('4', 12)");
    CustomHooks hooks(context);
    hooks.toggle();
    // Row 5 is the size-6 row, and "doce" is not a number, so the close is refused.
    hooks.sheet().userEdit(2, 1, "8");
    hooks.sheet().userEdit(2, 5, "doce");
    hooks.toggle();
    // The grid stays open and the table keeps only its old row; the valid "8" typed in row 2 is
    // not written either.
    EXPECT_FALSE(hooks.isHidden());
    ASSERT_EQ(prompter.prompts().size(), 1);
    EXPECT_EQ(prompter.prompts()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(prompter.texts()[0].contains("doce"));
    EXPECT_TRUE(prompter.texts()[0].contains("diámetro 6"));
    store::Cursor c = db->query("Select Diametro, Medida From GanchoP");
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.text(u"Diametro"), "4");
    EXPECT_FALSE(c.next());

    // checkHookLengths returns an empty list when every length is valid. Letters, a sign, zero and
    // a comma decimal are rejected; surrounding spaces and an empty length pass.
    for (const char* bad : {"12a", "-3", "0", "1,5"})
        EXPECT_FALSE(checkHookLengths({{"4", bad}}).isEmpty()) << bad;
    for (const char* good : {"12", " 7.5 ", ""})
        EXPECT_TRUE(checkHookLengths({{"4", good}}).isEmpty()) << good;
}

TEST_F(ShapesTest, GanchoButtonOpensAndClosesTheGrid) {
    CustomHooks hooks(context);
    QWidget host;
    QPushButton* button = hooks.createButton(&host);
    EXPECT_EQ(button->text(), "Gancho");
    EXPECT_EQ(button->toolTip(), "Gancho Persoanalizado");
    // Each click on the button toggles the grid.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(hooks.isHidden());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(hooks.isHidden());
}

} // namespace
