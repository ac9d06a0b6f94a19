#pragma once
// Saving, loading and deleting the element open in the editor (`GrabaLista`,
// `TraerLista`, "&Eliminar"), as plain data in and out: the window reads its
// grids into the line structs, shows the returned message, and fills its
// grids from what a load returns.

#include "editor/model/lines.h"
#include "store/Database.h"
#include "ui/Prompter.h"

#include <QString>
#include <vector>

namespace editor {

struct SaveInput {
    ElementKey key;
    QString cantidadE;  // FCantidad
    QString pesoE;      // FPesoE, written on every row
    QString restOfList; // FPesoT, the header's PesoP when the save creates it
    LineKind visible = LineKind::Bars;
    // Every row of each grid, row 1 first; the last one is the grid's empty
    // entry row and is never saved. The bar grid is checked for zero cut
    // lengths whichever grid is visible.
    std::vector<BarLine> bars;
    std::vector<StockLine> stock;
    std::vector<MeshLine> meshes;
};

struct SaveResult {
    bool saved = false;
    QString message;                // shown when not saved
    ui::Icon icon = ui::Icon::None; // None: a plain OK box
    int rowsSaved = 0;
    bool headerCreated = false;
};

// `GrabaLista`: checks, then in one transaction creates the list header when
// missing, replaces the element's rows of the visible kind and rebuilds the
// list summary. On any error nothing changes and the message describes it.
SaveResult grabaLista(store::Database& db, const SaveInput& input);
// A bar row is stored when its size, cut length, shape name and pieces are
// all given.
bool isStoredBar(const BarLine& line);

struct LoadedBar {
    BarLine line;         // the stored columns; 7, 10 and 11 are formulas
    QString pesoUFormula; // for column 10; empty when the length is not positive
};

struct LoadedElement {
    bool found = false;    // false: no stored rows of this kind
    QString cantidad;      // CantidadE of the first row ("Cantidad")
    QString pesoE;         // PesoE of the first row, empty when null
    QString elementWeight; // stored weight of the element, whole kg, "0" when none
    QString restOfList;    // FPesoT: whole list weight minus the element; empty when none
    std::vector<LoadedBar> bars;
    // Stock and mesh rows carry what the grid keeps of them: the code (replay
    // the code column's handler, then set the rest), the quantity and, for
    // meshes, length, width and area.
    std::vector<StockLine> stock;
    std::vector<MeshLine> meshes;
};

// How an element is loaded, by the kind its name gives.
enum class LoadMode { Bars = 1, StandardMeshes = 2, CutMeshes = 3, Stock = 4 };
// "Productos Stock" in the name: Stock; "Malla Cortada": CutMeshes;
// "Malla Estandar": StandardMeshes; any other name: Bars.
LoadMode loadModeOf(const QString& elemento);
LineKind kindOf(LoadMode mode);

// The element's stored rows of the mode's kind, in Fila order.
LoadedElement traerLista(store::Database& db, const ElementKey& key, LoadMode mode);

// Deletes every row of the element (all kinds) and, when nothing of the list
// is left (rows or special meshes), its header. Returns whether the header went too. One
// transaction.
bool borrarElemento(store::Database& db, const ElementKey& key);
// Deletes the header, every row and the special meshes of the list (client,
// project, sector, list name). Nothing happens for an empty list name; returns whether it ran.
bool borrarLista(store::Database& db, const ElementKey& key);

// Questions and texts around saving.
QString deleteElementQuestion(const ElementKey& key);
QString deleteListQuestion(const ElementKey& key);
// Empty when the editor closes without asking.
QString closeQuestion(const ElementKey& key);
QString newElementQuestion(LineKind visible);
// "&Grabar" first collapses runs of blanks in element name and number.
QString collapseBlanks(QString text);
// An entry of ElementosD: element, two blanks, number.
QString elementEntry(const QString& elemento, const QString& numero);

// Header values after `LimpiarLista` and after deleting an element or a list.
struct ElementFields {
    QString elemento, numero, plano, cantidad, pesoE;
};
ElementFields limpiarLista();
ElementFields afterDelete(bool wholeList);

} // namespace editor
