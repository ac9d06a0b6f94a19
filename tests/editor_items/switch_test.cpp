#include "fixture.h"

#include "editor/items/GridSwitch.h"

#include <QPushButton>
#include <QTest>

using namespace editor;

namespace editor_items {
namespace {

// The editor's side of the switch, recorded.
class SwitchTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        header.key = {"900", "9002", "Unico", "Losa 1", "Viga", "1", "1"};
        SwitchPorts ports;
        ports.key = [this] { return header.key; };
        ports.visible = [this] { return visible; };
        ports.firstCellFilled = [this] { return filled; };
        ports.save = [this] { return ++saves, true; };
        ports.resetBars = [this](LineKind open) { visible = open; };
        ports.writeHeader = [this](const SwitchHeader& h) {
            header.key.elemento = h.elemento, header.key.numero = h.numero, header.key.plano = h.plano;
            locked = h.locked;
        };
        ports.loadByNumber = [this] { ++loads; };
        ports.backToBars = [this] { ++backs; };
        switcher = std::make_unique<GridSwitch>(prompter, *stock, *mallas, ports, &holder);
    }
    void click(const char* button) {
        QTest::mouseClick(holder.findChild<QPushButton*>(button), Qt::LeftButton);
    }
    QString stockCaption() { return switcher->stockButton()->text(); }
    QString meshCaption() { return switcher->meshButton()->text(); }

    QWidget holder;
    std::unique_ptr<GridSwitch> switcher;
    LineKind visible = LineKind::Bars;
    bool filled = false, locked = false;
    int saves = 0, loads = 0, backs = 0;
};

TEST_F(SwitchTest, ButtonsOpenTheirGridsAndGiveEachOtherTheirCaptionsBack) {
    stockRow(1, "T-VARIL", "1"); // left over from an earlier stock element
    click("ProductosStock");
    EXPECT_EQ(visible, LineKind::Stock);
    EXPECT_FALSE(stock->isHidden());
    EXPECT_TRUE(mallas->isHidden());
    EXPECT_EQ(header.key.numero, "PS001");
    EXPECT_TRUE(locked);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(stock->line(1).codigo, "") << "opened empty, then loaded";
    EXPECT_EQ(stock->sheet().formula(AStock::kTotalCol, 1), "sum(F1:F1000)");
    EXPECT_EQ(stockCaption(), "Figurado");
    EXPECT_EQ(meshCaption(), "Mallas Estandar");

    click("MallasEstandar");
    EXPECT_EQ(visible, LineKind::Mesh);
    EXPECT_TRUE(stock->isHidden());
    EXPECT_FALSE(mallas->isHidden());
    EXPECT_TRUE(mallas->sheet().isLocked(MeshCol::Longitud, 1));
    EXPECT_EQ(header.key.elemento, "Malla Estandar");
    EXPECT_EQ(stockCaption(), "Productos de Stock");
    EXPECT_EQ(meshCaption(), "Figurado");

    click("ProductosStock");
    EXPECT_EQ(visible, LineKind::Stock);
    EXPECT_EQ(meshCaption(), "Mallas Estandar") << "so that its next press opens the mesh grid";
    click("MallasEstandar");
    EXPECT_EQ(visible, LineKind::Mesh);

    click("MallasEstandar");
    EXPECT_EQ(visible, LineKind::Bars);
    EXPECT_TRUE(mallas->isHidden());
    EXPECT_EQ(header.key.elemento, "");
    EXPECT_EQ(header.key.numero, "1");
    EXPECT_FALSE(locked);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(loads, 4);
    EXPECT_EQ(meshCaption(), "Mallas Estandar");
    EXPECT_TRUE(prompter.prompts().isEmpty());

    click("ProductosStock");
    switcher->barsShown();
    EXPECT_EQ(stockCaption(), "Productos de Stock");
    click("ProductosStock");
    EXPECT_EQ(visible, LineKind::Stock) << "the next press opens the stock grid again";
}

TEST_F(SwitchTest, AFilledGridAsksToSaveFirst) {
    filled = true;
    prompter.answer(ui::Answer::Cancel);
    click("MallasEstandar");
    EXPECT_EQ(visible, LineKind::Bars) << "Cancel stays";
    EXPECT_EQ(meshCaption(), "Mallas Estandar");

    prompter.answer(ui::Answer::Yes);
    click("MallasEstandar");
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(visible, LineKind::Mesh);

    prompter.clear();
    prompter.answer(ui::Answer::No);
    click("MallasEstandar");
    EXPECT_EQ(prompter.texts(),
              QStringList{"Si no graba la malla que esta digitando la digitacion se perdera. Desea Grabar los cambios"});
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(visible, LineKind::Bars);
}

} // namespace
} // namespace editor_items
