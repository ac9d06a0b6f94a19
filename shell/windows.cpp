#include "shell/windows.h"

#include "shell/Corvantes.h"

#include "aids/ConcretoV.h"
#include "aids/Espirales.h"
#include "aids/Estribos.h"
#include "aids/GanchoS.h"
#include "aids/Longitudd.h"
#include "editor/Form3.h"
#include "editor/listops/ListButtons.h"
#include "editor/shapes/client/FigurasCliente.h"
#include "clients/Empresas.h"
#include "cutting/PlanCorte.h"
#include "import/runimport.h"
#include "exchange/PedidosC.h"
#include "exchange/SendSequence.h"
#include "exchange/listexport/ExportarLista.h"
#include "import/text/ImportarTextoWindow.h"
#include "reports/FReportes.h"
#include "ui/BusyCursor.h"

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
        QStringLiteral("Estribos"),      QStringLiteral("Longitudd"),
        QStringLiteral("Espirales"),     QStringLiteral("GanchoEstandar"),
        QStringLiteral("Recubrimiento"), QStringLiteral("Empresas"),
        QStringLiteral("Form3"),         QStringLiteral("Enviar"),
        QStringLiteral("PlanCorte"),     QStringLiteral("FigurasCliente"),
    };
    return keys.contains(key) || exchange::ExportarLista::formatOfKey(key).has_value();
}

bool windowNeedsStore(const QString& key) {
    static const QStringList keys = {QStringLiteral("Empresas"), QStringLiteral("Form3"),
                                     QStringLiteral("Enviar"), QStringLiteral("PlanCorte"),
                                     QStringLiteral("FigurasCliente")};
    return keys.contains(key) || exchange::ExportarLista::formatOfKey(key).has_value();
}

bool asksBeforeClosing(const QString& key) {
    return key == QLatin1String("Form3") || key == QLatin1String("FigurasCliente");
}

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
                    main, [main] { main->openWindow(QStringLiteral("Form3")); },
                    Qt::QueuedConnection);
            });
            QObject::connect(
                clientWindow, &clients::Empresas::finished, main,
                [main](const QString& client, const QString&, const QString&,
                       const QString& project) {
                    if (main->closing()) return;
                    auto* editorWindow =
                        qobject_cast<editor::Form3*>(main->openWindow(QStringLiteral("Form3")));
                    if (editorWindow) editorWindow->takeBack(client, project);
                },
                Qt::QueuedConnection);
        }
        return clientWindow;
    }
    if (key == QLatin1String("Longitudd")) return new aids::Longitudd(context);
    if (key == QLatin1String("FigurasCliente") && context.db)
        return new editor::FigurasCliente(context);
    if (key == QLatin1String("PlanCorte") && context.db) return new cutting::PlanCorte(context);
    if (key == QLatin1String("Enviar") && context.db)
        return raiseOpen(main, QStringLiteral("PedidosC")) ? nullptr
                                                           : new exchange::PedidosC(context);
    if (key == QLatin1String("Espirales")) {
        auto* spirals = new aids::Espirales;
        // "&Enviar" types the order into the editor's bar grid.
        if (main)
            QObject::connect(spirals, &aids::Espirales::sendRequested, main,
                             [main](const aids::SpiralOrder& order) {
                                 if (auto* editorWindow = qobject_cast<editor::Form3*>(
                                         main->openWindow(QStringLiteral("Form3"))))
                                     editor::receiveSpirals(*editorWindow, main->context(), order);
                             });
        return spirals;
    }
    if (key == QLatin1String("Form3")) {
        auto* editorWindow = new editor::Form3(context);
        if (main)
            editorWindow->popRowMenu = [main](const QString& grid, int row,
                                              std::function<void()> borrar) {
                main->popRowMenu(grid, row, QCursor::pos(), std::move(borrar));
            };
        return editorWindow;
    }
    if (const auto format = exchange::ExportarLista::formatOfKey(key); format && context.db)
        return new exchange::ExportarLista(context, *format);
    if (key == QLatin1String("GanchoEstandar"))
        return raiseOpen(main, QStringLiteral("GanchoS")) ? nullptr : new aids::GanchoS(context);
    if (key == QLatin1String("Recubrimiento"))
        return raiseOpen(main, QStringLiteral("ConcretoV")) ? nullptr
                                                            : new aids::ConcretoV(context);
    return nullptr;
}

namespace {

// After an import the editor shows the list that arrived, as if the user had
// chosen its client, project, front and list.
void showImported(const import::ImportReport& report, Corvantes* main) {
    const auto list = report.lastList();
    auto* editorWindow =
        main ? qobject_cast<editor::Form3*>(main->openWindow(QStringLiteral("Form3"))) : nullptr;
    if (!list || !editorWindow) return;
    editorWindow->setClientCode(list->cliente);
    editorWindow->chooseProject(list->obraNombre);
    editorWindow->chooseFront(list->frente);
    editorWindow->chooseList(list->lista);
}

} // namespace

bool runAction(const QString& name, const ui::ListChoice& choice, ui::Context& context,
               Corvantes* main) {
    // One entry per action as its subsystem lands.
    if (name == QLatin1String("Importar")) {
        const import::ImportResult result = import::runImport(context, main);
        if (result.entry == import::Entry::TextFile)
            return runAction(import::kTextImportAction, choice, context, main);
        try {
            showImported(result.report, main);
        } catch (const store::Error& e) { context.prompter->error(e.described()); }
        return true;
    }
    if (name == QLatin1String("Informes") && context.db) {
        reports::FReportes window(context, main);
        window.enterFrom(choice);
        window.exec();
        return true;
    }
    if (name == QLatin1String("PlanCorte")) {
        auto* window = main ? qobject_cast<cutting::PlanCorte*>(main->openWindow(name)) : nullptr;
        if (window) window->choose(choice);
        return window != nullptr;
    }
    if (exchange::ExportarLista::formatOfKey(name)) {
        auto* window =
            main ? qobject_cast<exchange::ExportarLista*>(main->openWindow(name)) : nullptr;
        if (window) window->choose(choice);
        return window != nullptr;
    }
    // The "No" answer of the editor's "Importar": the fixed-column text file.
    if (name == import::kTextImportAction) {
        auto* editorWindow =
            main ? qobject_cast<editor::Form3*>(main->openWindow(QStringLiteral("Form3")))
                 : nullptr;
        if (!editorWindow) return false;
        import::text::importarTexto(context, *editorWindow, main);
        return true;
    }
    if (name == QLatin1String("Descargar")) {
        if (!context.db) return false;
        ui::BusyCursor busy;
        exchange::SendSequence(*context.db, context.folder, *context.prompter,
                               context.clock.today())
            .run(choice, exchange::SendOrigin::Editor);
        return true;
    }
    return false;
}

} // namespace shell
