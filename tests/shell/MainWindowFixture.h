#pragma once
// The main window loaded over a fresh program folder, shown and active (child
// windows become active only in an active frame).

#include "shell/MainWindow.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

namespace testing_support {

struct LoadedMainWindow {
    TestFolder folder;
    ScriptedPrompter prompter;
    shell::MainWindow main{folder.folder(), prompter};

    LoadedMainWindow() {
        main.load();
        // Child windows become active only in an active frame.
        main.show();
        main.activateWindow();
        active = QTest::qWaitForWindowActive(&main);
    }
    bool active = false;
    QStringList captions(QMenu* menu) const {
        QStringList c;
        for (QAction* a : menu->actions()) c << a->text();
        return c;
    }
    QStringList childNames() const {
        QStringList names;
        for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
            names << sub->widget()->objectName();
        return names;
    }
    QString activeChild() const {
        QMdiSubWindow* sub = main.mdiArea()->activeSubWindow();
        return sub ? sub->widget()->objectName() : QString();
    }
};

} // namespace testing_support
