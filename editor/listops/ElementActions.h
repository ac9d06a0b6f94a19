#pragma once
// What the editor's buttons do to the element on screen, with or without a
// window: load it, delete it or its whole list ("&Eliminar"), save it, and
// start a new element or list ("&Nuevo"). The bar rows are the entry's; the
// stock and mesh rows come in and go out as plain data, and the window shows
// the outcome.
//
//   ElementActions actions(&db, prompter, entry);
//   actions.load();                      // the element of entry.key()
//   if (actions.eliminar() != Deleted::Nothing) ...

#include "editor/model/lines.h"
#include "editor/storage/persistence.h"
#include "store/Database.h"
#include "ui/Prompter.h"

#include <vector>

namespace editor {

class BarEntry;

// The element on screen beyond the entry's bar rows: the grid shown, and
// what the stock and mesh grids hold (every row, the empty entry row last).
struct ItemRows {
    LineKind visible = LineKind::Bars;
    std::vector<StockLine> stock;
    std::vector<MeshLine> meshes;
    QString weight; // "Peso Elemento" of the stock or mesh grid shown
};

// What a load brought. For bars the entry holds the rows; for stock and
// meshes they are in `rows`, for the grid of the mode's kind.
struct ElementLoad {
    bool ran = false; // false: no element or number to load, or the store failed
    LoadMode mode = LoadMode::Bars;
    LoadedElement rows;
};

// What "&Eliminar" removed.
enum class Deleted { Nothing, Element, List };

// What "&Nuevo" ended in.
enum class NewStart { Cancelled, NewList, NewElement };

class ElementActions {
public:
    // Without a store (db null) nothing is loaded, saved or deleted.
    ElementActions(store::Database* db, ui::Prompter& prompter, BarEntry& entry);

    // Loads the element of the entry's key by the kind its name gives.
    ElementLoad load();
    // Saves the grid shown as the element (`GrabaLista`); a refusal is shown.
    bool save(const ItemRows& screen = {});
    // The grid shown holds something the user typed.
    bool hasTypedRows(const ItemRows& screen = {}) const;
    // "&Eliminar": with no element named, the whole list; asked first. A
    // store error is shown and nothing changes on screen.
    Deleted eliminar();
    // "&Nuevo": the "Limpiar" choice, then for a new element with typed rows
    // whether to save them first (Cancel asks the choice again; a save that
    // does not happen keeps what is typed). The entry is emptied for a new
    // element or list.
    NewStart startNew(const ItemRows& screen = {});

private:
    store::Database* db_;
    ui::Prompter& prompter_;
    BarEntry& entry_;
};

} // namespace editor
