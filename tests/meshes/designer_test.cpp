// Typing, saving, loading and deleting a mesh element through the model,
// as the window does, against a real working database.
#include "fixture.h"

#include "editor/bars/weights.h"
#include "editor/header/identification.h"
#include "editor/storage/persistence.h"
#include "editor/storage/summary.h"
#include "meshes/columns.h"
#include "meshes/meshstore.h"
#include "store/numbers.h"

using namespace meshes;
using namespace meshes::SpecialCol;
using ui::Answer;

namespace meshes_test {
namespace {

// Each test starts with a designer open on element "Losa N2" of the fixture's list. The designer
// shares the fixture's prompter, so a test can script answers and read every message the designer
// raised.
class DesignerTest : public MeshTest {
protected:
    void SetUp() override {
        MeshTest::SetUp();
        designer_ = std::make_unique<MeshDesigner>(db_.get(), prompter_);
        designer_->setList(list());
        // The open must succeed before any typing, because every test types into this element's
        // lines and several compare against its name.
        ASSERT_TRUE(designer_->open(QStringLiteral("Losa N2")));
    }
    QString cell(int col, int row = 1) const { return designer_->lines().text(col, row); }
    // Joins the special-mesh summary rows as Frente|Numero|Marca|Calidad|Peso, separated by ';'
    // and ordered by Frente then Numero, so a whole summary compares as one string.
    QString summary() {
        return scalar("SELECT group_concat(Frente || '|' || Numero || '|' || Marca || '|' || "
                      "Calidad || '|' || Peso, ';') FROM (SELECT * FROM ResumenListaD WHERE "
                      "Elemento = 'Mallas Especiales' ORDER BY Frente, Numero)")
            .toString();
    }
    std::unique_ptr<MeshDesigner> designer_;
};

TEST_F(DesignerTest, TwoTypedLinesGiveTheirColumnsAndTotalsAndComeBackAsSaved) {
    typeStandardLike(*designer_, 1);
    // The longitudinal wires follow from the width and their spacing, centred;
    // the transverse ones from the typed overhang, the other end taking the rest.
    EXPECT_EQ(cell(NumGrafLong), "16");
    EXPECT_EQ(cell(PeloTransSup), "5");
    EXPECT_EQ(cell(PeloTransInf), "5");
    // 600 less the typed 7.5 leaves 592.5, room for 39 spacings of 15 (585 cm). That gives 40
    // wires and 7.5 cm for the other end.
    EXPECT_EQ(cell(NumGrafTrans), "40");
    EXPECT_EQ(cell(PeloLongInf), "7.5");
    EXPECT_EQ(cell(PesoMetroLong), "0.222");
    // Read as a number: 10 meshes × (16 × 0.222 × 6 + 40 × 0.222 × 2.35) = 10 × 42.18 kg.
    EXPECT_DOUBLE_EQ(designer_->lines().number(PesoTotalMallas, 1), 421.8);
    EXPECT_EQ(cell(CuantiaLongitudinal), "188");

    typeByCounts(*designer_, 2);
    // Typed counts: the overhangs follow, equal at both ends.
    EXPECT_EQ(cell(PeloTransSup, 2), "5");
    // 20 wires at 10 span 190 of the 200 cm width, leaving 5 cm each side. 20 wires at 25 span 475
    // of the 500 cm length, leaving 12.5 each end.
    EXPECT_EQ(cell(PeloLongSup, 2), "12.5");
    EXPECT_EQ(cell(PeloLongInf, 2), "12.5");
    // 3 × (20 × 0.3946 × 5 + 20 × 0.1541 × 2) = 3 × 45.624 kg.
    EXPECT_DOUBLE_EQ(designer_->lines().number(PesoTotalMallas, 2), 136.872);
    EXPECT_EQ(cell(CuantiaLongitudinal, 2), "503");
    EXPECT_EQ(cell(CuantiaTransversal, 2), "79");

    // Totals add both lines: 10 + 3 meshes, 421.8 + 136.872 kg, and 10 × 14.1 + 3 × 10 = 171 m².
    const MeshDesigner::Totals t = designer_->totals();
    EXPECT_EQ(t.lines, 2);
    EXPECT_EQ(t.meshes, 13);
    EXPECT_DOUBLE_EQ(t.kilos, 558.672);
    EXPECT_DOUBLE_EQ(t.area, 171);
    EXPECT_TRUE(designer_->modified());

    // Sums every weight the save reports moving to the list; for lines saved the first time this
    // must equal the whole total.
    double moved = 0;
    QObject::connect(designer_.get(), &MeshDesigner::listWeightMoved,
                     [&](double kilos) { moved += kilos; });
    ASSERT_TRUE(designer_->save());
    EXPECT_TRUE(prompter_.prompts().isEmpty()) << prompter_.texts().join('\n').toStdString();
    EXPECT_FALSE(designer_->modified());
    EXPECT_DOUBLE_EQ(moved, 558.672);
    EXPECT_EQ(designer_->elements(), QStringList{"Losa N2"});
    // The save writes one header row for the element and one detail row per typed line, numbered 1
    // and 2.
    EXPECT_EQ(scalar("SELECT count(*) FROM DigitaMallas WHERE Numero = 'Losa N2' AND Usuario = ''"),
              1);
    EXPECT_EQ(scalar("SELECT group_concat(Fila) FROM DigitaDMallas").toString(), "1,2");
    EXPECT_EQ(
        scalar("SELECT DiametroGrafLong + DiametroGrafTrans FROM DigitaDMallas WHERE Fila = 1"), 0);
    // The list got its header, as the editor's first save gives it.
    EXPECT_EQ(scalar("SELECT count(*) FROM Lista WHERE Lista = 'Losa 1'"), 1);

    // A second designer on the same database must rebuild each saved line equal to the typed one,
    // stop at row 2 and open unmodified.
    MeshDesigner again(db_.get(), prompter_);
    again.setList(list());
    ASSERT_TRUE(again.open(QStringLiteral("Losa N2")));
    for (int row : {1, 2}) {
        ASSERT_TRUE(again.line(row)) << row;
        EXPECT_EQ(*again.line(row), *designer_->line(row)) << row;
    }
    EXPECT_FALSE(again.line(3));
    EXPECT_FALSE(again.modified());
    // The stored lines are what was saved, column for column.
    const auto stored = loadMeshElement(*db_, list(), QStringLiteral("Losa N2"));
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1], *designer_->line(2));
}

TEST_F(DesignerTest, RefusedValuesAreShownNamingTheFieldAndLeaveTheLineAsBefore) {
    typeStandardLike(*designer_, 1);
    // Each edit below is refused in turn and raises exactly one prompt; the prompts are read back
    // in this order.
    type(*designer_, 1, {{SepLong, "0"}});
    type(*designer_, 1, {{NumGrafTrans, "42"}});
    type(*designer_, 1, {{PeloTransInf, "240"}});
    type(*designer_, 1, {{DimTrans, "300"}});
    type(*designer_, 1, {{GrafilTrans, "11"}});
    const QStringList texts = prompter_.texts();
    ASSERT_EQ(texts.size(), 5);
    EXPECT_EQ(texts[0], "La separación longitudinal debe ser mayor que 0.");
    // At 15 cm, 40 spacings fill the 600 cm length exactly, so 41 wires is the most.
    EXPECT_EQ(texts[1], "No caben 42 alambres transversales separados 15 cm en el largo de la "
                        "malla (600 cm): caben como máximo 41.");
    EXPECT_EQ(texts[2], "El pelo transversal inferior no cabe: los pelos transversales (0 + 240 "
                        "cm) son más largos que el ancho de la malla (235 cm).");
    EXPECT_EQ(texts[3], "Por problemas de transporte si el ancho es 300 cm, el largo no puede "
                        "ser mayor a 405cm.");
    EXPECT_TRUE(texts[4].startsWith("El diámetro transversal de 11 mm no está en la tabla"));
    for (const auto& p : prompter_.prompts()) EXPECT_EQ(p.icon, ui::Icon::Critical);

    // Each refused cell is empty; what follows from it waits for a value.
    EXPECT_EQ(cell(SepLong), "");
    EXPECT_EQ(cell(NumGrafLong), "");
    EXPECT_EQ(cell(DimTrans), "");
    // The refused 11 mm diameter has no weight per metre, so the weights that depend on it stay
    // empty.
    EXPECT_EQ(cell(PesoMetroTrans), "");
    EXPECT_EQ(cell(PesoTotalMallas), "");
    // The refused count gives way to the count the overhangs give.
    EXPECT_EQ(cell(NumGrafTrans), "40");
    EXPECT_EQ(cell(PeloLongInf), "7.5");

    prompter_.clear();
    EXPECT_FALSE(designer_->save());
    EXPECT_EQ(prompter_.texts(), QStringList{"La línea 1 no está completa: falta el ancho."});
    EXPECT_EQ(scalar("SELECT count(*) FROM DigitaDMallas"), 0);
}

TEST_F(DesignerTest, AChangedSizeStartsFromTheTypedOverhangsNotFromAnEarlierRest) {
    typeStandardLike(*designer_, 1);
    // 610 less 7.5 leaves 602.5, which holds 40 spacings (600 cm). That gives 41 wires and 2.5 cm
    // at the other end.
    type(*designer_, 1, {{DimLong, "610"}});
    EXPECT_EQ(cell(NumGrafTrans), "41");
    EXPECT_EQ(cell(PeloLongSup), "7.5");
    EXPECT_EQ(cell(PeloLongInf), "2.5");
    type(*designer_, 1, {{DimLong, "600"}});
    // Had the 2.5 rest been kept as typed, 600 would leave 597.5, holding 39 spacings, and 12.5 cm
    // instead of 7.5.
    EXPECT_EQ(cell(NumGrafTrans), "40");
    EXPECT_EQ(cell(PeloLongInf), "7.5");
    // The second overhang typed last stays; the first takes the rest.
    type(*designer_, 1, {{PeloLongInf, "10"}});
    // 600 − 10 − 7.5 = 582.5 holds 38 spacings (570 cm), so 39 wires. The 12.5 left goes to the
    // first end: 7.5 + 12.5 = 20.
    EXPECT_EQ(cell(PeloLongSup), "20");
    EXPECT_EQ(cell(NumGrafTrans), "39");
}

// The unsaved-changes prompt. Cancel keeps the current element and its typed line, Yes saves
// before opening the next, and No drops the typed lines.
TEST_F(DesignerTest, LeavingUnsavedLinesAsksAndObeys) {
    typeStandardLike(*designer_, 1);
    prompter_.answer(Answer::Cancel);
    EXPECT_FALSE(designer_->open(QStringLiteral("Losa N3")));
    EXPECT_EQ(designer_->element(), "Losa N2");
    EXPECT_EQ(cell(Cantidad), "10");
    EXPECT_EQ(prompter_.texts(), QStringList{"Si no graba la malla que esta digitando la "
                                             "digitacion se perdera. Desea Grabar los cambios"});

    prompter_.answer(Answer::Yes);
    ASSERT_TRUE(designer_->open(QStringLiteral("Losa N3")));
    EXPECT_EQ(cell(Cantidad), "");
    EXPECT_EQ(scalar("SELECT count(*) FROM DigitaDMallas WHERE Numero = 'Losa N2'"), 1);

    typeByCounts(*designer_, 1);
    prompter_.answer(Answer::No);
    ASSERT_TRUE(designer_->open(QStringLiteral("Losa N2")));
    // No dropped the line typed for Losa N3, and Losa N2 comes back with its saved quantity.
    EXPECT_EQ(scalar("SELECT count(*) FROM DigitaDMallas WHERE Numero = 'Losa N3'"), 0);
    EXPECT_EQ(cell(Cantidad), "10");
    EXPECT_FALSE(prompter_.pending());
}

// Each save updates the summary row of its own element, and rebuilding the summary from scratch
// must give the same rows.
TEST_F(DesignerTest, TheSummaryAndTheListWeightCarryTheMeshes) {
    typeStandardLike(*designer_, 1);
    ASSERT_TRUE(designer_->save());
    ASSERT_TRUE(designer_->open(QStringLiteral("Muro")));
    typeByCounts(*designer_, 1);
    ASSERT_TRUE(designer_->save());
    const QString incremental = summary();
    EXPECT_EQ(incremental, "Unico|Losa N2|Losa N2|A485|421.8;Unico|Muro|Muro|A485|136.872");
    // A save of the editor rebuilds the whole summary: the same rows.
    editor::rebuildSummary(*db_, "C01", "O1", "Losa 1");
    EXPECT_EQ(summary(), incremental);
    // The stored list weight holds both elements: 421.8 + 136.872 kg.
    EXPECT_DOUBLE_EQ(
        store::leadingNumber(editor::storedListWeight(*db_, "C01", "O1", "Unico", "Losa 1")),
        558.672);
    // A list of special meshes only is offered in the editor.
    EXPECT_EQ(editor::lists(*db_, "C01", "O1", "Unico"), QStringList{"Losa 1"});

    // A changed line moves its element's row only.
    type(*designer_, 1, {{Cantidad, "1"}});
    ASSERT_TRUE(designer_->save());
    EXPECT_EQ(summary(), "Unico|Losa N2|Losa N2|A485|421.8;Unico|Muro|Muro|A485|45.624");

    prompter_.answer(Answer::Yes);
    // Removing the open element asks first. With Yes, its header, lines and summary row go and
    // only Losa N2 remains.
    ASSERT_TRUE(designer_->remove());
    EXPECT_EQ(prompter_.texts().last(), "Desea Eliminar las Mallas Muro");
    EXPECT_EQ(summary(), "Unico|Losa N2|Losa N2|A485|421.8");
    EXPECT_EQ(designer_->elements(), QStringList{"Losa N2"});
    EXPECT_EQ(scalar("SELECT count(*) FROM DigitaMallas"), 1);
}

// Removing the list's only element also removes the list header. After borrarLista, the three
// tables hold no rows.
TEST_F(DesignerTest, TheListHeaderGoesWithTheLastOfTheListAndTheMeshesWithTheList) {
    typeStandardLike(*designer_, 1);
    ASSERT_TRUE(designer_->save());
    prompter_.answer(Answer::Yes);
    ASSERT_TRUE(designer_->remove());
    EXPECT_EQ(scalar("SELECT count(*) FROM Lista"), 0);

    ASSERT_TRUE(designer_->open(QStringLiteral("Losa N2")));
    typeStandardLike(*designer_, 1);
    ASSERT_TRUE(designer_->save());
    editor::ElementKey k = list();
    EXPECT_TRUE(editor::borrarLista(*db_, k));
    for (const char* table : {"Lista", "DigitaMallas", "DigitaDMallas"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)), 0) << table;
}

// Element A has only a header row and element B only a line, yet the names come from both tables,
// in this order.
TEST_F(DesignerTest, AnExchangeFileWithOneHeaderStillShowsEveryElement) {
    // An exchange file carries the first header of a list and every line.
    db_->execute("INSERT INTO DigitaMallas (Cliente, Obra, Frente, Lista, Numero) VALUES "
                 "('C01', 'O1', 'Unico', 'Losa 1', 'A')");
    db_->execute("INSERT INTO DigitaDMallas (Cliente, Obra, Frente, Lista, Numero, Fila, Cantidad) "
                 "VALUES ('C01', 'O1', 'Unico', 'Losa 1', 'B', 1, 2)");
    EXPECT_EQ(meshElementNames(*db_, list()), (QStringList{"A", "B"}));
}

} // namespace
} // namespace meshes_test
