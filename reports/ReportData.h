#pragma once
// The rows a report shows, read once from the store: the list's header
// names and, element by element, its lines with their dimensions and flags.

#include "editor/model/barrow.h"
#include "editor/shapes/client/clientshape.h"
#include "meshes/meshstore.h"
#include "reports/selection.h"
#include "store/Database.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace reports {

struct ReportLine {
    QString tipo;   // "FI", "PS", "MA"
    QString marca;  // Marca: the user's mark, or the item code of a product
    QString marcaL; // the bar mark, or a mesh's designation
    QString diametro, calidad, figura, nFigura;
    QString descripcion; // a product's catalogue name
    QString unidad;      // a product's unit of sale
    double cantidad = 0; // pieces per element
    double total = 0;    // pieces of all identical elements
    double longitud = 0; // cut length of one piece, cm; a mesh sheet's length, m
    double ancho = 0;    // a mesh sheet's width, m
    double pesoU = 0, pesoT = 0;
    double pesoT3 = 0; // PesoT rounded to 3 decimals by the store, as the list summary adds it
    std::vector<editor::Dimension> dims;
    editor::ProblemFlags flags;
    // The client's own shape of a bar drawn with one; null otherwise.
    std::shared_ptr<const editor::ClientShape> clientShape = nullptr;
    QString posicion; // the bar's position at the machine and on its tag; empty for stock

    bool isBar() const { return tipo == QLatin1String("FI"); }
    // The weight the list summary counts for the line: meshes as they are,
    // the rest rounded to 3 decimals.
    double summaryWeight() const { return tipo == QLatin1String("MA") ? pesoT : pesoT3; }
};

struct ReportElement {
    QString frente, lista, elemento, numero, plano;
    double cantidadE = 0;
    std::vector<ReportLine> lines;
    double weight() const; // the summary weights of its lines
};

// A mesh element of one of the selected lists, with its lines.
struct ReportMeshes {
    QString frente, lista;
    meshes::MeshElement element;
};

struct ReportHeader {
    QString clienteCodigo, clienteNombre;
    QString obraCodigo, obraNombre;
    QString frente;                 // empty: every sector
    QString lista;                  // "Todos": every list
    QDate fecha;                    // the day it is printed
    std::optional<Problem> problem; // the problem report's filter
};

struct ReportData {
    ReportHeader header;
    std::vector<ReportElement>
        elements; // by sector, list, element, number (numbers in numeric order), sheet
    // The special meshes of the selected lists (the element ticks are the
    // bar list's and leave them out of nothing), by sector, list and name.
    std::vector<ReportMeshes> meshes;
    int lineCount() const;
};

// Bar rows take the catalogue code of their shape name (every list), in one
// transaction, so the reports group and draw by the shape the name says.
// Rows drawn with a client's own shape keep it.
void refreshShapeCodes(store::Database& db);

// Reads the selected rows; lines in their grid order, bars before stock
// products and meshes; bars and meshes with the positions their whole list
// gives them. `progress` (rows read so far) may return false to
// stop, which throws Cancelled.
struct Cancelled {};
ReportData gatherReport(store::Database& db, const Selection& selection, const QDate& today,
                        std::optional<Problem> problem = std::nullopt,
                        const std::function<bool(int)>& progress = {});

// Whether any row of the selection carries a problem flag (1, 2 or 3).
bool hasProblems(store::Database& db, const Selection& selection);

// Orders element numbers as people read them: "2" before "10".
bool numberBefore(const QString& a, const QString& b);

} // namespace reports
