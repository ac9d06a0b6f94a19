/*
 * Tests the pure decisions behind the grid toggle buttons. One part covers which line kind a Stock
 * or Mesh press opens given the current button captions, the captions shown afterwards, and the
 * header each kind switches to. The other covers confirmSwitch, which decides whether leaving the
 * bar grid first asks to save. Both tests are table driven, and in the first one each press's
 * resulting captions feed the next press, so the order of its rows matters.
 */
#include "editor/items/gridtoggle.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <optional>

using namespace editor;
using testing_support::ScriptedPrompter;

namespace {

// The captions carry the state from press to press. A press on a button whose caption reads
// "Figurado" goes back to Bars, and any other press opens the button's own kind. For example, row
// 3 opens Stock and sets the Stock caption to "Figurado", so row 4's Stock press returns Bars and
// both captions revert.
TEST(GridToggle, PressesFollowTheCaptions) {
    enum Button { Stock, Mesh };
    const struct {
        Button press;
        LineKind opens;
        const char *stockCaption, *meshCaption;
    } presses[] = {
        {Stock, LineKind::Stock, "Figurado", "Mallas Estandar"},
        {Mesh, LineKind::Mesh, "Productos de Stock", "Figurado"},
        {Stock, LineKind::Stock, "Figurado", "Mallas Estandar"},
        {Stock, LineKind::Bars, "Productos de Stock", "Mallas Estandar"},
        {Mesh, LineKind::Mesh, "Productos de Stock", "Figurado"},
        {Mesh, LineKind::Bars, "Productos de Stock", "Mallas Estandar"},
    };
    // Starts from default-constructed captions, and the first Stock press is expected to open
    // Stock.
    ToggleCaptions captions;
    for (const auto& p : presses) {
        const LineKind opens = p.press == Stock ? stockPressOpens(captions) : meshPressOpens(captions);
        EXPECT_EQ(opens, p.opens);
        // Relabels the buttons as the window would after each switch. Without this step, every
        // press would see the starting captions.
        captions = captionsFor(opens);
        EXPECT_EQ(captions.stock, p.stockCaption);
        EXPECT_EQ(captions.mesh, p.meshCaption);
    }
    EXPECT_EQ(switchHeader(LineKind::Stock).numero, "PS001");
    EXPECT_EQ(switchHeader(LineKind::Mesh).elemento, "Malla Estandar");
    EXPECT_FALSE(switchHeader(LineKind::Bars).locked);
}

// The current kind is always Bars here. An empty first cell, or a switch to Stock on a key without
// a list, goes on without asking. A Mesh target asks even without the list.
TEST(GridToggle, SaveQuestionBeforeSwitching) {
    const ElementKey full{"900", "9002", "Unico", "Losa 1", "Viga", "1", "1"};
    ElementKey noList = full;
    noList.lista.clear();
    const QString barQuestion =
        "Si no graba el elemento que esta digitando la digitacion se perdera. Desea Grabar los cambios";
    const struct {
        const char* name;
        ElementKey key;
        bool filled;
        LineKind target;
        std::optional<ui::Answer> answer; // none: not asked
        bool saves, goesOn;
    } cases[] = {
        {"empty first cell", full, false, LineKind::Stock, std::nullopt, true, true},
        {"stock needs the list", noList, true, LineKind::Stock, std::nullopt, true, true},
        {"meshes need the sector", noList, true, LineKind::Mesh, ui::Answer::No, true, true},
        {"yes saves", full, true, LineKind::Stock, ui::Answer::Yes, true, true},
        {"a refused save stays", full, true, LineKind::Stock, ui::Answer::Yes, false, false},
        {"cancel stays", full, true, LineKind::Mesh, ui::Answer::Cancel, true, false},
    };
    for (const auto& c : cases) {
        ScriptedPrompter prompter;
        // An answer is scripted only when the question is expected, so an unexpected question has
        // no scripted answer to take.
        if (c.answer) prompter.answer(*c.answer);
        int saves = 0;
        // The save callback counts its calls and returns the case's result, so "a refused save
        // stays" sees the save fail after Yes.
        const bool goesOn = confirmSwitch(prompter, c.key, LineKind::Bars, c.filled, c.target, [&] {
            ++saves;
            return c.saves;
        });
        EXPECT_EQ(goesOn, c.goesOn) << c.name;
        EXPECT_EQ(prompter.texts(), c.answer ? QStringList{barQuestion} : QStringList{}) << c.name;
        // Only Yes runs the save. No goes on without saving, and Cancel stays without saving.
        EXPECT_EQ(saves, c.answer == ui::Answer::Yes ? 1 : 0) << c.name;
    }
}

} // namespace
