/*
 * Creates the editor's four list buttons and connects each one to its operation. Three of them go
 * through runListOperation: the operation gets the database, the prompter and the header's key
 * under a busy cursor, then either opens the element import dialog or has the editor choose the
 * project, front or list again through showResult. Secuencia and the spiral order write rows into
 * the bar entry directly. Store errors in all of these are shown through guarded, and the editor
 * stays usable.
 */
#include "editor/ListButtons.h"

#include "editor/EditorWindow.h"
#include "editor/listops/ElementImportDialog.h"
#include "editor/listops/ListOperations.h"
#include "editor/listops/sequence.h"
#include "editor/listops/spiralsend.h"
#include "ui/BusyCursor.h"
#include "ui/SheetView.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QStyle>

namespace editor {

namespace {

// The tooltip doubles as the accessible name, since the button shows only an icon.
QPushButton* button(EditorWindow& form, const QString& name, const QString& tip,
                    QStyle::StandardPixmap icon) {
    auto* b = new QPushButton(&form);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setIcon(form.style()->standardIcon(icon));
    b->setAutoDefault(false);
    return b;
}

// The editor as after choosing the project, front or list again, with the
// list the operation gave chosen.
void showResult(EditorWindow& form, ui::Context& context, const ElementKey& before,
                const ListOperation& op) {
    // Each level falls through to those below it: Project also chooses the front and the list, and
    // Front also chooses the list. The project and front come from the key as it was before the
    // operation, and the list comes from op.
    switch (op.reload) {
    case Reload::None: return;
    case Reload::Project:
        form.chooseProject(projectNameOf(*context.db, before.cliente, before.obra));
        [[fallthrough]];
    case Reload::Front: form.chooseFront(before.frente); [[fallthrough]];
    case Reload::List: form.chooseList(op.lista); break;
    }
}

// Runs an operation of the buttons; a store failure is shown and the
// editor stays usable.
void guarded(ui::Context& context, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const store::Error& e) { context.prompter->error(e.described()); }
}

void runListOperation(EditorWindow& form, ui::Context& context,
                      ListOperation (*operation)(store::Database&, ui::Prompter&,
                                                 const ElementKey&)) {
    if (!context.db) return;
    guarded(context, [&] {
        const ElementKey k = form.key();
        ListOperation op;
        {
            ui::BusyCursor busy;
            op = operation(*context.db, *context.prompter, k);
        }
        // The first busy cursor ended with its block, so the import dialog is not shown under it.
        // A list is chosen again only when something was imported, and showResult is skipped.
        if (op.importWindow) {
            ElementImportDialog window(context, k, &form);
            window.exec();
            if (window.imported()) form.chooseList(k.lista);
            return;
        }
        ui::BusyCursor busy;
        showResult(form, context, k, op);
    });
}

} // namespace

QList<QPushButton*> makeListButtons(EditorWindow& form, ui::Context& context) {
    QPushButton* lista =
        button(form, QStringLiteral("Command7"), QStringLiteral("Copiar Lista de Hierros"),
               QStyle::SP_FileDialogNewFolder);
    QPushButton* elemento = button(form, QStringLiteral("ImportarEle"),
                                   QStringLiteral("Copiar Elementos a Lista de Hierros"),
                                   QStyle::SP_FileDialogDetailedView);
    QPushButton* plano =
        button(form, QStringLiteral("Command12"), QStringLiteral("Cambiar el Plano de la Lista"),
               QStyle::SP_FileDialogListView);
    auto* secuencia = new QPushButton(QStringLiteral("&Secuencia"), &form);
    secuencia->setObjectName(QStringLiteral("Command14"));
    secuencia->setAutoDefault(false);

    QObject::connect(lista, &QPushButton::clicked, &form,
                     [&form, &context] { runListOperation(form, context, copyOrRenameList); });
    QObject::connect(elemento, &QPushButton::clicked, &form, [&form, &context] {
        runListOperation(form, context, copyImportOrRenameElement);
    });
    QObject::connect(plano, &QPushButton::clicked, &form,
                     [&form, &context] { runListOperation(form, context, changeElementPlan); });
    QObject::connect(secuencia, &QPushButton::clicked, &form, [&form, &context] {
        if (!context.db) return;
        guarded(context, [&] {
            // Typing hundreds of marks takes a while: the user sees it go and may stop it.
            std::unique_ptr<QProgressDialog> shown;
            // Called with the rows written so far and the total. The dialog is created on the
            // first call with the total as its maximum and appears only after 400 ms. Events are
            // processed so Cancel can be clicked, and the lambda returns false once it has been.
            const auto progress = [&](int written, int total) {
                if (!shown) {
                    shown = std::make_unique<QProgressDialog>(
                        QStringLiteral("Generando la secuencia"), QStringLiteral("Cancelar"), 0,
                        total, &form);
                    shown->setWindowModality(Qt::WindowModal);
                    shown->setMinimumDuration(400);
                }
                shown->setValue(written);
                QCoreApplication::processEvents();
                return !shown->wasCanceled();
            };
            // The last argument tells whether the bar grid is the one shown.
            const int rows = generarSecuencia(*context.db, form.entry(), *context.prompter,
                                              form.visibleKind() == LineKind::Bars, progress);
            // The marks the form shows are set from what entry_ now holds.
            form.setSupplierMarks(form.entry().supplierMarks());
            if (rows > 0) form.barView()->setFocus();
        });
    });
    return {lista, elemento, plano, secuencia};
}

// Refused with a message unless the bar grid is shown; the grid takes the focus only when at least
// one row was sent.
void receiveSpirals(EditorWindow& form, ui::Context& context, const aids::SpiralOrder& order) {
    if (form.visibleKind() != LineKind::Bars) {
        context.prompter->error(QStringLiteral(
            "Las espirales van en la grilla de barras: seleccione un elemento de barras"));
        return;
    }
    if (!context.db) return;
    guarded(context, [&] {
        if (enviarEspirales(*context.db, form.entry(), order) > 0) form.barView()->setFocus();
    });
}

} // namespace editor
