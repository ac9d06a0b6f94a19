/*
 * Tests the mesh grid (mallas) from the GridTest fixture. Opened as standard mesh, it takes sizes
 * from the catalogue and locks them; opened as cut mesh, it leaves sizes to the user and clips
 * them to 6 by 2.35. A row whose code and sizes repeat the last earlier row with that code is
 * merged into it. Rows also go through grabaLista and traerLista and back. type and prompter come
 * from the fixture, and prompter records each message the grid raises.
 */
#include "fixture.h"

#include "editor/storage/persistence.h"

#include <QLabel>

using namespace editor;

namespace editor_grids {
namespace {

class MeshTest : public GridTest {
protected:
    // A cut mesh row: code, sizes, quantity.
    void cutRow(int row, const QString& length, const QString& width, const QString& quantity) {
        // The code goes first; in cut mode it fills the name but no sizes, so the sizes and then
        // the quantity are typed after it.
        type(*mallas, MeshCol::Codigo, row, "T-M1");
        type(*mallas, MeshCol::Longitud, row, length);
        type(*mallas, MeshCol::Ancho, row, width);
        type(*mallas, MeshCol::Cantidad, row, quantity);
    }
};

TEST_F(MeshTest, StandardMeshTakesItsSizesFromTheCatalogueAndLocksThem) {
    mallas->open(false);
    EXPECT_TRUE(mallas->sheet().isLocked(MeshCol::Longitud, 3));
    EXPECT_TRUE(mallas->sheet().isLocked(MeshCol::Ancho, 3));
    EXPECT_FALSE(mallas->explanation()->isHidden());
    EXPECT_EQ(mallas->sheet().rowCount(), Mallas::kRows);
    EXPECT_EQ(mallas->sheet().listItems(MeshCol::Nombre).value(0), "T-M1    Malla de prueba");

    type(*mallas, MeshCol::Codigo, 1, "T-M1");
    type(*mallas, MeshCol::Cantidad, 1, "2");
    // Worked numbers: area 6 × 2.35 = 14.1, PesoU is the row's area (E#) times 3, and pesoT is
    // 14.1 × 3 × 2 = 84.6, which elementWeight shows rounded to 85.
    MeshLine m = mallas->line(1);
    EXPECT_EQ(m.nombre, "T-M1    Malla de prueba");
    EXPECT_EQ(m.longitud, "6");
    EXPECT_EQ(m.ancho, "2.35");
    EXPECT_EQ(m.area, "14.1");
    EXPECT_EQ(m.unidad, "UN");
    EXPECT_EQ(mallas->sheet().formula(MeshCol::PesoU, 1), "E#*3");
    EXPECT_EQ(m.pesoT, "84.6");
    EXPECT_EQ(m.calidad, "A485");
    EXPECT_EQ(mallas->elementWeight(), "85");

    // Picking by name fills the code and the locked sizes, and the cursor skips past them to
    // Unidad.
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
    // 3 × 2 = 6 m², times 3 per m², times 1.
    EXPECT_EQ(mallas->line(1).pesoT, "18");
}

TEST_F(MeshTest, SheetSizesAreCutToTheLimits) {
    mallas->open(true);
    type(*mallas, MeshCol::Codigo, 1, "T-M1");
    const struct {
        int col;
        const char *typed, *kept, *message;
    } cases[] = {
        {MeshCol::Longitud, "7", "6", "La longitud de la malla no puede ser mayor a 6 metros"},
        {MeshCol::Longitud, "6", "6", ""},
        {MeshCol::Ancho, "2.4", "2.35", "El Ancho de la malla no puede ser mayor a 2.35 metros"},
        {MeshCol::Ancho, "2.35", "2.35", ""},
    };
    for (const auto& c : cases) {
        prompter.clear();
        // Typing 1 first makes each case a change from a known value.
        type(*mallas, c.col, 1, "1");
        type(*mallas, c.col, 1, c.typed);
        EXPECT_EQ(mallas->sheet().text(c.col, 1), c.kept) << c.typed;
        EXPECT_EQ(prompter.texts(), *c.message ? QStringList{c.message} : QStringList{}) << c.typed;
    }
}

TEST_F(MeshTest, EqualCodeJoinsOnlyTheLastRowOfTheSameSizes) {
    mallas->open(true);
    cutRow(1, "3", "2", "1");
    cutRow(2, "2", "2", "1");
    // When row 3 is typed, the last earlier T-M1 row is row 2 with 2 × 2, so no merge happens even
    // though row 1 has the same sizes.
    cutRow(3, "3", "2", "4");
    EXPECT_TRUE(prompter.prompts().isEmpty()) << "the last row with the code has other sizes";
    EXPECT_EQ(mallas->line(1).cantidad, "1");
    EXPECT_EQ(mallas->line(3).cantidad, "4");

    // Row 4 matches row 3, so row 3 becomes 4 + 1 = 5 and row 4 is emptied.
    cutRow(4, "3", "2", "1");
    EXPECT_EQ(prompter.texts(), QStringList{"Esta Malla ya existe en la fila numero 3 sera sumada a la Cantidad"});
    EXPECT_EQ(mallas->line(3).cantidad, "5");
    EXPECT_EQ(mallas->line(4).codigo, "");
    EXPECT_EQ(mallas->sheet().formula(MeshCol::Area, 4), "If(C#*D#=0,\"\",C#*D#)") << "the emptied row keeps its formulas";
    EXPECT_EQ(mallas->elementWeight(), "120"); // 3·2·3 × (1 + 5) + 2·2·3
}

TEST_F(MeshTest, MeshRowsSaveAndLoadBackThroughTheCodeRule) {
    header.key.elemento = "Malla Cortada";
    header.key.numero = "MC001";
    mallas->open(true);
    // Row 1 has area 6 and quantity 2, and row 2 has area 3, so the weight is (6·2 + 3) × 3 = 45.
    cutRow(1, "3", "2", "2");
    cutRow(2, "1.5", "2", "1");
    SaveInput in;
    in.key = header.key;
    in.cantidadE = "1";
    in.visible = LineKind::Mesh;
    in.meshes = mallas->lines();
    // A single empty bar line goes along with the meshes.
    in.bars = {BarLine{}};
    ASSERT_TRUE(grabaLista(*db, in).saved);

    // Cut meshes come back with their stored sizes, while the name is refilled from the catalogue
    // through the code.
    const LoadedElement loaded = traerLista(*db, header.key, LoadMode::CutMeshes);
    mallas->load(loaded.meshes, true);
    EXPECT_EQ(mallas->line(2).longitud, "1.5");
    EXPECT_EQ(mallas->line(2).area, "3");
    EXPECT_EQ(mallas->line(2).nombre, "T-M1    Malla de prueba");
    EXPECT_EQ(mallas->elementWeight(), "45"); // (6·2 + 3) × 3
    EXPECT_EQ(mallas->line(3).codigo, "");
    EXPECT_TRUE(prompter.prompts().isEmpty());

    // Ten standard lines with only a code and a quantity of 1: the load refills each size from the
    // catalogue (2.5), and the weight adds up to 100.
    std::vector<MeshLine> ten(10, MeshLine{"T-M2", "", "", "", "", "", "1", "", "", ""});
    mallas->load(ten, false);
    EXPECT_EQ(mallas->sheet().rowCount(), 11) << "every stored sheet has a row, and an entry row follows";
    EXPECT_EQ(mallas->line(10).longitud, "2.5");
    EXPECT_EQ(mallas->elementWeight(), "100");
}

} // namespace
} // namespace editor_grids
