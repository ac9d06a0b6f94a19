// The two toggle buttons that switch between the bar grid and the stock or
// mesh grid, clicked: what each press opens, and the save question first.
#include "fixture.h"

#include "editor/items/GridSwitch.h"

#include <QPushButton>
#include <QTest>

#include <optional>

using namespace editor;

namespace editor_items {
namespace {

enum Button { Stock, Mesh };

// The editor's side of the switch, recorded.
class SwitchTest : public GridTest {
protected:
    // Each port answers from, or records into, the fixture's fields, so a test sets what the
    // editor reports and counts what the switch asked of it.
    void SetUp() override {
        GridTest::SetUp();
        header.key = kFullKey;
        SwitchPorts ports;
        ports.key = [this] { return header.key; };
        ports.visible = [this] { return visible; };
        ports.firstCellFilled = [this] { return filled; };
        // The comma expression counts the call, then returns saveSucceeds.
        ports.save = [this] { return ++saves, saveSucceeds; };
        // The kind the switch opens is recorded in visible.
        ports.resetBars = [this](LineKind open) { visible = open; };
        // Only elemento, numero, plano and the lock are recorded; locked is expected true whenever
        // a stock or mesh grid is open.
        ports.writeHeader = [this](const SwitchHeader& h) {
            header.key.elemento = h.elemento, header.key.numero = h.numero,
            header.key.plano = h.plano;
            locked = h.locked;
        };
        ports.loadByNumber = [this] { ++loads; };
        ports.backToBars = [this] { ++backs; };
        // The buttons are created under holder, which click searches by object name.
        switcher = std::make_unique<GridSwitch>(prompter, *stock, *mallas, ports, &holder);
    }
    void click(Button b) {
        QTest::mouseClick(
            holder.findChild<QPushButton*>(b == Stock ? "ProductosStock" : "MallasEstandar"),
            Qt::LeftButton);
    }
    ToggleCaptions captions() const {
        return {switcher->stockButton()->text(), switcher->meshButton()->text()};
    }

    static inline const ElementKey kFullKey{"900", "9002", "Unico", "Losa 1", "Viga", "1", "1"};
    QWidget holder;
    std::unique_ptr<GridSwitch> switcher;
    LineKind visible = LineKind::Bars;
    bool filled = false, locked = false, saveSucceeds = true;
    int saves = 0, loads = 0, backs = 0;
};

TEST_F(SwitchTest, EachPressOpensWhatItsCaptionSaysAndTheButtonsTradeCaptions) {
    const struct {
        Button press;
        bool barsShownBefore; // the editor went back to the bars by another way
        LineKind opens;
        const char *stockCaption, *meshCaption;
    } presses[] = {
        {Stock, false, LineKind::Stock, "Figurado", "Mallas Estandar"},
        {Mesh, false, LineKind::Mesh, "Productos de Stock", "Figurado"},
        // So that the mesh button's next press opens the mesh grid again.
        {Stock, false, LineKind::Stock, "Figurado", "Mallas Estandar"},
        {Stock, false, LineKind::Bars, "Productos de Stock", "Mallas Estandar"},
        {Mesh, false, LineKind::Mesh, "Productos de Stock", "Figurado"},
        {Stock, false, LineKind::Stock, "Figurado", "Mallas Estandar"},
        {Mesh, false, LineKind::Mesh, "Productos de Stock", "Figurado"},
        {Mesh, false, LineKind::Bars, "Productos de Stock", "Mallas Estandar"},
        {Stock, false, LineKind::Stock, "Figurado", "Mallas Estandar"},
        {Stock, true, LineKind::Stock, "Figurado", "Mallas Estandar"},
    };
    // A row typed before the first press lets each stock opening be checked to start empty.
    stockRow(1, "T-VARIL", "1"); // left over from an earlier stock element
    int expectedLoads = 0, expectedBacks = 0, step = 0;
    for (const auto& p : presses) {
        SCOPED_TRACE(step++);
        // barsShown clears both captions, and the next stock press still opens the stock grid.
        if (p.barsShownBefore) {
            switcher->barsShown();
            EXPECT_EQ(captions(), ToggleCaptions{});
        }
        click(p.press);
        EXPECT_EQ(visible, p.opens);
        EXPECT_EQ(captions().stock, p.stockCaption);
        EXPECT_EQ(captions().mesh, p.meshCaption);
        EXPECT_EQ(stock->isHidden(), p.opens != LineKind::Stock);
        EXPECT_EQ(mallas->isHidden(), p.opens != LineKind::Mesh);
        // The header written for each opening must match switchHeader for that kind; the closing
        // checks pin PS001 for stock and Malla Estandar for meshes.
        const SwitchHeader written = switchHeader(p.opens);
        EXPECT_EQ(header.key.elemento, written.elemento);
        EXPECT_EQ(header.key.numero, written.numero);
        EXPECT_EQ(locked, p.opens != LineKind::Bars);
        (p.opens == LineKind::Bars ? expectedBacks : expectedLoads) += 1;
        EXPECT_EQ(loads, expectedLoads);
        EXPECT_EQ(backs, expectedBacks);
        if (p.opens == LineKind::Stock) {
            EXPECT_EQ(stock->line(1).codigo, "") << "opened empty, then loaded";
            EXPECT_EQ(stock->sheet().formula(StockGrid::kTotalCol, 1), kStockWeightSum);
        }
        if (p.opens == LineKind::Mesh) {
            EXPECT_TRUE(mallas->sheet().isLocked(MeshCol::Longitud, 1));
        }
    }
    EXPECT_EQ(switchHeader(LineKind::Stock).numero, "PS001");
    EXPECT_EQ(switchHeader(LineKind::Mesh).elemento, "Malla Estandar");
    EXPECT_TRUE(prompter.prompts().isEmpty());
}

TEST_F(SwitchTest, AFilledGridAsksToSaveFirstWhenItsHeaderIsGiven) {
    ElementKey noList = kFullKey, noFront = kFullKey;
    noList.lista.clear();
    noFront.frente.clear();
    const QString barQuestion = "Si no graba el elemento que esta digitando la digitacion se "
                                "perdera. Desea Grabar los cambios";
    const QString meshQuestion = "Si no graba la malla que esta digitando la digitacion se "
                                 "perdera. Desea Grabar los cambios";
    const struct {
        const char* name;
        LineKind from;
        ElementKey key;
        bool filled;
        Button press;
        std::optional<ui::Answer> answer; // none: not asked
        bool saveSucceeds;
        bool goesOn;
    } cases[] = {
        {"an empty first cell", LineKind::Bars, kFullKey, false, Stock, std::nullopt, true, true},
        {"stock products need the list", LineKind::Bars, noList, true, Stock, std::nullopt, true,
         true},
        {"meshes need the sector, not the list", LineKind::Bars, noList, true, Mesh, ui::Answer::No,
         true, true},
        {"meshes without the sector", LineKind::Bars, noFront, true, Mesh, std::nullopt, true,
         true},
        {"yes saves", LineKind::Bars, kFullKey, true, Stock, ui::Answer::Yes, true, true},
        {"a refused save stays", LineKind::Bars, kFullKey, true, Stock, ui::Answer::Yes, false,
         false},
        {"cancel stays", LineKind::Bars, kFullKey, true, Mesh, ui::Answer::Cancel, true, false},
        {"no leaves the meshes unsaved", LineKind::Mesh, kFullKey, true, Mesh, ui::Answer::No, true,
         true},
    };
    // A question comes only when the first cell is filled and the header holds what the pressed
    // grid needs: the list for stock, the frente for meshes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the bars, then to where the case starts, with nothing typed.
        filled = false;
        if (visible == LineKind::Stock) click(Stock);
        if (visible == LineKind::Mesh) click(Mesh);
        if (c.from == LineKind::Mesh) click(Mesh);
        ASSERT_EQ(visible, c.from);

        header.key = c.key;
        filled = c.filled;
        saveSucceeds = c.saveSucceeds;
        saves = 0;
        prompter.clear();
        // Only cases that expect a question queue an answer.
        if (c.answer) prompter.answer(*c.answer);
        // The target is read from the captions before the click, because the click changes them.
        const LineKind target =
            c.press == Stock ? stockPressOpens(captions()) : meshPressOpens(captions());
        click(c.press);

        const QString question = c.from == LineKind::Mesh ? meshQuestion : barQuestion;
        EXPECT_EQ(prompter.texts(), c.answer ? QStringList{question} : QStringList{});
        // Only Yes saves. A refused save then keeps the current view, the same as Cancel.
        EXPECT_EQ(saves, c.answer == ui::Answer::Yes ? 1 : 0);
        EXPECT_EQ(visible, c.goesOn ? target : c.from);
        // After each press, the captions always match what is shown.
        EXPECT_EQ(captions(), captionsFor(visible));
    }
}

} // namespace
} // namespace editor_items
