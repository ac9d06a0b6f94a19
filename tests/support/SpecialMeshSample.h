#pragma once
// Mesh lines made to measure for the tests of what carries them (exports,
// exchange files, reports): the wires spread from the first edge, the rest
// of each span on the far overhang, every derived column filled.

#include "meshes/SpecialMeshLine.h"

#include <cmath>

namespace testing_support {

inline meshes::SpecialMeshLine sampleMeshLine(double cantidad, double largo, double ancho,
                                              double diameter, double kgPerMetre, double spacing) {
    meshes::SpecialMeshLine l;
    l.cantidad = cantidad, l.dimLong = largo, l.dimTrans = ancho;
    l.grafilLong = l.grafilTrans = diameter;
    l.pesoMetroLong = l.pesoMetroTrans = kgPerMetre;
    l.sepLong = l.sepTrans = spacing;
    l.numGrafLong = std::floor(ancho / spacing) + 1;
    l.numGrafTrans = std::floor(largo / spacing) + 1;
    l.peloTransInf = ancho - (l.numGrafLong - 1) * spacing;
    l.peloLongInf = largo - (l.numGrafTrans - 1) * spacing;
    meshes::derive(l);
    return l;
}

} // namespace testing_support
