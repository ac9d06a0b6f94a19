#pragma once
// The lines of a list as the exports read them: every line of `ListaD` of
// the list (or of the chosen elements), in the order of elements and grid
// rows, and the list's weight summary by size and grade.

#include "editor/model/barrow.h"
#include "editor/shapes/client/clientshape.h"
#include "store/Database.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace exchange {

struct ListKey {
    QString cliente; // client code
    QString obra;    // project code
    QString frente;
    QString lista;
};

// An element chosen for export; none chosen means the whole list.
struct ElementRef {
    QString elemento;
    QString numero;
    bool operator==(const ElementRef&) const = default;
};

struct ListRow {
    QString tipo; // "FI", "PS", "MA"
    QString elemento, numero, plano;
    QString marca, marcaL;
    QString posicion; // the machine's and the tags' name of the bar (Positions); set by the writer
    int fila = 0;
    double cantidadE = 0, cantidad = 0, total = 0;
    QString calidad, diametro, figura, nFigura;
    double longitud = 0; // a bar's cut length, cm; a mesh sheet's length, m
    double ancho = 0;    // a mesh sheet's width, m
    double pesoU = 0, pesoT = 0;
    std::vector<editor::Dimension> dims; // the filled slots, in slot order
    bool codigo = false, fabricacion = false, transporte = false;
    // A stock product's or mesh's catalogue name and unit of sale ("UN",
    // "KG", "M"); empty for bars and for a code the catalogue lacks.
    QString nombre, unidad;
    // The client's own shape of a bar drawn with one ("P7"); null otherwise.
    std::shared_ptr<const editor::ClientShape> clientShape = nullptr;

    bool isBar() const { return tipo == QLatin1String("FI"); }
    bool isMesh() const { return tipo == QLatin1String("MA"); }
};

// Names of the list's client and project, for headings and file names.
struct ListNames {
    QString cliente;
    QString obra;
};
ListNames listNames(store::Database& db, const ListKey& key);

// The elements of the list, in export order.
std::vector<ElementRef> listElements(store::Database& db, const ListKey& key);

// Every line of the list, or of the chosen elements: elements by name and
// number (numbers in numeric order), then grid row. `progress` gets the rows
// read so far and may stop the reading by returning false (the rows read
// until then are returned).
std::vector<ListRow> readListRows(store::Database& db, const ListKey& key,
                                  const std::vector<ElementRef>& elements = {},
                                  const std::function<bool(int)>& progress = {});
// The same lines in the same order, handed to `each` one at a time and not
// kept, so that memory stays flat in the list's size; `each` may fill in or
// take from the line it gets. `each` returns false to stop. Returns the
// lines handed over.
int forEachListRow(store::Database& db, const ListKey& key, const std::vector<ElementRef>& elements,
                   const std::function<bool(ListRow&)>& each);

// Where a writer gets its lines: a source hands every line to the sink in
// list order and returns false when it was stopped before the end.
using RowSink = std::function<void(const ListRow&)>;
using RowSource = std::function<bool(const RowSink&)>;
// The lines of `rows`; `progress` gets the lines done and the total every
// few hundred lines and at the end, and may stop the source.
RowSource rowsOf(const std::vector<ListRow>& rows,
                 const std::function<bool(int, int)>& progress = {});

// How a line is counted: bars and mesh sheets by the piece, stock products
// by their unit of sale.
enum class Sale { ByUnit, ByMetre, ByKilo, Other };
Sale saleOf(const QString& tipo, const QString& unidad);

// One line of the summary: bars by size and grade, stock products and
// meshes by their code. Each quantity adds only like with like: pieces of
// bars, sheets of mesh and stock sold by the unit; metres of bar and of
// stock sold by the metre; kilograms of stock sold by the kilo.
struct SummaryLine {
    QString kind;     // "Barras", "Productos stock", "Mallas"
    QString diametro; // bar size, or the product or mesh code
    QString calidad;
    double piezas = 0;
    double metros = 0; // bars: total length; stock by the metre: metres sold
    double kilos = 0;  // stock sold by the kilo: kilograms sold
    double peso = 0;   // kg
    bool enPiezas = false, enMetros = false, enKilos = false; // which quantities the line has
};
// The summary added up line by line, as the lines stream past.
class SummaryTally {
public:
    void add(const ListRow& row);
    // Bars by size (numbered sizes, then wire), stock, meshes; then grade.
    std::vector<SummaryLine> lines() const;

private:
    struct Group {
        int order; // bars, stock products, meshes
        SummaryLine line;
    };
    QHash<QString, size_t> index_; // into groups_
    std::vector<Group> groups_;
};
std::vector<SummaryLine> summarize(const std::vector<ListRow>& rows);

} // namespace exchange
