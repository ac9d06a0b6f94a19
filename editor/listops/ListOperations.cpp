/*
 * Runs the questions and input boxes behind the editor's list buttons, calls the copy and rename
 * operations, and tells the caller what to reload. Typed names are cleaned as header fields are,
 * and each operation goes through `run`, which turns a refusal or a `store::Error` into an error
 * box and a false result. A No answer, a cancelled box or a failure each give a default
 * `ListOperation`, which reloads nothing and opens no window.
 */
#include "editor/listops/ListOperations.h"

#include "editor/header/identification.h"
#include "editor/listops/listcopy.h"

#include <functional>

namespace editor {

namespace {

// A name typed into an input box, as the header fields keep names: trimmed,
// quotes as "´", a list name cut to 30 characters. Empty: the box was
// cancelled.
QString askName(ui::Prompter& p, const QString& prompt, const QString& title,
                const QString& proposed, int maxChars = 0) {
    // Element and plan names pass 0 here; only list names pass the 30-character limit.
    return cleanHeaderText(p.input(prompt, title, proposed), maxChars);
}

// Runs a copy or rename; a refusal or a store failure is shown.
bool run(ui::Prompter& p, const std::function<CopyResult()>& op) {
    try {
        const CopyResult r = op();
        // The refusal is shown whatever `done` says; the outcome comes from `done` alone.
        if (!r.refusal.isEmpty()) p.error(r.refusal);
        return r.done;
    } catch (const store::Error& e) {
        p.error(e.described());
        return false;
    }
}

} // namespace

QString projectNameOf(store::Database& db, const QString& client, const QString& project) {
    return db
        .scalar(QStringLiteral("SELECT Nombre FROM Obras WHERE Empresa = ? AND Codigo = ?"),
                {client, project})
        .toString();
}

ListOperation copyOrRenameList(store::Database& db, ui::Prompter& p, const ElementKey& k) {
    // The front is not needed to rename or copy a list.
    if (k.cliente.isEmpty() || k.obra.isEmpty() || k.lista.isEmpty()) return {};
    constexpr int kListChars = 30;
    // Yes means rename only; No goes on to the copy question.
    if (p.yes(QStringLiteral("Desea Cambiar el nombre de la Cartilla"))) {
        const QString name =
            askName(p, QStringLiteral("Digite el nombre de la Cartilla"),
                    QStringLiteral("Cambia Nombre de Cartilla"), k.lista, kListChars);
        if (name.isEmpty() || !run(p, [&] { return renombrarLista(db, k, name); })) return {};
        // The renamed list is shown once the front's lists are reloaded.
        return {Reload::Front, name, false};
    }
    if (!p.yes(QStringLiteral("Esta seguro de copiar esta lista de hierros"))) return {};
    const QString name = askName(p, QStringLiteral("Indique el nombre de la lista"),
                                 QStringLiteral("Copiar Lista de Hierros"),
                                 k.lista + QStringLiteral(" - 1"), kListChars);
    if (name.isEmpty() || !run(p, [&] { return copiarLista(db, k, name); })) return {};
    return {Reload::Project, name, false};
}

ListOperation copyImportOrRenameElement(store::Database& db, ui::Prompter& p, const ElementKey& k) {
    // Element operations need the front as well as client, project and list.
    if (k.cliente.isEmpty() || k.obra.isEmpty() || k.frente.isEmpty() || k.lista.isEmpty())
        return {};
    if (p.yes(QStringLiteral("Desea copiar el elemento"))) {
        const QString name = askName(p, QStringLiteral("Digite el nombre del elemento"),
                                     QStringLiteral("Copia el Elemento"), k.elemento);
        if (name.isEmpty() || !run(p, [&] { return copiarElemento(db, k, name); })) return {};
        return {Reload::List, k.lista, false};
    }
    // Nothing is stored here: the caller opens "Importar Elementos" and reloads nothing yet.
    if (p.yes(QStringLiteral("Desea importar un elemento a la lista")))
        return {Reload::None, k.lista, true};
    // The rename is offered only when an element is named.
    if (k.elemento.isEmpty() || !p.yes(QStringLiteral("Desea cambiar el nombre de el elemento")))
        return {};
    const QString name = askName(p, QStringLiteral("Digite el nombre del elemento"),
                                 QStringLiteral("Cambia Nombre de Elemento"), k.elemento);
    if (name.isEmpty() || !run(p, [&] { return renombrarElemento(db, k, name); })) return {};
    return {Reload::List, k.lista, false};
}

ListOperation changeElementPlan(store::Database& db, ui::Prompter& p, const ElementKey& k) {
    // No plan on the current key means no question at all.
    if (k.plano.isEmpty() || !p.yes(QStringLiteral("Desea cambiar el nombre del Plano"))) return {};
    const QString plan = askName(p, QStringLiteral("Digite el nombre del Plano"),
                                 QStringLiteral("Cambia Nombre del Plano"), k.plano);
    if (plan.isEmpty() || !run(p, [&] { return cambiarPlano(db, k, plan); })) return {};
    return {Reload::List, k.lista, false};
}

} // namespace editor
