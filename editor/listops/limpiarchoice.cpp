/*
 * Builds the "Limpiar" question and maps the chosen option's index, in the order the options are
 * listed, to a LimpiarChoice; any other index, closing included, means cancel.
 */
#include "editor/listops/limpiarchoice.h"

namespace editor {

ui::Choice limpiarChoice() {
    ui::Choice c;
    c.dialog = QStringLiteral("Limpiar");
    c.text = QStringLiteral("DESEA CREAR");
    c.options = {QStringLiteral("NUEVA CARTILLA"), QStringLiteral("NUEVO ELEMENTO"),
                 QStringLiteral("CANCELAR")};
    return c;
}

LimpiarChoice askLimpiar(ui::Prompter& prompter) {
    switch (prompter.choose(limpiarChoice())) {
    case 0: return LimpiarChoice::NewList;
    case 1: return LimpiarChoice::NewElement;
    default: return LimpiarChoice::Cancel;
    }
}

} // namespace editor
