/*
 * Starts the desktop program: it sets up the Qt application, registers the editor's and the text
 * import's dialogs with one shared prompter, then runs the shell from the executable's folder.
 */
#include "editor/EditorWindow.h"
#include "import/text/ImportarTextoWindow.h"
#include "shell/startup.h"
#include "ui/QtPrompter.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Zafro"));
    shell::prepareApplication(app);
    ui::QtPrompter prompter;
    editor::EditorWindow::addDialogs(prompter);
    import::text::addDialogs(prompter);
    return shell::runProgram(app, store::ProgramFolder(QCoreApplication::applicationDirPath()),
                             prompter);
}
