/*
 * Sets up the application and runs the start sequence: the splash, the main window's load, a
 * polling wait for the splash, then the maximised main window with its entry screen, and finally
 * the event loop.
 */
#include "shell/startup.h"

#include "shell/MainWindow.h"
#include "shell/SplashWindow.h"
#include "ui/EnterPressesButton.h"
#include "ui/ShortcutsWaitForDialogs.h"
#include "ui/translations.h"

#include <QApplication>
#include <QScreen>
#include <QThread>

namespace shell {

void prepareApplication(QApplication& app) {
    ui::loadQtSpanish(app);
    ui::EnterPressesButton::install();
    ui::ShortcutsWaitForDialogs::install();
}

int runProgram(QApplication& app, const store::ProgramFolder& folder, ui::Prompter& prompter) {
    store::renameOldBoard(folder);
    app.setWindowIcon(QIcon(folder.file(QStringLiteral("Logo.jpg"))));

    const ui::Clock clock;
    auto* splash = new SplashWindow(folder.file(QStringLiteral("Principal.jpg")), clock);
    splash->show();
    // Lets the splash paint before constructing and loading the main window keeps the thread busy.
    QApplication::processEvents();

    MainWindow main(folder, prompter, clock);
    QObject::connect(splash, &SplashWindow::pictureClicked, &main,
                     [&main] { main.showMaximized(); });
    main.load();

    // Clicking the splash picture meanwhile maximises the main window early; the loop keeps events
    // flowing in 50 ms slices with short sleeps in between.
    while (!splash->ready()) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    // Without a window manager "maximised" means nothing: take the screen too.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        main.setGeometry(screen->availableGeometry());
    main.showMaximized();
    QApplication::processEvents();
    main.openWindow(QStringLiteral("Presentacion"));
    // Deleting the splash restores the wait cursor it set.
    delete splash;
    return app.exec();
}

} // namespace shell
