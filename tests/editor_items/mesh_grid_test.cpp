/*
 * Drives the mesh grid through typed cells in its two modes. Opened as standard, the sizes come
 * from the catalogue and their cells are locked. Opened as cut, the user types the sizes, and a
 * typed code leads to Longitud rather than to the quantity.
 */
#include "fixture.h"

#include <QLabel>

using namespace editor;

namespace editor_items {
namespace {

using MeshTest = GridTest;

TEST_F(MeshTest, StandardMeshTakesItsSizesFromTheCatalogueAndLocksThem) {
    mallas->open(false);
    EXPECT_TRUE(mallas->sheet().isLocked(MeshCol::Longitud, 3));
    EXPECT_TRUE(mallas->sheet().isLocked(MeshCol::Ancho, 3));
    EXPECT_FALSE(mallas->explanation()->isHidden());
    EXPECT_EQ(mallas->sheet().rowCount(), MeshGrid::kRows);
    // Each list entry is the code, spaces, then the name, which is the same text the Nombre cell
    // takes when picked.
    EXPECT_EQ(mallas->sheet().listItems(MeshCol::Nombre).value(0), "T-M1    Malla de prueba");

    type(*mallas, MeshCol::Codigo, 1, "T-M1");
    EXPECT_EQ(mallas->sheet().activeCol(), MeshCol::Cantidad)
        << "a known code leads to the quantity";
    type(*mallas, MeshCol::Cantidad, 1, "2");
    MeshLine m = mallas->line(1);
    EXPECT_EQ(m.nombre, "T-M1    Malla de prueba");
    EXPECT_EQ(m.longitud, "6");
    EXPECT_EQ(m.ancho, "2.35");
    // The area is 6 × 2.35 = 14.1. The unit weight formula multiplies the area column by the
    // catalogue's 3, giving 42.3, so two pieces weigh 84.6, which the element weight shows rounded
    // to 85.
    EXPECT_EQ(m.area, "14.1");
    EXPECT_EQ(m.unidad, "UN");
    EXPECT_EQ(mallas->sheet().formula(MeshCol::PesoU, 1), "E#*3");
    EXPECT_EQ(m.pesoT, "84.6");
    EXPECT_EQ(m.calidad, "A485");
    EXPECT_EQ(mallas->elementWeight(), "85");

    type(*mallas, MeshCol::Nombre, 2, "T-M2    Malla chica");
    EXPECT_EQ(mallas->line(2).codigo, "T-M2");
    EXPECT_EQ(mallas->line(2).longitud, "2.5");
    EXPECT_EQ(mallas->sheet().activeCol(), MeshCol::Unidad);
    EXPECT_TRUE(prompter.prompts().isEmpty());
}

TEST_F(MeshTest, CutMeshLeavesSizesToTheUser) {
    mallas->open(true);
    EXPECT_FALSE(mallas->sheet().isLocked(MeshCol::Longitud, 1));
    EXPECT_TRUE(mallas->explanation()->isHidden());
    type(*mallas, MeshCol::Nombre, 1, "T-M1    Malla de prueba");
    EXPECT_EQ(mallas->line(1).codigo, "T-M1");
    EXPECT_EQ(mallas->line(1).longitud, "");
    EXPECT_EQ(mallas->sheet().activeCol(), MeshCol::Nombre);
    type(*mallas, MeshCol::Longitud, 1, "3");
    type(*mallas, MeshCol::Ancho, 1, "2");
    type(*mallas, MeshCol::Cantidad, 1, "1");
    // In the cut grid the typed sizes give an area of 3 × 2 = 6 and a unit weight of 6 × 3 = 18,
    // so one piece weighs 18.
    EXPECT_EQ(mallas->line(1).pesoT, "18");
    // A code typed leads to the sizes the user gives.
    type(*mallas, MeshCol::Codigo, 2, "T-M1");
    EXPECT_EQ(mallas->sheet().activeCol(), MeshCol::Longitud);
    EXPECT_EQ(mallas->sheet().activeRow(), 2);
}

} // namespace
} // namespace editor_items
