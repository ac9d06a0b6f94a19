/*
 * Turns the plain circle shape into a hooked one by asking the user. resolveCircleShape prompts
 * only for "802", and shapeOfCircleOption maps option 0, 1 and 2 to 804, 803 and 802.
 */
#include "aids/hookchoice.h"

namespace aids {

namespace {
// This order follows the options of circleChoice(); changing one of them requires changing the
// other.
const QString kOptionCodes[] = {kCircleHooks135, kCircleHooks180, kCircleNoHooks};
}

ui::Choice circleChoice() {
    ui::Choice c;
    c.dialog = QStringLiteral("CirculosSg");
    c.text = QStringLiteral(
        "En zonas de riesgo sísmico el código NSR-10 no permite el uso de estribos sin "
        "ganchos .\nDesea cambiar por el estribo con ganchos a");
    c.options = {QStringLiteral("Ganchos 135°"), QStringLiteral("Ganchos 180°"),
                 QStringLiteral("Sin Ganchos")};
    return c;
}

QString shapeOfCircleOption(const QString& shape, int option) {
    return option >= 0 && option < 3 ? kOptionCodes[option] : shape;
}

QString resolveCircleShape(ui::Prompter& prompter, const QString& shape) {
    if (shape != kCircleNoHooks) return shape;
    return shapeOfCircleOption(shape, prompter.choose(circleChoice()));
}

} // namespace aids
