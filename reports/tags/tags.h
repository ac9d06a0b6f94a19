#pragma once
// Bundle tags: one per position and element of a list, with what the yard
// reads on it (client, project, list, element, drawing, position, size,
// grade, pieces, cut length, weight, the shape's sketch) and the position's
// machine record for its barcode. Tags are made one at a time as the list's
// rows are read, so a list of any size is printed in flat memory.

#include "exchange/listexport/listrows.h"
#include "reports/Document.h"
#include "store/Database.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace reports {

struct Tag {
    // The list, as people name it.
    QString cliente, obra, frente, lista;
    QString elemento, numero, plano;
    QString posicion;
    bool mesh = false;
    QString diametro, calidad;
    QString codigo; // a mesh's code
    double piezas = 0;
    double longitud = 0; // a bar's cut length, cm; a sheet's length, m
    double ancho = 0;    // a sheet's width, m
    double pesoU = 0;    // one piece, kg
    double peso = 0;     // the bundle, kg
    SketchSource sketch;
    QByteArray record; // the machine record the barcode holds
    QString refused;   // why there is no record (no barcode then)
};

struct TagRun {
    int tags = 0;
    int coded = 0; // tags with a barcode
    bool stopped = false;
};

// Hands `each` the tags of the list (or of the chosen elements) in list
// order: elements by name and number, positions by their first grid row;
// stock products get none. `each` returns false to stop.
TagRun forEachTag(store::Database& db, const exchange::ListKey& key,
                  const std::vector<exchange::ElementRef>& elements,
                  const std::function<bool(const Tag&)>& each);

// Lines of the list the tags read, for a progress bar.
int tagLines(store::Database& db, const exchange::ListKey& key);

} // namespace reports
