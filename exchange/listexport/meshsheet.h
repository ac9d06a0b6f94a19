#pragma once
// A welded mesh as plain geometry: the sheet and its wires in both
// directions. Whatever designs a mesh (the catalogue's standard sheets, a
// cut sheet, a mesh made to measure) hands the machine file this.
//
// Millimetres. The longitudinal wires run the sheet's length and stand side
// by side across its width; the transverse wires run the width and stand
// along the length. A direction's overhangs are how far its wires run past
// the first and the last crossing wire, so that
//   longitudinal.count = (width  - transverse.overhangs) / longitudinal.spacing + 1
//   transverse.count   = (length - longitudinal.overhangs) / transverse.spacing + 1

#include <QString>

#include <optional>

namespace exchange {

struct MeshWires {
    double diameterMm = 0;
    double spacingMm = 0; // between neighbouring wires of this direction
    int count = 0;
    double overhangFirstMm = 0; // past the first crossing wire
    double overhangLastMm = 0;  // past the last crossing wire
};

struct MeshSheet {
    double lengthMm = 0; // along the longitudinal wires
    double widthMm = 0;  // along the transverse wires
    MeshWires longitudinal;
    MeshWires transverse;

    // Steel of one sheet at 7850 kg/m³, kg: every wire's length times its
    // section.
    double steelKg() const;
    // Empty when the wires fit the sheet as the formulas above say (to a
    // millimetre); otherwise what does not, in Spanish.
    QString problem() const;
};

// A catalogue sheet from its name ("MALLA 4.0MM 15X15 6.00X2.35": 4 mm
// wires both ways, 15 cm between longitudinal wires, 15 cm between
// transverse wires) and the sheet's size in metres. As many wires as fit
// with at least half a spacing of overhang at each side, the overhangs
// equal. Unset when the name does not give the wires or the size is not
// positive.
std::optional<MeshSheet> catalogueSheet(const QString& name, double lengthM, double widthM);

} // namespace exchange
