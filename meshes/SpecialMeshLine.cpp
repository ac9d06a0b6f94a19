/*
 * derive() builds a line's weights, areas and steel areas from its given fields, dividing cm by
 * 100 for metres and by 10000 for m².
 */
#include "meshes/SpecialMeshLine.h"

#include "store/numbers.h"

namespace meshes {

namespace {
// The value of pi the supplier's steel-area figures are computed with.
constexpr double kPi = 3.14159;
} // namespace

double cuantia(double diameterMm, double spacingCm) {
    if (spacingCm <= 0) return 0;
    // 6 mm at 15 cm: 3.14159 × 36 / 4 × 100 / 15 = 188.4954, which rounds to 188.
    return store::roundHalfEven(kPi * diameterMm * diameterMm / 4 * 100 / spacingCm, 0);
}

void derive(SpecialMeshLine& l) {
    // 10 wires of 0.222 kg/m over 300 cm give 6.66 kg.
    l.pesoUnidadLong = l.numGrafLong * l.pesoMetroLong * l.dimLong / 100;
    l.pesoUnidadTrans = l.numGrafTrans * l.pesoMetroTrans * l.dimTrans / 100;
    l.pesoUnitarioMalla = l.pesoUnidadLong + l.pesoUnidadTrans;
    l.pesoTotalLong = l.cantidad * l.pesoUnidadLong;
    l.pesoTotalTrans = l.cantidad * l.pesoUnidadTrans;
    l.pesoTotalMallas = l.pesoTotalLong + l.pesoTotalTrans;
    l.areaUnitariaMalla = l.dimLong * l.dimTrans / 10000;
    l.areaTotalMallas = l.cantidad * l.areaUnitariaMalla;
    l.cuantiaLongitudinal = cuantia(l.grafilLong, l.sepLong);
    l.cuantiaTransversal = cuantia(l.grafilTrans, l.sepTrans);
}

} // namespace meshes
