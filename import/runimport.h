#pragma once
// The editor's "Importar" button as the main window runs it: the entry
// questions, the import with its progress dialog, and what it leads to.

#include "import/Importar.h"
#include "ui/Context.h"

class QWidget;

namespace import {

struct ImportResult {
    Entry entry = Entry::Nothing;
    ImportReport report;
};

// The name under which the main window runs the fixed-column text import,
// where the button's first question answered "No" leads.
inline const QString kTextImportAction = QStringLiteral("ImportarTexto");

ImportResult runImport(ui::Context& context, QWidget* parent);

} // namespace import
