/*
 * Connects a client's stored shape to a bar row and its dimension grid. Each entry point first
 * goes through drawable(), so a catalogue code, a number the client lacks or a shape with a design
 * problem leaves both sheets untouched and gives an empty or unset result. loadClientShapeIntoRow
 * fills the row's slots and the grid's lines one letter at a time, gives hook letters a starting
 * length, and then writes the length formula into every grid line. installClientLengthFormula
 * rewrites only that formula, and clientBarNotice wraps barProblem's text as a warning.
 */
#include "editor/shapes/client/clientrow.h"

#include "editor/shapes/client/clientbending.h"
#include "editor/shapes/client/clientshapestore.h"
#include "editor/shapes/dimensions.h"

namespace editor {

namespace {

// Later steps index turnsOf by segment and rely on a hook having a leg beside it, so only shapes
// that designProblem passes get through.
std::optional<ClientShape> drawable(store::Database& db, const QString& cliente,
                                    const QString& code) {
    const QString codigo = clientShapeNumber(code);
    if (codigo.isEmpty()) return std::nullopt;
    auto shape = loadClientShape(db, cliente, codigo);
    if (!shape || !designProblem(*shape).isEmpty()) return std::nullopt;
    return shape;
}

// The hook the row starts with: the user's own for the size, else the
// shortest the tables allow for its bend.
std::optional<double> startingHook(store::Database& db, const ClientShape& shape, size_t i,
                                   const QString& size) {
    // A GanchoP value for the size overrides the tables; a missing row, a NULL or a value of 0 or
    // less falls through to the table minimum.
    const QVariant custom =
        db.scalar(QStringLiteral("SELECT Medida FROM GanchoP WHERE Diametro = ?"), {size});
    if (custom.isValid() && !custom.isNull() && custom.toDouble() > 0) return custom.toDouble();
    const std::vector<double> turns = turnsOf(shape);
    // turnsOf always leaves turns[0] at 0, so a hook at the start takes the bend into segment 1;
    // drawable has already ensured that segment exists.
    const double bend = i == 0 ? turns[1] : turns[i];
    return minimumHookCm(size, bend, isTie(shape));
}

void installFormula(ui::Sheet& medidas, const QString& formula) {
    // Grid lines count from 1, and every line gets the same formula.
    for (int l = 1; l <= medidas.rowCount(); ++l) medidas.setFormula(DimCol::Longitud, l, formula);
}

} // namespace

QString loadClientShapeIntoRow(store::Database& db, const QString& cliente, ui::Sheet& bars,
                               int row, const QString& code, ui::Sheet& medidas) {
    const auto shape = drawable(db, cliente, code);
    if (!shape) return {};
    ui::Sheet::Batch batchBars(bars);
    ui::Sheet::Batch batchDims(medidas);
    // A trimmed number such as "7" becomes "P7", which serves as both the picture name and the
    // shape code.
    const QString figura = clientShapeCode(shape->codigo);
    const QString size = bars.text(BarCol::Diametro, row);
    bars.setText(BarCol::Imagen, row, figura);
    bars.setText(BarCol::Figura, row, figura);
    bars.setText(BarCol::NFigura, row, shape->nombre);
    // Clearing the grid and every slot up to Letra16 stops a previous shape's extra letters from
    // lingering when the new shape has fewer.
    clearMedidas(medidas);
    bars.clearRow(row, BarCol::FirstSlot, BarCol::Letra16);
    const QStringList letters = shapeLetters(*shape);
    const QString length = QStringLiteral("L");
    // k is 1-based and matches both slot k and grid line k, in first-use order: segments A, B, A
    // give A in slot 1 and B in slot 2.
    for (qsizetype k = 1; k <= letters.size(); ++k) {
        const QString& letter = letters[k - 1];
        bars.setText(BarCol::slotLetra(int(k)), row, letter);
        bars.setText(BarCol::slotTipo(int(k)), row, length);
        addDimensionLine(medidas, letter, length);
        // Only the first hook segment that uses the letter seeds it, because of the break. When
        // neither GanchoP nor the tables give a length (a size above the largest listed), the slot
        // stays cleared.
        for (size_t i = 0; i < shape->segments.size(); ++i) {
            const ShapeSegment& s = shape->segments[i];
            if (s.letter != letter || s.kind != SegmentKind::Hook) continue;
            if (const auto hook = startingHook(db, *shape, i, size)) {
                bars.setNumber(BarCol::slotValor(int(k)), row, *hook);
                medidas.setNumber(DimCol::Dim, int(k), *hook);
            }
            break;
        }
    }
    // The formula is installed last, so rowCount already includes the lines that addDimensionLine
    // has just added.
    installFormula(medidas, clientLengthFormula(*shape, size));
    return figura;
}

void installClientLengthFormula(store::Database& db, const QString& cliente, const QString& code,
                                const QString& size, ui::Sheet& medidas) {
    const auto shape = drawable(db, cliente, code);
    if (shape) installFormula(medidas, clientLengthFormula(*shape, size));
}

std::optional<Notice> clientBarNotice(store::Database& db, const QString& cliente,
                                      const QString& code, const QString& size,
                                      const std::vector<Dimension>& dims) {
    // Catalogue codes and undrawable shapes produce no notice.
    const auto shape = drawable(db, cliente, code);
    if (!shape) return std::nullopt;
    const QString problem = barProblem(*shape, size, dims);
    if (problem.isEmpty()) return std::nullopt;
    return message(problem + QStringLiteral("\n\nLa fila queda marcada con problema de "
                                            "fabricación."),
                   ui::Icon::Warning);
}

} // namespace editor
