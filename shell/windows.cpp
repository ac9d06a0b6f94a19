/*
 * Maps window keys to the child windows of the main window, connects their signals back through
 * MainWindow, and runs named list actions. createChildWindow builds one window per key. It returns
 * nullptr for unknown keys, for keys that need the store when context.db is null, and when a
 * reference table is already open and was raised instead. Several connections reach the editor
 * ("Form3") through MainWindow::openWindow to hand data across windows. runAction gets the window
 * an action needs from openWindow and passes it the current list choice.
 */
#include "shell/windows.h"

#include "shell/MainWindow.h"

#include "aids/MinimumCoverWindow.h"
#include "aids/SpiralCalculator.h"
#include "aids/StirrupCalculator.h"
#include "aids/StandardHooksWindow.h"
#include "aids/DevelopmentCalculator.h"
#include "editor/EditorWindow.h"
#include "editor/ListButtons.h"
#include "editor/shapes/client/ClientShapeWindow.h"
#include "clients/ClientWindow.h"
#include "cutting/CuttingPlanWindow.h"
#include "import/runimport.h"
#include "exchange/SendOrderWindow.h"
#include "exchange/SendSequence.h"
#include "exchange/listexport/ListExportWindow.h"
#include "import/text/ImportarTextoWindow.h"
#include "meshes/SpecialMeshWindow.h"
#include "reports/ReportWindow.h"
#include "reports/tags/tagsjob.h"
#include "ui/BusyCursor.h"

#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace shell {

namespace {

// The reference tables keep their own object names, which differ from their
// keys: an open one is brought forward instead of opening a second copy.
bool raiseOpen(MainWindow* main, const QString& objectName) {
    // With no main window nothing can be found, so the caller creates a new copy.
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
        QStringLiteral("Estribos"),       QStringLiteral("Longitudd"),
        QStringLiteral("Espirales"),      QStringLiteral("GanchoEstandar"),
        QStringLiteral("Recubrimiento"),  QStringLiteral("Empresas"),
        QStringLiteral("Form3"),          QStringLiteral("Enviar"),
        QStringLiteral("PlanCorte"),      QStringLiteral("MallasEspeciales"),
        QStringLiteral("FigurasCliente"),
    };
    // Export formats are recognised by ListExportWindow::formatOfKey rather than being listed
    // here.
    return keys.contains(key) || exchange::ListExportWindow::formatOfKey(key).has_value();
}

bool windowNeedsStore(const QString& key) {
    static const QStringList keys = {
        QStringLiteral("Empresas"),         QStringLiteral("Form3"),
        QStringLiteral("Enviar"),           QStringLiteral("PlanCorte"),
        QStringLiteral("MallasEspeciales"), QStringLiteral("FigurasCliente")};
    // These keys only produce a window when context.db is present; the export formats count too.
    return keys.contains(key) || exchange::ListExportWindow::formatOfKey(key).has_value();
}

bool asksBeforeClosing(const QString& key) {
    return key == QLatin1String("Form3") || key == QLatin1String("MallasEspeciales") ||
           key == QLatin1String("FigurasCliente");
}

QWidget* createChildWindow(const QString& key, ui::Context& context, MainWindow* main) {
    if (key == QLatin1String("Estribos")) {
        auto* stirrups = new aids::StirrupCalculator(context);
        if (main)
            QObject::connect(stirrups, &aids::StirrupCalculator::minimumCoverRequested, main,
                             [main] { main->openWindow(QStringLiteral("Recubrimiento")); });
        return stirrups;
    }
    if (key == QLatin1String("Empresas") && context.db) {
        auto* clientWindow = new clients::ClientWindow(context);
        // Closed from the menu or the entry screen, the bar-list editor follows;
        // opened by the editor, the editor gets the client and project back.
        // Closed because the program is closing, nothing follows.
        if (main) {
            QObject::connect(clientWindow, &clients::ClientWindow::editorRequested, main, [main] {
                if (main->closing()) return;
                // Queued, so the editor opens from the event loop after the client window's own
                // signal handling has finished, not inside it.
                QMetaObject::invokeMethod(
                    main, [main] { main->openWindow(QStringLiteral("Form3")); },
                    Qt::QueuedConnection);
            });
            // This connection is queued too, so the closing check and the hand-off to the editor
            // run after the signal has returned; only the client and project arguments are used.
            QObject::connect(
                clientWindow, &clients::ClientWindow::finished, main,
                [main](const QString& client, const QString&, const QString&,
                       const QString& project) {
                    if (main->closing()) return;
                    auto* editorWindow = qobject_cast<editor::EditorWindow*>(
                        main->openWindow(QStringLiteral("Form3")));
                    if (editorWindow) editorWindow->takeBack(client, project);
                },
                Qt::QueuedConnection);
        }
        return clientWindow;
    }
    if (key == QLatin1String("Longitudd")) return new aids::DevelopmentCalculator(context);
    if (key == QLatin1String("FigurasCliente") && context.db)
        return new editor::ClientShapeWindow(context);
    if (key == QLatin1String("PlanCorte") && context.db)
        return new cutting::CuttingPlanWindow(context);
    if (key == QLatin1String("Enviar") && context.db)
        return raiseOpen(main, QStringLiteral("PedidosC")) ? nullptr
                                                           : new exchange::SendOrderWindow(context);
    if (key == QLatin1String("Espirales")) {
        auto* spirals = new aids::SpiralCalculator;
        // "&Enviar" types the order into the editor's bar grid.
        if (main)
            QObject::connect(spirals, &aids::SpiralCalculator::sendRequested, main,
                             [main](const aids::SpiralOrder& order) {
                                 // Nothing is typed when openWindow gives back no editor.
                                 if (auto* editorWindow = qobject_cast<editor::EditorWindow*>(
                                         main->openWindow(QStringLiteral("Form3"))))
                                     editor::receiveSpirals(*editorWindow, main->context(), order);
                             });
        return spirals;
    }
    if (key == QLatin1String("Form3")) {
        auto* editorWindow = new editor::EditorWindow(context);
        if (main)
            editorWindow->popRowMenu = [main](const QString& grid, int row,
                                              std::function<void()> borrar) {
                // The menu pops up where the mouse cursor is at the moment the editor asks.
                main->popRowMenu(grid, row, QCursor::pos(), std::move(borrar));
            };
        return editorWindow;
    }
    if (key == QLatin1String("MallasEspeciales") && context.db) {
        auto* meshWindow = new meshes::SpecialMeshWindow(context);
        // The editor's "Peso Cartilla" follows what the meshes of its list weigh.
        if (main)
            QObject::connect(meshWindow, &meshes::SpecialMeshWindow::listWeightMoved, main,
                             [main](const ui::ListChoice& list, double kilos) {
                                 // The weight goes to every editor subwindow in the MDI area, not
                                 // just the active one.
                                 for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
                                     if (auto* editorWindow =
                                             qobject_cast<editor::EditorWindow*>(sub->widget()))
                                         editorWindow->listWeightMoved(list, kilos);
                             });
        return meshWindow;
    }
    // Export formats are tried before the tags key, and both need the store.
    if (const auto format = exchange::ListExportWindow::formatOfKey(key); format && context.db)
        return new exchange::ListExportWindow(context, *format);
    if (key == reports::kTagsKey && context.db)
        return new exchange::ListExportWindow(context, reports::tagsJob());
    if (key == QLatin1String("GanchoEstandar"))
        return raiseOpen(main, QStringLiteral("GanchoS")) ? nullptr
                                                          : new aids::StandardHooksWindow(context);
    if (key == QLatin1String("Recubrimiento"))
        return raiseOpen(main, QStringLiteral("ConcretoV")) ? nullptr
                                                            : new aids::MinimumCoverWindow(context);
    // Unknown keys, and keys that need the store when there is none, end here.
    return nullptr;
}

namespace {

// After an import the editor shows the list that arrived, as if the user had
// chosen its client, project, front and list.
void showImported(const import::ImportReport& report, MainWindow* main) {
    // The editor is opened even when the report has no last list; in that case only the choices
    // are skipped.
    const auto list = report.lastList();
    auto* editorWindow =
        main ? qobject_cast<editor::EditorWindow*>(main->openWindow(QStringLiteral("Form3")))
             : nullptr;
    if (!list || !editorWindow) return;
    // Set in the order a user picks them: client, project, front, list.
    editorWindow->setClientCode(list->cliente);
    editorWindow->chooseProject(list->obraNombre);
    editorWindow->chooseFront(list->frente);
    editorWindow->chooseList(list->lista);
}

} // namespace

bool runAction(const QString& name, const ui::ListChoice& choice, ui::Context& context,
               MainWindow* main) {
    // One entry per action as its subsystem lands.
    if (name == QLatin1String("Importar")) {
        const import::ImportResult result = import::runImport(context, main);
        // A text-file entry runs again as the text import action, which works on the editor
        // window.
        if (result.entry == import::Entry::TextFile)
            return runAction(import::kTextImportAction, choice, context, main);
        try {
            showImported(result.report, main);
        } catch (const store::Error& e) { context.prompter->error(e.described()); }
        return true;
    }
    if (name == QLatin1String("Informes") && context.db) {
        // A modal dialog on the stack: exec blocks until it closes, and then it is destroyed.
        reports::ReportWindow window(context, main);
        window.enterFrom(choice);
        window.exec();
        return true;
    }
    if (name == QLatin1String("PlanCorte")) {
        auto* window =
            main ? qobject_cast<cutting::CuttingPlanWindow*>(main->openWindow(name)) : nullptr;
        if (window) window->choose(choice);
        // False when there is no main window or no cutting-plan window comes back.
        return window != nullptr;
    }
    if (exchange::ListExportWindow::formatOfKey(name) || name == reports::kTagsKey) {
        auto* window =
            main ? qobject_cast<exchange::ListExportWindow*>(main->openWindow(name)) : nullptr;
        if (window) window->choose(choice);
        return window != nullptr;
    }
    // The "No" answer of the editor's "Importar": the fixed-column text file.
    if (name == import::kTextImportAction) {
        auto* editorWindow =
            main ? qobject_cast<editor::EditorWindow*>(main->openWindow(QStringLiteral("Form3")))
                 : nullptr;
        if (!editorWindow) return false;
        import::text::importarTexto(context, *editorWindow, main);
        return true;
    }
    if (name == QLatin1String("MallasEspeciales")) {
        auto* window =
            main ? qobject_cast<meshes::SpecialMeshWindow*>(main->openWindow(name)) : nullptr;
        if (window) window->openList(choice);
        return window != nullptr;
    }
    if (name == QLatin1String("Descargar")) {
        if (!context.db) return false;
        // The busy cursor lasts for the whole send sequence and ends when busy goes out of scope.
        ui::BusyCursor busy;
        exchange::SendSequence(*context.db, context.folder, *context.prompter,
                               context.clock.today())
            .run(choice, exchange::SendOrigin::Editor);
        return true;
    }
    // Unknown names, and store-dependent actions without a store, return false.
    return false;
}

} // namespace shell
