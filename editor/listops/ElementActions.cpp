/*
 * Carries out the editor's load, save, delete and "&Nuevo" actions on the element named by the bar
 * entry's key, asking through the prompter and showing store errors through it instead of passing
 * them on. Bar rows are loaded and saved by the entry itself; stock and mesh rows are fetched with
 * `traerLista` and handed back in `ElementLoad`, or taken from `ItemRows` when saving. After a
 * delete or a new start the entry is reset, so the screen holds no element.
 */
#include "editor/listops/ElementActions.h"

#include "editor/bars/BarEntry.h"
#include "editor/listops/limpiarchoice.h"

namespace editor {

ElementActions::ElementActions(store::Database* db, ui::Prompter& prompter, BarEntry& entry)
    : db_(db), prompter_(prompter), entry_(entry) {}

ElementLoad ElementActions::load() {
    ElementLoad out;
    const ElementKey k = entry_.key();
    // Without a store, element or number nothing loads: `ran` stays false and `mode` stays Bars.
    if (!db_ || k.elemento.isEmpty() || k.numero.isEmpty()) return out;
    // The element's name alone picks the mode; for bars the entry loads its own rows and `rows`
    // stays empty.
    out.mode = loadModeOf(k.elemento);
    if (out.mode == LoadMode::Bars) {
        entry_.loadElement();
        out.ran = true;
        return out;
    }
    try {
        out.rows = traerLista(*db_, k, out.mode);
    } catch (const store::Error& e) {
        prompter_.error(e.described());
        return out;
    }
    // Reached only when `traerLista` succeeded; after a store error the entry's rest of list is
    // left as it was.
    entry_.setRestOfList(out.rows.restOfList);
    out.ran = true;
    return out;
}

bool ElementActions::save(const ItemRows& screen) {
    SaveInput in = entry_.saveInput();
    // Everything else comes from the entry; the screen supplies the grid shown, its weight and
    // both row sets (empty for bars with the default argument).
    in.visible = screen.visible;
    // The bar rows weigh themselves; the other grids' weight is their total.
    if (in.visible != LineKind::Bars) in.pesoE = screen.weight;
    in.stock = screen.stock;
    in.meshes = screen.meshes;
    return entry_.save(in);
}

bool ElementActions::hasTypedRows(const ItemRows& screen) const {
    switch (screen.visible) {
    // Only the first row's code counts: the grids end in an empty entry row, so a grid holding
    // just that row reads as untyped.
    case LineKind::Stock: return !screen.stock.empty() && !screen.stock.front().codigo.isEmpty();
    case LineKind::Mesh: return !screen.meshes.empty() && !screen.meshes.front().codigo.isEmpty();
    case LineKind::Bars: break;
    }
    return !entry_.isFresh();
}

Deleted ElementActions::eliminar() {
    const ElementKey k = entry_.key();
    if (!db_ || k.lista.isEmpty()) return Deleted::Nothing;
    const bool wholeList = k.elemento.isEmpty();
    if (!prompter_.yes(wholeList ? deleteListQuestion(k) : deleteElementQuestion(k)))
        return Deleted::Nothing;
    try {
        if (wholeList) borrarLista(*db_, k);
        else borrarElemento(*db_, k);
    } catch (const store::Error& e) {
        prompter_.error(e.described());
        return Deleted::Nothing;
    }
    // Reached only after the question was answered yes and the store call succeeded.
    entry_.reset();
    entry_.setRestOfList(QString());
    return wholeList ? Deleted::List : Deleted::Element;
}

NewStart ElementActions::startNew(const ItemRows& screen) {
    for (;;) {
        const LimpiarChoice choice = askLimpiar(prompter_);
        if (choice == LimpiarChoice::Cancel) return NewStart::Cancelled;
        if (choice == LimpiarChoice::NewList) {
            entry_.setRestOfList(QString());
            entry_.reset();
            return NewStart::NewList;
        }
        // Nothing typed: no save question, the entry is reset at once.
        if (!hasTypedRows(screen)) break;
        const ui::Answer a = prompter_.message(newElementQuestion(screen.visible),
                                               ui::Icon::Question, ui::Buttons::YesNoCancel);
        // Cancel leaves the choice open; a save that did not happen keeps
        // what is typed.
        if (a == ui::Answer::Cancel) continue;
        // A failed save returns before the reset, so typed rows stay; No falls through and
        // discards them.
        if (a == ui::Answer::Yes && !save(screen)) return NewStart::Cancelled;
        break;
    }
    entry_.reset();
    return NewStart::NewElement;
}

} // namespace editor
