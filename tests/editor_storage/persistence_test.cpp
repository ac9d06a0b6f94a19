/*
 * Tests the editor's save, load and delete calls against the fixture's per-test database, plus the
 * text and grid-cell helpers, which need no database. Each saving test builds a SaveInput with
 * barsInput, which appends the grid's empty entry row, calls grabaLista, then reads ListaD, Lista
 * or ResumenListaD directly through stored() or count() to check what was written. Later saves of
 * the same ElementKey replace that element's earlier rows, so several tests save twice and compare
 * the second result. The failure tests also check that nothing partial stays behind: no rows, no
 * header, no open transaction.
 */
#include "fixture.h"

#include "editor/storage/persistence.h"

using namespace editor;

namespace editor_storage {
namespace {

using Rows = std::vector<std::pair<int, QString>>;

// Grid row 3 is an empty BarLine and is skipped, but Fila keeps each row's grid position, giving
// 1, 2 and 4. Loading returns the three saved bars in Fila order. Saving them again numbers them
// by their new positions, so A4 moves from Fila 4 to Fila 3.
TEST_F(EditorData, FilaIsTheGridRowAndReloadingCompactsIt) {
    const ElementKey k = key();
    SaveInput in = barsInput(
        k, {bar("A1", "5", "600"), bar("A2", "5", "300"), BarLine(), bar("A4", "4", "250")});
    SaveResult r = grabaLista(*db_, in);
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    EXPECT_EQ(stored(k), (Rows{{1, "A1"}, {2, "A2"}, {4, "A4"}}));

    LoadedElement loaded = traerLista(*db_, k, LoadMode::Bars);
    ASSERT_EQ(loaded.bars.size(), 3u);
    std::vector<BarLine> again;
    for (const LoadedBar& b : loaded.bars) {
        BarLine line = b.line;
        line.total = line.cantidad; // the grid's formulas fill these back
        line.pesoT = QStringLiteral("3");
        again.push_back(line);
    }
    // The gap is gone after loading, so A4 is the third bar and becomes grid row 3 when saved
    // again.
    EXPECT_EQ(again[2].marca, "A4");
    ASSERT_TRUE(grabaLista(*db_, barsInput(k, again)).saved);
    EXPECT_EQ(stored(k), (Rows{{1, "A1"}, {2, "A2"}, {3, "A4"}}));
}

// The first save stores four marks so that the second save has rows to replace. In the second
// save, rows 2, 3 and 4 each lack one required cell: diameter, figure name and count.
TEST_F(EditorData, OnlyCompleteRowsAreSavedAndUnmarkedOnesTakeTheirRowNumber) {
    const ElementKey k = key();
    ASSERT_TRUE(grabaLista(*db_, barsInput(k, {bar("A1", "5", "600"), bar("A2", "5", "600"),
                                               bar("A3", "5", "600"), bar("A4", "5", "600")}))
                    .saved);
    std::vector<BarLine> rows{bar("A1", "5", "600"), bar("A2", "5", "600"), bar("A3", "5", "600"),
                              bar("A4", "5", "600"), bar("", "5", "600"),   bar("A6", "5", "600")};
    rows[1].diametro.clear();
    rows[2].nFigura.clear();
    rows[3].cantidad.clear();
    SaveInput in = barsInput(k, rows);
    in.bars.pop_back(); // row 6 is now the grid's last row: never saved
    ASSERT_TRUE(grabaLista(*db_, in).saved);
    // Only A1 and the unmarked row remain. The unmarked row sat at grid row 5, so its Marca
    // becomes "5". A6 is missing because pop_back removed the entry row that barsInput added.
    EXPECT_EQ(stored(k), (Rows{{1, "A1"}, {5, "5"}}));

    // barsInput appends its own entry row here, so A2 is a real row. Its empty length drops it,
    // the save still succeeds, and the earlier A1 row is replaced by the new one.
    rows = {bar("A1", "5", "600"), bar("A2", "5", "")};
    EXPECT_TRUE(grabaLista(*db_, barsInput(k, rows)).saved)
        << "an empty length is an unfinished row";
    EXPECT_EQ(stored(k), (Rows{{1, "A1"}}));
}

// The row has no mark and is the first grid row, so its Marca is stored as "1". Dimension slot 0
// has value "0": its letter is kept in M1 and L1 is NULL. Slot 14 maps to M15 and L15, and slot 2
// was never set, so M3 is NULL. PesoE, CantidadE, Total and PesoU are not set by this test.
TEST_F(EditorData, BarColumnsAreStoredWithZeroDimensionsLeftNull) {
    BarLine b = bar("", "5", "600.5");
    b.dims[0] = {QStringLiteral("A"), QStringLiteral("L"), QStringLiteral("0")};
    b.dims[1] = {QStringLiteral("B"), QStringLiteral("G"), QStringLiteral("135")};
    b.dims[14] = {QStringLiteral("Z"), QStringLiteral("D"), QStringLiteral("12.5")};
    // The comma operator makes this one statement holding three assignments.
    b.codigo = QStringLiteral("1"), b.fabricacion = QStringLiteral("2"),
    b.transporte = QStringLiteral("33");
    // The apostrophe checks that MarcaL is stored exactly as given, quote included.
    b.marcaL = QStringLiteral("O'Brien 5");
    b.imagen = QStringLiteral("100.jpg");
    ASSERT_TRUE(grabaLista(*db_, barsInput(key(), {b})).saved);

    store::Cursor c = db_->query(QStringLiteral("SELECT * FROM ListaD"));
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.text(u"Marca"), "1");
    EXPECT_EQ(c.text(u"MarcaL"), "O'Brien 5");
    EXPECT_EQ(c.text(u"Longitud"), "600") << "rounded half to even";
    EXPECT_EQ(c.text(u"M1"), "A");
    EXPECT_TRUE(c.isNull(u"L1"));
    EXPECT_EQ(c.text(u"T2"), "G");
    EXPECT_EQ(c.number(u"L2"), 135);
    EXPECT_EQ(c.text(u"M15"), "Z");
    EXPECT_EQ(c.number(u"L15"), 12.5);
    EXPECT_TRUE(c.isNull(u"M3"));
    EXPECT_EQ(c.number(u"PesoE"), 12);
    EXPECT_EQ(c.number(u"CantidadE"), 1);
    EXPECT_EQ(c.number(u"Total"), 2);
    EXPECT_EQ(c.number(u"PesoU"), 1.5);
    EXPECT_EQ(c.text(u"Figura"), "100");
    EXPECT_EQ(c.text(u"Imagen"), "100.jpg");
    EXPECT_EQ(c.number(u"Codigo"), 1);
    EXPECT_EQ(c.number(u"Fabricacion"), 2);
    EXPECT_EQ(c.number(u"Transporte"), 33);
    EXPECT_FALSE(c.next());
}

// The third row's length is 0. The save is refused whether the bar grid or the stock grid is
// visible, even with a complete stock row present. The message names grid row 3, counted from 1,
// and carries no icon. Neither iteration writes to ListaD or Lista.
TEST_F(EditorData, ZeroCutLengthRefusesTheSaveWhicheverGridIsVisible) {
    for (LineKind visible : {LineKind::Bars, LineKind::Stock}) {
        SaveInput in =
            barsInput(key(), {bar("A1", "5", "600"), bar("A2", "5", "300"), bar("A3", "5", "0")});
        in.visible = visible;
        in.stock = {StockLine{"6010000", "Alambre negro", "KG", "5", "1", "5", "W60"}, StockLine{}};
        SaveResult r = grabaLista(*db_, in);
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(r.message, "La Longitud de corte es 0 en la fila 3 Ingrese el valor");
        EXPECT_EQ(r.icon, ui::Icon::None);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ListaD")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Lista")), 0);
}

// Each case pairs a pointer to an ElementKey field with the message expected when that field is
// the first empty one.
TEST_F(EditorData, HeaderChecksComeInOrderAndSectorMayBeEmpty) {
    struct Case {
        QString ElementKey::*field;
        const char* message;
    };
    const Case cases[] = {
        {&ElementKey::cliente, "Para poder grabar es necesario que el Cliente este selecionado"},
        {&ElementKey::obra, "Para poder grabar es necesario que la Obra este selecionada"},
        {&ElementKey::lista,
         "Para poder grabar es necesario que la Lista de Hierros este digitada"},
        {&ElementKey::elemento, "Para poder grabar es necesario que el Elemento este digitado"},
        {&ElementKey::numero, "Para poder grabar es necesario que el Numero este digitado"},
        {&ElementKey::plano, "Para poder grabar es necesario que el Plano este digitado"},
    };
    // Emptying fields from the last one up, each failure names the first empty field.
    ElementKey k = key();
    // Fields are cleared from plano backwards. After plano alone is cleared the message names
    // plano; after numero is cleared too it names numero, and so on. Each step therefore proves
    // the check order cliente, obra, lista, elemento, numero, plano, and each failure uses the
    // Critical icon.
    for (auto it = std::rbegin(cases); it != std::rend(cases); ++it) {
        (k.*(it->field)).clear();
        SaveResult r = grabaLista(*db_, barsInput(k, {bar("A1", "5", "600")}));
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(r.message, QString::fromUtf8(it->message));
        EXPECT_EQ(r.icon, ui::Icon::Critical);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ListaD")), 0);

    // An empty sector is stored as empty text, so the next save replaces the rows.
    const ElementKey noSector = key(QStringLiteral("Viga"), QStringLiteral("1"), QString());
    // Both saves use the empty sector. A single A1 row afterwards shows that the second save found
    // and replaced the first save's rows.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(grabaLista(*db_, barsInput(noSector, {bar("A1", "5", "600")})).saved);
    EXPECT_EQ(stored(noSector), (Rows{{1, "A1"}}));
}

// The first save creates the Lista header and stores restOfList 1500 as Pesop. The second save is
// another element of the same list and sector with restOfList 2000. It creates no header, and
// Pesop stays 1500.
TEST_F(EditorData, HeaderIsCreatedOnceWithTheRestOfTheList) {
    SaveInput in = barsInput(key(), {bar("A1", "5", "600")});
    in.restOfList = QStringLiteral("1500");
    SaveResult first = grabaLista(*db_, in);
    EXPECT_TRUE(first.headerCreated);
    in.restOfList = QStringLiteral("2000");
    in.key = key(QStringLiteral("Columna"));
    SaveResult second = grabaLista(*db_, in);
    ASSERT_TRUE(second.saved);
    EXPECT_FALSE(second.headerCreated);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Lista")), 1);
    // count() returns the query's first value, so here it reads Pesop rather than a row count.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT Pesop FROM Lista WHERE Frente = 'Unico' AND Lista = 'Torre A'")),
              1500);
}

// Two elements share one list header, and their saves put rows into ResumenListaD. borrarElemento
// returns false while another element of the list remains and the header stays. It returns true
// when the last element goes, and the header, lines and summary rows all go with it.
TEST_F(EditorData, DeletingTheLastElementDeletesTheHeader) {
    ASSERT_TRUE(
        grabaLista(*db_, barsInput(key(QStringLiteral("Viga")), {bar("A1", "5", "600")})).saved);
    ASSERT_TRUE(
        grabaLista(*db_, barsInput(key(QStringLiteral("Losa")), {bar("B1", "5", "600")})).saved);
    const int summary = count(QStringLiteral("SELECT count(*) FROM ResumenListaD"));
    ASSERT_GT(summary, 0);

    EXPECT_FALSE(borrarElemento(*db_, key(QStringLiteral("Viga"))));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Lista")), 1);
    EXPECT_TRUE(borrarElemento(*db_, key(QStringLiteral("Losa"))));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Lista")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ListaD")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ResumenListaD")), 0)
        << "the deleted bars' weights leave the summary";
}

// Viga and Losa are in sector Unico; the third element is the same Viga in sector Norte.
// borrarLista with an empty lista returns false. With the Unico key it removes both Unico elements
// and their header. Norte's single line and its header remain.
TEST_F(EditorData, DeletingAListTakesEveryElementOfThatSectorOnly) {
    ASSERT_TRUE(
        grabaLista(*db_, barsInput(key(QStringLiteral("Viga")), {bar("A1", "5", "600")})).saved);
    ASSERT_TRUE(
        grabaLista(*db_, barsInput(key(QStringLiteral("Losa")), {bar("B1", "5", "600")})).saved);
    const ElementKey other =
        key(QStringLiteral("Viga"), QStringLiteral("1"), QStringLiteral("Norte"));
    ASSERT_TRUE(grabaLista(*db_, barsInput(other, {bar("C1", "5", "600")})).saved);

    ElementKey noList = key();
    noList.lista.clear();
    EXPECT_FALSE(borrarLista(*db_, noList));
    EXPECT_TRUE(borrarLista(*db_, key()));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ListaD")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Lista WHERE Frente = 'Norte'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Lista")), 1);
}

// The trigger aborts every insert into ResumenListaD, so the save fails after its earlier steps
// have run. The message carries SQLite's error text.
TEST_F(EditorData, AFailedSaveKeepsThePreviousRows) {
    const ElementKey k = key();
    ASSERT_TRUE(
        grabaLista(*db_, barsInput(k, {bar("A1", "5", "600"), bar("A2", "5", "600")})).saved);
    db_->execute(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON ResumenListaD "
                                "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    // These defaults give the same key as k, so this is a resave of the stored element. Its old
    // rows must survive the failure.
    SaveInput in =
        barsInput(key(QStringLiteral("Viga"), QStringLiteral("1")), {bar("X1", "5", "600")});
    SaveResult r = grabaLista(*db_, in);
    EXPECT_FALSE(r.saved);
    EXPECT_TRUE(r.message.contains(QStringLiteral("disco lleno"))) << r.message.toStdString();
    EXPECT_EQ(r.icon, ui::Icon::Critical);
    EXPECT_EQ(stored(k), (Rows{{1, "A1"}, {2, "A2"}}));
    EXPECT_FALSE(db_->inTransaction());

    // A new element in the new sector Sur would also create a Lista header. Rolling back the
    // failed save must undo that header as well.
    in.key = key(QStringLiteral("Nueva"), QStringLiteral("1"), QStringLiteral("Sur"));
    EXPECT_FALSE(grabaLista(*db_, in).saved);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Lista WHERE Frente = 'Sur'")), 0)
        << "header rolled back too";
}

// Stock rows: the first is complete; the second is empty; the third has no code; the fourth has no
// quantity or total. The fifth is complete but is the grid's last row, the entry row, so it is not
// saved. Only 6010000 is stored, as Fila 1.
TEST_F(EditorData, OnlyCompleteStockAndMeshRowsAreSavedAndNeverTheEntryRow) {
    // Their columns and loading them again: the table of the item grids.
    SaveInput in;
    in.key = key(QStringLiteral("Productos Stock"), QStringLiteral("PS001"));
    in.key.plano = QStringLiteral("001");
    in.cantidadE = QStringLiteral("1");
    in.visible = LineKind::Stock;
    in.stock = {
        StockLine{"6010000", "Alambre negro recocido calibre 18", "KG", "50", "1", "50", "W60"},
        StockLine{"", "", "", "", "", "", ""}, StockLine{"", "sin codigo", "", "3", "", "", ""},
        StockLine{"7000025", "Puntilla", "KG", "", "1", "", ""},
        StockLine{"7000025", "Puntilla", "KG", "25", "1", "25", ""}};
    ASSERT_TRUE(grabaLista(*db_, in).saved);
    EXPECT_EQ(stored(in.key, QStringLiteral("PS")), (Rows{{1, "6010000"}}));

    // The copy keeps in.stock, but with Mesh visible only the mesh rows are expected under kind
    // MA. The second mesh has no count and no total. The third is the entry row.
    SaveInput mesh = in;
    mesh.key = key(QStringLiteral("Malla Estandar"), QStringLiteral("MA001"));
    mesh.visible = LineKind::Mesh;
    mesh.meshes = {MeshLine{"M-100", "M-100    Malla D-84", "6", "2.35", "14.1", "UN", "3", "45.12",
                            "135.36", "A485"},
                   MeshLine{"M-100", "M-100    Malla D-84", "6", "2.35", "14.1", "UN", "", "45.12",
                            "", "A485"},
                   MeshLine{"M-100", "M-100    Malla D-84", "6", "2.35", "14.1", "UN", "1", "45.12",
                            "45.12", "A485"}};
    ASSERT_TRUE(grabaLista(*db_, mesh).saved);
    EXPECT_EQ(stored(mesh.key, QStringLiteral("MA")), (Rows{{1, "M-100"}}));
}

// The second save adds Losa to the same list, so the list's totals hold more than Viga's own rows.
TEST_F(EditorData, LoadingGivesWeightsFormulasAndFlagColours) {
    const ElementKey k = key();
    std::vector<BarLine> rows{bar("A1", "5", "600"), bar("A2", "5", "600"), bar("A3", "5", "600"),
                              bar("A4", "5", "0.4")};
    rows[0].pesoU = QStringLiteral("9.312"), rows[0].pesoT = QStringLiteral("111.744");
    rows[1].transporte = QStringLiteral("3");
    rows[2].transporte = QStringLiteral("33"), rows[2].fabricacion = QStringLiteral("2");
    rows[3].marca.clear(); // rounds to 0 cm: saved, but no weight formula
    SaveInput in = barsInput(k, rows);
    in.cantidadE = QStringLiteral("3");
    in.pesoE = QStringLiteral("121");
    ASSERT_TRUE(grabaLista(*db_, in).saved);
    ASSERT_TRUE(
        grabaLista(*db_, barsInput(key(QStringLiteral("Losa")), {bar("B1", "5", "600")})).saved);

    LoadedElement e = traerLista(*db_, k, LoadMode::Bars);
    ASSERT_TRUE(e.found);
    EXPECT_EQ(e.cantidad, "3");
    EXPECT_EQ(e.pesoE, "121");
    EXPECT_EQ(e.elementWeight, "121"); // 111.744 + 3 + 3 + 3
    EXPECT_EQ(e.restOfList, "3");      // round(123.744) - 121
    ASSERT_EQ(e.bars.size(), 4u);
    // The weight formula is built from the bar's diameter column and a per-size factor. The 0.4 cm
    // row rounds to 0 and gets no formula.
    EXPECT_EQ(e.bars[0].pesoUFormula, "(D#/100)*1.552");
    EXPECT_EQ(e.bars[1].line.transporte, "3");
    EXPECT_EQ(e.bars[2].line.fabricacion, "2");
    EXPECT_EQ(e.bars[3].pesoUFormula, "");
    EXPECT_EQ(e.bars[0].line.dims[0].valor, "600");
    EXPECT_EQ(e.bars[0].line.diametro, "5");
    // The shape name is loaded as the text "Figura 100", built from the stored figure "100".
    EXPECT_EQ(e.bars[0].line.nFigura, "Figura 100");

    // An element with no stored lines is not found, yet its weight is still "0" rather than empty.
    EXPECT_FALSE(traerLista(*db_, key(QStringLiteral("Nada")), LoadMode::Bars).found);
    EXPECT_EQ(traerLista(*db_, key(QStringLiteral("Nada")), LoadMode::Bars).elementWeight, "0");
}

// The prompts and state resets need no database. closeQuestion is empty when plano is empty.
// loadModeOf matches "Malla Cortada 2" as a cut mesh although the name has extra text.
TEST(EditorTexts, PromptsAndCleanUp) {
    ElementKey k{"C01", "O1", "Unico", "Torre A", "Viga", "12", "3"};
    EXPECT_EQ(deleteElementQuestion(k), "Desea Eliminar el Elemento Viga Numero 12 Plano 3");
    EXPECT_EQ(deleteListQuestion(k), "Esta seguro de Eliminar esta Lista Torre A");
    EXPECT_EQ(closeQuestion(k), "Desea Guardar los Cambios efectuados en Viga  12");
    k.plano.clear();
    EXPECT_EQ(closeQuestion(k), "") << "an empty sheet closes without asking";
    EXPECT_EQ(newElementQuestion(LineKind::Mesh),
              "Si no graba la malla que esta digitando la digitacion se perdera. Desea Grabar los "
              "cambios");
    EXPECT_EQ(newElementQuestion(LineKind::Stock),
              "Si no graba el articulo de stock que esta digitando la "
              "digitacion se perdera. Desea Grabar los cambios");
    EXPECT_EQ(newElementQuestion(LineKind::Bars),
              "Si no graba el elemento que esta digitando la digitacion se perdera. Desea Grabar "
              "los cambios");
    // Runs of blanks shrink to a single blank, and the trailing blank is kept. elementEntry joins
    // the element and number with two spaces.
    EXPECT_EQ(collapseBlanks(QStringLiteral("Viga     eje  3 ")), "Viga eje 3 ");
    EXPECT_EQ(elementEntry(QStringLiteral("Viga"), QStringLiteral("12")), "Viga  12");
    EXPECT_EQ(loadModeOf(QStringLiteral("Productos Stock")), LoadMode::Stock);
    EXPECT_EQ(loadModeOf(QStringLiteral("Malla Cortada 2")), LoadMode::CutMeshes);
    EXPECT_EQ(loadModeOf(QStringLiteral("Malla Estandar")), LoadMode::StandardMeshes);
    EXPECT_EQ(loadModeOf(QStringLiteral("Viga")), LoadMode::Bars);
    EXPECT_EQ(kindOf(LoadMode::CutMeshes), LineKind::Mesh);
    EXPECT_EQ(afterDelete(true).plano, "");
    EXPECT_EQ(limpiarLista().cantidad, "1");
}

// The test fills every grid column with its own label, c1 upwards, so each field shows which cell
// it came from. Dimension slots take three cells each starting at the 14th: dims[i].letra is cell
// 14 + 3i, and dims[14].letra is cell 56.
TEST(EditorLines, CellsRoundTripThroughTheGridColumns) {
    QStringList cells;
    for (int c = 1; c <= BarCol::Count; ++c) cells << QStringLiteral("c%1").arg(c);
    const BarLine b = BarLine::fromCells(cells);
    EXPECT_EQ(b.marca, "c1");
    EXPECT_EQ(b.pesoT, "c11");
    EXPECT_EQ(b.dims[0].letra, "c14");
    EXPECT_EQ(b.dims[14].letra, "c56");
    EXPECT_EQ(b.dims[14].valor, "c58");
    EXPECT_EQ(b.letra16, "c59");
    EXPECT_EQ(b.transporte, "c63");
    EXPECT_EQ(b.cells(), cells);
    // slotValor(2) names the second slot, dims[1]. Its letter is cell 17 (14 + 3), so its value is
    // cell 19.
    EXPECT_EQ(b.cell(BarCol::slotValor(2)), "c19");
    // A list with fewer cells than columns leaves the missing columns empty.
    EXPECT_EQ(BarLine::fromCells({"x"}).cell(BarCol::Diametro), "");
}

} // namespace
} // namespace editor_storage
