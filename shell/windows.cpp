#include "shell/windows.h"

#include "shell/Corvantes.h"

#include "aids/ConcretoV.h"
#include "aids/Estribos.h"
#include "aids/GanchoS.h"
#include "aids/Longitudd.h"
#include "editor/Form3.h"
#include "clients/Empresas.h"

#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace shell {

namespace {

// The reference tables keep their own object names, which differ from their
// keys: an open one is brought forward instead of opening a second copy.
bool raiseOpen(Corvantes* main, const QString& objectName) {
    if (!main) return false;
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) {
        if (sub->widget() && sub->widget()->objectName() == objectName) {
            main->mdiArea()->setActiveSubWindow(sub);
            return true;
        }
    }
    return false;
}

} // namespace

bool windowExists(const QString& key) {
    static const QStringList keys = {
        QStringLiteral("Estribos"), QStringLiteral("Longitudd"),
        QStringLiteral("GanchoEstandar"), QStringLiteral("Recubrimiento"),
        QStringLiteral("Empresas"), QStringLiteral("Form3"),
    };
    return keys.contains(key);
}

bool windowNeedsStore(const QString& key) {
    static const QStringList keys = {QStringLiteral("Empresas"), QStringLiteral("Form3"), QStringLiteral("Enviar")};
    return keys.contains(key);
}

bool asksBeforeClosing(const QString& key) { return key == QLatin1String("Form3"); }

QWidget* createChildWindow(const QString& key, ui::Context& context, Corvantes* main) {
    if (key == QLatin1String("Estribos")) {
        auto* stirrups = new aids::Estribos(context);
        if (main)
            QObject::connect(stirrups, &aids::Estribos::minimumCoverRequested, main,
                             [main] { main->openWindow(QStringLiteral("Recubrimiento")); });
        return stirrups;
    }
    if (key == QLatin1String("Empresas") && context.db) {
        auto* clientWindow = new clients::Empresas(context);
        // Closed from the menu or the entry screen, the bar-list editor follows;
        // opened by the editor, the editor gets the client and project back.
        // Closed because the program is closing, nothing follows.
        if (main) {
            QObject::connect(clientWindow, &clients::Empresas::editorRequested, main, [main] {
                if (main->closing()) return;
                QMetaObject::invokeMethod(
                    main, [main] { main->openWindow(QStringLiteral("Form3")); }, Qt::QueuedConnection);
            });
            QObject::connect(
                clientWindow, &clients::Empresas::finished, main,
                [main](const QString& client, const QString&, const QString&, const QString& project) {
                    if (main->closing()) return;
                    QMetaObject::invokeMethod(
                        main,
                        [main, client, project] {
                            auto* editorWindow =
                                qobject_cast<editor::Form3*>(main->openWindow(QStringLiteral("Form3")));
                            if (!editorWindow || client.isEmpty()) return;
                            editorWindow->setClientCode(client);
                            if (!project.isEmpty()) editorWindow->chooseProject(project);
                        },
                        Qt::QueuedConnection);
                });
        }
        return clientWindow;
    }
    if (key == QLatin1String("Longitudd")) return new aids::Longitudd(context);
    if (key == QLatin1String("Form3")) {
        auto* editorWindow = new editor::Form3(context);
        if (main)
            editorWindow->popRowMenu = [main](const QString& grid, int row, std::function<void()> borrar) {
                main->popRowMenu(grid, row, QCursor::pos(), std::move(borrar));
            };
        return editorWindow;
    }
    if (key == QLatin1String("GanchoEstandar"))
        return raiseOpen(main, QStringLiteral("GanchoS")) ? nullptr : new aids::GanchoS(context);
    if (key == QLatin1String("Recubrimiento"))
        return raiseOpen(main, QStringLiteral("ConcretoV")) ? nullptr : new aids::ConcretoV(context);
    return nullptr;
}

bool runAction(const QString& name, const ui::ListChoice& choice, ui::Context& context, Corvantes* main) {
    // One entry per action as its subsystem lands.
    (void)name;
    (void)choice;
    (void)context;
    (void)main;
    return false;
}

} // namespace shell
