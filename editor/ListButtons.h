#pragma once
// The editor's list buttons: "Copiar Lista de Hierros" (`Command7`), "Copiar
// Elementos a Lista de Hierros" (`ImportarEle`), "Cambiar el Plano de la
// Lista" (`Command12`) and "Secuencia" (`Command14`), each running its
// operation on what the editor's header holds and showing the result; and
// the rows the spiral calculator sends to the editor.

#include "aids/spiral.h"
#include "ui/Context.h"

#include <QList>

class QPushButton;

namespace editor {

class EditorWindow;

QList<QPushButton*> makeListButtons(EditorWindow& form, ui::Context& context);

// "&Enviar" of the spiral calculator: the order typed into the bar grid,
// which then has the focus.
void receiveSpirals(EditorWindow& form, ui::Context& context, const aids::SpiralOrder& order);

} // namespace editor
