#pragma once

#include "store/ProgramFolder.h"
#include "ui/Prompter.h"

class QApplication;

namespace shell {

// What the program sets up before its first window: Qt's own texts in
// Spanish and Enter pressing the focused button.
void prepareApplication(QApplication& app);

// The program entry: splash, main window load, wait for the splash, entry
// screen. Returns the event loop's exit code.
int runProgram(QApplication& app, const store::ProgramFolder& folder, ui::Prompter& prompter);

} // namespace shell
