#include "exchange/listexport/specialmeshes.h"

#include "editor/model/barrow.h"

namespace exchange {

// Lengths, spacings and overhangs are multiplied by ten. A 600 cm sheet length becomes 6000 mm,
// while the wire size and the wire count are copied without scaling.
MeshSheet sheetOf(const meshes::SpecialMeshLine& l) {
    MeshSheet s;
    s.lengthMm = l.dimLong * 10;
    s.widthMm = l.dimTrans * 10;
    // The wire count is cast to int, which truncates any fractional part.
    s.longitudinal = {l.grafilLong, l.sepLong * 10, int(l.numGrafLong), l.peloLongSup * 10,
                      l.peloLongInf * 10};
    s.transverse = {l.grafilTrans, l.sepTrans * 10, int(l.numGrafTrans), l.peloTransSup * 10,
                    l.peloTransInf * 10};
    return s;
}

std::vector<bvbs::MeshOrder> machineOrders(const std::vector<meshes::MeshElement>& elements) {
    std::vector<bvbs::MeshOrder> out;
    // The grade is looked up once and given to every order.
    const QString grade = editor::gradeOfSize(QStringLiteral("mm"));
    for (const meshes::MeshElement& e : elements) {
        // The line counter restarts for each element, so every element's first line is "M1".
        int fila = 0;
        for (const meshes::SpecialMeshLine& l : e.lines) {
            bvbs::MeshOrder o;
            o.drawing = e.numero;
            o.position = QStringLiteral("M%1").arg(++fila);
            o.type = kSpecialMeshType;
            o.grade = grade;
            // Converting to qint64 truncates a fractional quantity toward zero.
            o.pieces = qint64(l.cantidad);
            o.sheetWeightKg = l.pesoUnitarioMalla;
            o.sheet = sheetOf(l);
            out.push_back(o);
        }
    }
    return out;
}

MeshTable meshTable(const std::vector<meshes::MeshElement>& elements) {
    MeshTable t;
    t.title = QStringLiteral("Mallas especiales");
    t.headings = {QStringLiteral("Mallas"),
                  QStringLiteral("Línea"),
                  QStringLiteral("Cantidad"),
                  QStringLiteral("Largo (cm)"),
                  QStringLiteral("Ancho (cm)"),
                  QStringLiteral("Ø Long. (mm)"),
                  QStringLiteral("Sep. Long. (cm)"),
                  QStringLiteral("Ø Trans. (mm)"),
                  QStringLiteral("Sep. Trans. (cm)"),
                  QStringLiteral("Alambres Long."),
                  QStringLiteral("Alambres Trans."),
                  QStringLiteral("Pelo Long. Sup. (cm)"),
                  QStringLiteral("Pelo Long. Inf. (cm)"),
                  QStringLiteral("Pelo Trans. Sup. (cm)"),
                  QStringLiteral("Pelo Trans. Inf. (cm)"),
                  QStringLiteral("Peso Malla (kg)"),
                  QStringLiteral("Peso Total (kg)"),
                  QStringLiteral("Área Total (m²)"),
                  QStringLiteral("Cuantía Long. (mm²/m)"),
                  QStringLiteral("Cuantía Trans. (mm²/m)")};
    // These totals feed only the final row: mesh count, total weight and total area.
    double meshes = 0, kilos = 0, area = 0;
    for (const meshes::MeshElement& e : elements) {
        int fila = 0;
        for (const meshes::SpecialMeshLine& l : e.lines) {
            t.lines.push_back({Cell::of(e.numero),
                               Cell::of(double(++fila), 0),
                               Cell::of(l.cantidad, 0),
                               Cell::of(l.dimLong, 0),
                               Cell::of(l.dimTrans, 0),
                               Cell::of(l.grafilLong),
                               Cell::of(l.sepLong),
                               Cell::of(l.grafilTrans),
                               Cell::of(l.sepTrans),
                               Cell::of(l.numGrafLong, 0),
                               Cell::of(l.numGrafTrans, 0),
                               Cell::of(l.peloLongSup),
                               Cell::of(l.peloLongInf),
                               Cell::of(l.peloTransSup),
                               Cell::of(l.peloTransInf),
                               Cell::of(l.pesoUnitarioMalla, 3),
                               Cell::of(l.pesoTotalMallas, 3),
                               Cell::of(l.areaTotalMallas, 2),
                               Cell::of(l.cuantiaLongitudinal, 0),
                               Cell::of(l.cuantiaTransversal, 0)});
            // The comma operator makes this a single statement with three additions, one per
            // total.
            meshes += l.cantidad, kilos += l.pesoTotalMallas, area += l.areaTotalMallas;
        }
    }
    // With no lines, no total row is added either, so empty() stays true and the writer leaves out
    // the mesh sheet.
    if (t.lines.empty()) return t;
    // The total row is as wide as the headings. Indices 2, 16 and 17 are Cantidad, Peso Total and
    // Área Total, so they must move if the headings are reordered.
    std::vector<Cell> total(size_t(t.headings.size()));
    total[0] = Cell::of(QStringLiteral("Total"));
    total[2] = Cell::of(meshes, 0);
    total[16] = Cell::of(kilos, 3);
    total[17] = Cell::of(area, 2);
    t.lines.push_back(std::move(total));
    return t;
}

} // namespace exchange
