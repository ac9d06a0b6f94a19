/*
 * Turns the two buttons' captions into the grid a press opens and back, gives the header values
 * for each grid, and asks the save question before a switch.
 */
#include "editor/items/gridtoggle.h"

#include "editor/storage/persistence.h"

namespace editor {

LineKind stockPressOpens(const ToggleCaptions& now) {
    // A button reading Figurado has its grid open, so pressing it goes back to the bars.
    return now.stock == kFigurado ? LineKind::Bars : LineKind::Stock;
}

LineKind meshPressOpens(const ToggleCaptions& now) {
    return now.mesh == kFigurado ? LineKind::Bars : LineKind::Mesh;
}

ToggleCaptions captionsFor(LineKind open) {
    ToggleCaptions c;
    if (open == LineKind::Stock) c.stock = kFigurado;
    if (open == LineKind::Mesh) c.mesh = kFigurado;
    return c;
}

SwitchHeader switchHeader(LineKind open) {
    const QString one = QStringLiteral("1");
    switch (open) {
    case LineKind::Stock:
        return {QStringLiteral("Productos Stock"), QStringLiteral("PS001"), QStringLiteral("001"),
                one, true};
    case LineKind::Mesh:
        return {QStringLiteral("Malla Estandar"), QStringLiteral("MA001"), QStringLiteral("001"),
                one, true};
    case LineKind::Bars: break;
    }
    // Back to bars: empty element, number, sheet and quantity of 1, fields unlocked.
    return {QString(), one, one, one, false};
}

bool confirmSwitch(ui::Prompter& prompter, const ElementKey& key, LineKind visible,
                   bool firstCellFilled, LineKind target, const std::function<bool()>& save) {
    const QString& third = target == LineKind::Stock ? key.lista : key.frente;
    // With nothing typed or the key incomplete there is nothing to save, so the switch goes on
    // without asking.
    if (!firstCellFilled || key.cliente.isEmpty() || key.obra.isEmpty() || third.isEmpty())
        return true;
    switch (prompter.message(newElementQuestion(visible), ui::Icon::Question,
                             ui::Buttons::YesNoCancel)) {
    case ui::Answer::Yes: return save();
    case ui::Answer::No: return true;
    // Any other answer, Cancel included, stops the switch.
    default: return false;
    }
}

} // namespace editor
