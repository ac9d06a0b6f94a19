/*
 * Turns a list's special-mesh elements into either a readable schedule or a JSON object. Both
 * forms walk the elements in the order given, number each element's lines from 1, and sum the
 * elements' kilos into a list total. The text form heads each element with its mesh count, area
 * and weight, and then prints one line per mesh line.
 */
#include "meshes/listing.h"

#include "store/numbers.h"

#include <QJsonArray>

namespace meshes {

namespace {

// n prints a number through formatNumber with no fixed decimals, while kg uses thousands
// separators, 2 decimals and a " kg" suffix.
QString n(double v) { return store::formatNumber(v); }
QString kg(double v) { return store::formatThousands(v, 2) + QStringLiteral(" kg"); }

// Fila is the line's position in the element, counted from 1, not a value read from the line.
QJsonObject lineJson(int fila, const SpecialMeshLine& l) {
    return {
        {"Fila", fila},
        {"Cantidad", l.cantidad},
        {"GrafilLong", l.grafilLong},
        {"GrafilTrans", l.grafilTrans},
        {"DimLong", l.dimLong},
        {"DimTrans", l.dimTrans},
        {"SepLong", l.sepLong},
        {"SepTrans", l.sepTrans},
        {"NumGrafLong", l.numGrafLong},
        {"NumGrafTrans", l.numGrafTrans},
        {"PeloLongSup", l.peloLongSup},
        {"PeloLongInf", l.peloLongInf},
        {"PeloTransSup", l.peloTransSup},
        {"PeloTransInf", l.peloTransInf},
        {"PesoMetroLong", l.pesoMetroLong},
        {"PesoMetroTrans", l.pesoMetroTrans},
        {"PesoUnidadLong", l.pesoUnidadLong},
        {"PesoUnidadTrans", l.pesoUnidadTrans},
        {"PesoUnitarioMalla", l.pesoUnitarioMalla},
        {"PesoTotalLong", l.pesoTotalLong},
        {"PesoTotalTrans", l.pesoTotalTrans},
        {"PesoTotalMallas", l.pesoTotalMallas},
        {"AreaUnitariaMalla", l.areaUnitariaMalla},
        {"AreaTotalMallas", l.areaTotalMallas},
        {"CuantiaLongitudinal", l.cuantiaLongitudinal},
        {"CuantiaTransversal", l.cuantiaTransversal},
    };
}

} // namespace

QStringList listingText(const editor::ElementKey& list, const std::vector<MeshElement>& elements) {
    QStringList out;
    out << QStringLiteral("Mallas especiales de la cartilla %1, sector %2")
               .arg(list.lista, list.frente);
    // An empty list prints only the header and this sentence, with no total. In the JSON form it
    // gives an empty Mallas array and a Peso of 0.
    if (elements.empty()) {
        out << QStringLiteral("La cartilla no tiene mallas especiales.");
        return out;
    }
    double total = 0;
    for (const MeshElement& e : elements) {
        out << QString();
        out << QStringLiteral("%1: %2 mallas, %3 m², %4")
                   .arg(e.numero, n(e.meshes()), store::formatThousands(e.area(), 2),
                        kg(e.kilos()));
        int fila = 0;
        // The pattern has twelve placeholders, but one arg call takes at most nine strings, so
        // three calls are chained. The first fills %1 with the line number, the next eight strings
        // fill %2 to %9, and the last three fill %10 to %12.
        for (const SpecialMeshLine& l : e.lines)
            out << QStringLiteral("  %1. %2 x %3 x %4 cm  Ø%5 c/%6 x Ø%7 c/%8  %9 x %10 alambres  "
                                  "%11/malla  %12")
                       .arg(++fila)
                       .arg(n(l.cantidad), n(l.dimLong), n(l.dimTrans), n(l.grafilLong),
                            n(l.sepLong), n(l.grafilTrans), n(l.sepTrans), n(l.numGrafLong))
                       .arg(n(l.numGrafTrans), kg(l.pesoUnitarioMalla), kg(l.pesoTotalMallas));
        total += e.kilos();
    }
    // A blank line separates the last element from the list total.
    out << QString() << QStringLiteral("Total: ") + kg(total);
    return out;
}

QJsonObject listingJson(const editor::ElementKey& list, const std::vector<MeshElement>& elements) {
    QJsonArray meshes;
    double total = 0;
    for (const MeshElement& e : elements) {
        QJsonArray lines;
        int fila = 0;
        for (const SpecialMeshLine& l : e.lines) lines.append(lineJson(++fila, l));
        meshes.append(QJsonObject{{"Numero", e.numero},
                                  {"Mallas", e.meshes()},
                                  {"Area", e.area()},
                                  {"Peso", e.kilos()},
                                  {"Lineas", lines}});
        total += e.kilos();
    }
    // Peso at the top level is the sum of the elements' Peso values.
    return {{"Cliente", list.cliente}, {"Obra", list.obra}, {"Frente", list.frente},
            {"Lista", list.lista},     {"Peso", total},     {"Mallas", meshes}};
}

} // namespace meshes
