#pragma once
// One line of a special-mesh element, a row of DigitaDMallas: identical
// welded meshes made to measure, what the user gives for them and the
// weights, areas and steel areas that follow.
//
// Longitudinal wires run along the length (DimLong) and lie SepLong apart
// across the width; transverse wires run along the width (DimTrans) and lie
// SepTrans apart along the length. PeloLong* is how far the longitudinal
// wires reach past the first and the last transverse wire, PeloTrans* the
// same for the transverse wires past the longitudinal ones, so
//   DimLong  = PeloLongSup  + (NumGrafTrans - 1) * SepTrans + PeloLongInf
//   DimTrans = PeloTransSup + (NumGrafLong  - 1) * SepLong  + PeloTransInf

namespace meshes {

struct SpecialMeshLine {
    // Given (typed, or following from what was typed; see wirelayout.h).
    double cantidad = 0;                      // identical meshes
    double grafilLong = 0, grafilTrans = 0;   // wire diameters, mm
    double dimLong = 0, dimTrans = 0;         // whole cm
    double sepLong = 0, sepTrans = 0;         // cm
    double numGrafLong = 0, numGrafTrans = 0; // wires
    double peloLongSup = 0, peloLongInf = 0, peloTransSup = 0, peloTransInf = 0; // cm
    double pesoMetroLong = 0, pesoMetroTrans = 0; // kg/m of the wire sizes

    // Derived by derive(), as the table columns of the same names.
    double pesoUnidadLong = 0, pesoUnidadTrans = 0, pesoUnitarioMalla = 0;
    double pesoTotalLong = 0, pesoTotalTrans = 0, pesoTotalMallas = 0;
    double areaUnitariaMalla = 0, areaTotalMallas = 0;      // m²
    double cuantiaLongitudinal = 0, cuantiaTransversal = 0; // mm²/m, whole

    bool operator==(const SpecialMeshLine&) const = default;
};

// Fills the derived columns from the given ones.
void derive(SpecialMeshLine& line);

// Steel area per metre of wires of a diameter (mm) at a spacing (cm), in
// mm²/m rounded to a whole number (halves to the even neighbour); 0 for a
// spacing that is not positive.
double cuantia(double diameterMm, double spacingCm);

} // namespace meshes
