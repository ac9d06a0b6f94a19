#pragma once
// Qt's own texts (context menus, standard dialogs, command-line help) in
// Spanish, like every text of the program.

class QCoreApplication;

namespace ui {

// Installs Qt's Spanish catalogue into `app`. False when the catalogue is not
// installed on this machine: Qt's texts then stay in English.
bool loadQtSpanish(QCoreApplication& app);

} // namespace ui
