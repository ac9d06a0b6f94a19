// The bar grid's wiring in the window: the shape pages and the keyboard.
#include "fixture.h"

#include "editor/bars/bargrid.h"
#include "editor/shapes/ShapePages.h"
#include "editor/shapes/dimensions.h"
#include "ui/SheetView.h"

using namespace editor;

namespace {

// Opens the editor in centimetres with list "Losa 1" and element "VIGA" chosen, so row 1 of the
// bar grid takes input.
class BarRowsTest : public EditorWindowTest {
protected:
    void SetUp() override {
        openEditor(1);
        openElement();
    }
    QString cell(int col, int row = 1) { return form->bars().text(col, row); }
};

} // namespace

TEST_F(BarRowsTest, TheShapePagesOpenForARowWithoutAShape) {
    type(BarCol::Diametro, 1, "4");
    // An emitted cellClicked stands in for a mouse click on the shape column; the pages show only
    // while the row has no shape.
    emit form->barView()->cellClicked(BarCol::NFigura, 1);
    EXPECT_FALSE(form->shapePages()->isHidden());
    type(BarCol::NFigura, 1, "ESCUADRA");
    emit form->barView()->cellClicked(BarCol::NFigura, 1);
    EXPECT_TRUE(form->shapePages()->isHidden());
}

TEST_F(BarRowsTest, TypingTheLastDimensionWithTheKeyboardHandsTheFocusBackForThePieces) {
    // Real key events need the shown, active window that showWindow waits for.
    showWindow();
    type(BarCol::Diametro, 1, "5");
    type(BarCol::NFigura, 1, "ESCUADRA");
    QApplication::processEvents();
    ASSERT_TRUE(form->medidasView()->hasFocus());
    form->medidasView()->setActiveCell(DimCol::Dim, 2);
    typeKeys("275");
    EXPECT_EQ(cell(BarCol::Longitud), "300");
    EXPECT_TRUE(form->barView()->hasFocus());
    EXPECT_EQ(form->bars().activeCol(), BarCol::Cantidad);
    typeKeys("4");
    EXPECT_EQ(cell(BarCol::Cantidad), "4");
    EXPECT_EQ(form->bars().activeRow(), 2);
    EXPECT_EQ(form->bars().activeCol(), BarCol::Marca);

    // A bent bar by its mark, its dimensions shown beside the grid.
    type(BarCol::Marca, 2, "4350L");
    form->entry().showRow(2);
    testing_support::saveShot(form.get(), "editor-bars");
}
