#pragma once
// The text import as the bar-list editor runs it: its preconditions, the
// grade boxes, the file dialog, the import with its progress, and the last
// element handed to the editor's grid, unsaved, with the summary.

#include "import/text/ImportarTexto.h"
#include "ui/Context.h"

class QWidget;

namespace ui {
class QtPrompter;
}
namespace editor {
class EditorWindow;
}

namespace import::text {

// The import's own dialogs for the real prompter ("CalidadAcero").
void addDialogs(ui::QtPrompter& prompter);

// Runs the import into the list on the editor's screen; false when it did
// not start (a precondition, a cancelled dialog).
bool importarTexto(ui::Context& context, editor::EditorWindow& editor, QWidget* parent);

} // namespace import::text
