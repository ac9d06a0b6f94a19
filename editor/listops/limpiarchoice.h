#pragma once
// The question of the editor's "&Nuevo" button, asked in the dialog
// "Limpiar": "NUEVA CARTILLA", "NUEVO ELEMENTO" or "CANCELAR".

#include "ui/Prompter.h"

namespace editor {

enum class LimpiarChoice { NewList, NewElement, Cancel };

ui::Choice limpiarChoice();
// Closing the dialog is "CANCELAR".
LimpiarChoice askLimpiar(ui::Prompter& prompter);

} // namespace editor
