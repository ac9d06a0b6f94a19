/*
 * Builds and reads the dimension grid Medidas, one line per dimension letter of a bar row's shape,
 * and moves values between that grid and the row's slots. When a shape is chosen for a row,
 * loadShapeIntoRow fills both the slots and the grid from the catalogue's MedidaFigura rows. When
 * a row is clicked again, showRowDimensions rebuilds the grid from the slots and then reapplies
 * hidden lines and repeat formulas from the catalogue. The grid does its arithmetic as sheet
 * formulas written with column letters: C is the Dim column, and D is the hidden Aporte column
 * that the default length formula sums. The hidden Letra column keeps each line's real letter,
 * because Cara may be overwritten with a Greek letter; lookups by letter use Letra, except
 * applyValorFormula without lockTarget, which matches Cara.
 */
#include "editor/shapes/dimensions.h"

#include "editor/shapes/client/clientrow.h"
#include "editor/shapes/client/clientshape.h"
#include "editor/shapes/formulas.h"
#include "editor/shapes/geometry.h"
#include "editor/model/lines.h"
#include "store/numbers.h"

namespace editor {

namespace {

// Angle lines show alpha, beta, delta and gamma, in that order.
QString greekLetter(int angle) {
    static const QString letters[] = {QStringLiteral("α"), QStringLiteral("β"), QStringLiteral("δ"),
                                      QStringLiteral("γ")};
    // An angle below 1 or past the fourth gets an empty text.
    return angle >= 1 && angle <= 4 ? letters[angle - 1] : QString();
}

int lineOfLetter(const ui::Sheet& medidas, int col, const QString& letter) {
    for (int l = 1; l <= medidas.rowCount(); ++l)
        if (medidas.text(col, l) == letter) return l;
    return 0;
}

// Hides the line of each letter that the catalogue marks Mostrar = 0 for this shape and size.
// Letters that have no line in the grid are passed over.
void hideComputedLines(store::Database& db, ui::Sheet& medidas, const QString& shape,
                       const QString& size) {
    store::Cursor c =
        db.query(QStringLiteral("Select Letra, Equivalente From MedidaFigura Where Figura = ? "
                                "And Diametro = ? And Mostrar = 0"),
                 shape, size);
    while (c.next())
        if (const int l = lineOfLetter(medidas, DimCol::Letra, c.text(u"Letra")))
            medidas.setRowHidden(l, true);
}

void installRepeats(store::Database& db, ui::Sheet& medidas, const QString& shape,
                    const QString& size) {
    store::Cursor c =
        db.query(QStringLiteral("Select Letra, Equivalente From MedidaFigura Where Figura = ? "
                                "And Diametro = ? And Equivalente <> '' Order By Letra"),
                 shape, size);
    while (c.next()) {
        const int i = lineOfLetter(medidas, DimCol::Letra, c.text(u"Letra"));
        const int j = lineOfLetter(medidas, DimCol::Letra, c.text(u"Equivalente"));
        if (i && j && i != j) medidas.setFormula(DimCol::Dim, i, QStringLiteral("C%1").arg(j));
    }
}

} // namespace

void setupMedidas(ui::Sheet& medidas) {
    ui::Sheet::Batch batch(medidas);
    medidas.setColumnCount(DimCol::Count);
    medidas.setColumnCaption(DimCol::Cara, QStringLiteral("Cara"));
    medidas.setColumnCaption(DimCol::Tipo, QStringLiteral("Tipo"));
    medidas.setColumnCaption(DimCol::Dim, QStringLiteral("Dim"));
    medidas.setColumnCaption(DimCol::Unidad, QStringLiteral(" "));
    // Aporte, Longitud and Letra only serve the formulas and the lookups by letter, so they are
    // hidden.
    for (int c : {DimCol::Aporte, DimCol::Longitud, DimCol::Letra})
        medidas.setColumnHidden(c, true);
    medidas.setColumnWidth(DimCol::Cara, 44);
    medidas.setColumnWidth(DimCol::Tipo, 40);
    medidas.setColumnWidth(DimCol::Dim, 70);
    medidas.setColumnWidth(DimCol::Unidad, 64);
    clearMedidas(medidas);
}

void clearMedidas(ui::Sheet& medidas) { medidas.setMaxRows(0); }

void addDimensionLine(ui::Sheet& m, const QString& letter, const QString& type) {
    m.addRows(1);
    // After one row is added, rowCount is the new line's number.
    const int l = m.rowCount();
    // Cara and Letra start out equal. Cara may later show a Greek letter, while Letra keeps the
    // real letter for lookups.
    m.setText(DimCol::Cara, l, letter);
    m.setText(DimCol::Letra, l, letter);
    m.setText(DimCol::Tipo, l, type);
    m.setText(DimCol::Unidad, l, unitOf(type));
    // Aporte carries the line's Dim value (column C) when its type (column B) is "L", and is empty
    // otherwise, so summing column D adds only lengths.
    m.setFormula(DimCol::Aporte, l, QStringLiteral("If(B#=\"L\",C#,\"\")"));
    // Letra is left unlocked but is hidden, so Dim is the only visible cell the user can type
    // into.
    for (int c : {DimCol::Cara, DimCol::Tipo, DimCol::Aporte, DimCol::Longitud, DimCol::Unidad})
        m.lock(c, l, true);
}

QString unitOf(const QString& typeLetter) {
    // Only the first character decides, so "L" and "Longitud" both give cm. Any other first
    // character gives an empty unit.
    if (typeLetter.startsWith(QLatin1Char('L'))) return QStringLiteral("cm");
    if (typeLetter.startsWith(QLatin1Char('G'))) return QStringLiteral("Grados");
    if (typeLetter.startsWith(QLatin1Char('D'))) return QStringLiteral("Diametro");
    return QString();
}

void installLengthFormula(ui::Sheet& medidas, const QString& shapeCode) {
    const QString formula = lengthFormula(shapeCode);
    for (int l = 1; l <= medidas.rowCount(); ++l) medidas.setFormula(DimCol::Longitud, l, formula);
}

QString dimensionHelp(const ui::Sheet& medidas, int line) {
    // Lines out of range, and lines without a letter, get no help text.
    if (line < 1 || line > medidas.rowCount() || medidas.text(DimCol::Letra, line).isEmpty())
        return QString();
    const QString unit = medidas.text(DimCol::Unidad, line);
    // The unit is lowercased except for "cm", so "Grados" reads as "grados".
    return QStringLiteral("Digite la medida %1 de la figura en %2; Enter pasa a la siguiente")
        .arg(medidas.text(DimCol::Letra, line),
             unit == QLatin1String("cm") ? unit : unit.toLower());
}

double cutLength(const ui::Sheet& medidas) {
    if (medidas.rowCount() < 1) return 0;
    const ui::Value v = medidas.value(DimCol::Longitud, 1);
    // A result that is not a number counts as 0.
    return v.isNumber() ? v.number : 0;
}

QString lengthText(const ui::Sheet& medidas) {
    // An empty grid gives an empty text rather than a length of 0.
    if (medidas.rowCount() < 1) return QString();
    return QStringLiteral("Longitud  ") + store::formatThousands(cutLength(medidas), 0) +
           QLatin1Char(' ');
}

QString loadShapeIntoRow(store::Database& db, ui::Sheet& bars, int row, const QString& code,
                         ui::Sheet& medidas, const QString& cliente) {
    // Client shape codes are read from the client's own shapes, not from Figuras.
    if (isClientShapeCode(code))
        return loadClientShapeIntoRow(db, cliente, bars, row, code, medidas);
    store::Cursor f = db.query(
        QStringLiteral("Select Codigo, Nombre, Imagen From Figuras Where Codigo = ?"), code);
    // An unknown code returns before either batch opens, so the row and the grid are left
    // untouched.
    if (!f.next()) return QString();
    ui::Sheet::Batch batchBars(bars);
    ui::Sheet::Batch batchDims(medidas);
    const QString shape = f.text(u"Codigo");
    const QString imagen = f.text(u"Imagen");
    bars.setText(BarCol::Imagen, row, imagen);
    bars.setText(BarCol::Figura, row, shape);
    bars.setText(BarCol::NFigura, row, f.text(u"Nombre"));
    // The row's Diametro selects which catalogue rows apply and which custom hook is used for that
    // size.
    const QString size = bars.text(BarCol::Diametro, row);

    clearMedidas(medidas);
    // Old slots and grid lines are cleared, so no value from the previous shape survives.
    bars.clearRow(row, BarCol::FirstSlot, BarCol::Letra16);
    // The left join brings in the GanchoP hook length for the row's size as Medida1, which is null
    // when the user set none. The join does not depend on the letter.
    store::Cursor d = db.query(
        QStringLiteral(
            "Select m.Letra, m.Tipo, m.Medida, m.Mostrar, m.Equivalente, g.Medida As Medida1 "
            "From MedidaFigura m Left Join GanchoP g On m.Diametro = g.Diametro "
            "Where m.Figura = ? And m.Diametro = ? Order By m.Letra"),
        shape, size);
    // k is both the slot number and the grid line number, since the grid was emptied and gets
    // exactly one line per new letter. angles numbers the Greek letters.
    int k = 0, angles = 0;
    QStringList seen;
    while (d.next() && k < kSlots) {
        const QString letter = d.text(u"Letra");
        // One line per letter: further rows of a letter only carry formulas.
        if (seen.contains(letter)) continue;
        seen << letter;
        ++k;
        const QString tipo = d.text(u"Tipo");
        const QString type = tipo.left(1);
        const bool hasDefault = !d.isNull(u"Medida");
        const double medida = d.number(u"Medida");
        // The slot gets the catalogue default, even where the grid line starts with a custom hook
        // length.
        bars.setText(BarCol::slotLetra(k), row, letter);
        bars.setText(BarCol::slotTipo(k), row, type);
        if (hasDefault) bars.setNumber(BarCol::slotValor(k), row, medida);
        addDimensionLine(medidas, letter, type);
        // Only an explicit Mostrar of 0 hides a line; a null Mostrar shows it.
        const bool hidden = !d.isNull(u"Mostrar") && d.number(u"Mostrar") == 0;
        std::optional<double> start;
        // Without a custom hook, the catalogue default, if there is one, becomes the start value.
        if (d.isNull(u"Medida1")) {
            if (hasDefault) start = medida;
        } else if (unitOf(type) == QLatin1String("cm")) {
            const double custom = d.number(u"Medida1");
            // A nonzero default that differs from the custom length takes the custom length.
            // Example: default 12 and custom 15 give 15, while a default of 0 stays 0.
            start = (medida != 0 && medida != custom) ? custom : medida;
        } else if (hidden && hasDefault) {
            // A hidden angle cannot be typed: it keeps the catalogue's value.
            start = medida;
        }
        // A line without a start value stays empty for the user to type into.
        if (start) medidas.setNumber(DimCol::Dim, k, *start);
        // Tipo is compared as a whole word here, while the slot stored only its first letter.
        if (tipo == QLatin1String("Grados"))
            medidas.setText(DimCol::Cara, k, greekLetter(++angles));
        if (hidden) medidas.setRowHidden(k, true);
        const QString equivalente = d.text(u"Equivalente");
        // Only a letter that already has a line, meaning one earlier in Letra order, is found
        // here. showRowDimensions later installs repeats over the full grid.
        if (!equivalente.isEmpty())
            if (const int j = lineOfLetter(medidas, DimCol::Letra, equivalente); j && j != k)
                medidas.setFormula(DimCol::Dim, k, QStringLiteral("C%1").arg(j));
    }
    // The length formula and the geometry locks go in last, because both walk over the lines that
    // now exist.
    installLengthFormula(medidas, shape);
    lockGeometryLines(medidas, shape);
    return imagen;
}

void showRowDimensions(store::Database& db, const ui::Sheet& bars, int row, ui::Sheet& medidas,
                       const QString& cliente) {
    ui::Sheet::Batch batch(medidas);
    clearMedidas(medidas);
    // A row without a picture has no shape, so its grid stays empty.
    if (bars.isEmpty(BarCol::Imagen, row)) return;
    int angles = 0;
    for (int k = 1; k <= 16; ++k) {
        // Slot k takes three columns starting at FirstSlot: letter, type and value. The loop stops
        // when a slot's value column would pass the last column.
        const int letterCol = BarCol::FirstSlot + 3 * (k - 1);
        if (letterCol + 2 > BarCol::Count) break;
        const QString letter = bars.text(letterCol, row);
        // A slot without a letter or a type adds no line, so grid line numbers count only the
        // filled slots.
        if (letter.isEmpty()) continue;
        const QString type = bars.text(letterCol + 1, row);
        if (type.isEmpty()) continue;
        addDimensionLine(medidas, letter, type);
        const int l = medidas.rowCount();
        // The row keeps only the type letter, so angles are recognised here by "G".
        if (type == QLatin1String("G")) medidas.setText(DimCol::Cara, l, greekLetter(++angles));
        const QString value = bars.text(letterCol + 2, row);
        // The value is copied as the cell's text.
        if (!value.isEmpty()) medidas.setText(DimCol::Dim, l, value);
    }
    const QString shape = bars.text(BarCol::Figura, row);
    const QString size = bars.text(BarCol::Diametro, row);
    installLengthFormula(medidas, shape);
    // A client shape then gets its length formula from the client's own shapes.
    if (isClientShapeCode(shape)) installClientLengthFormula(db, cliente, shape, size, medidas);
    // Hidden lines and repeats come from the catalogue, because the row stores neither.
    hideComputedLines(db, medidas, shape, size);
    installRepeats(db, medidas, shape, size);
}

void applyValorFormula(store::Database& db, const ui::Sheet& bars, int row, ui::Sheet& medidas,
                       double markValue, bool lockTarget) {
    const auto valor =
        readValorFormula(db, bars.text(BarCol::Figura, row), bars.text(BarCol::Diametro, row));
    // Nothing happens when the catalogue has no formula for this shape and size, or when the grid
    // has no lines.
    if (!valor || medidas.rowCount() == 0) return;
    // With lockTarget the letter is matched in Letra; otherwise it is matched in Cara, which shows
    // a Greek letter on angle lines. With no match, the last visible line takes the formula, and a
    // grid whose lines are all hidden gets none.
    int target = lineOfLetter(medidas, lockTarget ? DimCol::Letra : DimCol::Cara, valor->letter);
    if (!target) target = lastVisibleLine(medidas);
    if (!target) return;
    // "Valor" in the formula becomes the mark's number before the formula goes into the Dim cell.
    medidas.setFormula(DimCol::Dim, target, withMarkValue(valor->formula, markValue));
    if (lockTarget) medidas.lock(DimCol::Dim, target, true);
}

void lockGeometryLines(ui::Sheet& medidas, const QString& shapeCode) {
    for (int l : lockedLines(shapeCode))
        if (l <= medidas.rowCount()) medidas.lock(DimCol::Dim, l, true);
}

int lastVisibleLine(const ui::Sheet& medidas) {
    // Scans from the bottom, and returns 0 when the grid is empty or every line is hidden.
    for (int l = medidas.rowCount(); l >= 1; --l)
        if (!medidas.isRowHidden(l)) return l;
    return 0;
}

int visibleLineCount(const ui::Sheet& medidas) {
    int n = 0;
    for (int l = 1; l <= medidas.rowCount(); ++l) n += medidas.isRowHidden(l) ? 0 : 1;
    return n;
}

int firstZeroLine(const ui::Sheet& medidas) {
    for (int l = 1; l <= medidas.rowCount(); ++l)
        if (!medidas.isRowHidden(l) && medidas.number(DimCol::Dim, l) == 0) return l;
    return 0;
}

std::vector<Dimension> dimensionLines(const ui::Sheet& medidas) {
    std::vector<Dimension> out;
    for (int l = 1; l <= medidas.rowCount(); ++l) {
        // The letter comes from Letra, so angle lines report their real letter rather than the
        // Greek one.
        Dimension d{medidas.text(DimCol::Letra, l), medidas.text(DimCol::Tipo, l), std::nullopt};
        // An empty Dim leaves the value unset, which tells it apart from a typed 0.
        if (!medidas.isEmpty(DimCol::Dim, l)) d.value = medidas.number(DimCol::Dim, l);
        out.push_back(d);
    }
    return out;
}

void copyLinesToRow(const ui::Sheet& medidas, ui::Sheet& bars, int row) {
    ui::Sheet::Batch batch(bars);
    // Grid line l goes to slot l, up to kSlots. Slot letters are not written and stay as they
    // were.
    for (int l = 1; l <= medidas.rowCount() && l <= kSlots; ++l) {
        bars.setText(BarCol::slotTipo(l), row, medidas.text(DimCol::Tipo, l));
        const QString value = medidas.text(DimCol::Dim, l);
        // An empty value clears the slot rather than storing 0.
        if (value.isEmpty()) bars.clearCell(BarCol::slotValor(l), row);
        else bars.setNumber(BarCol::slotValor(l), row, medidas.number(DimCol::Dim, l));
    }
}

ProblemFlags rowFlags(const ui::Sheet& bars, int row) {
    return {bars.text(BarCol::Codigo, row), bars.text(BarCol::Fabricacion, row),
            bars.text(BarCol::Transporte, row)};
}

void setRowFlags(ui::Sheet& bars, int row, const ProblemFlags& flags) {
    bars.setText(BarCol::Codigo, row, flags.codigo);
    bars.setText(BarCol::Fabricacion, row, flags.fabricacion);
    bars.setText(BarCol::Transporte, row, flags.transporte);
}

BarRow barRowOf(const ui::Sheet& bars, int row) {
    BarRow r;
    r.barMark = bars.text(BarCol::MarcaL, row);
    r.size = bars.text(BarCol::Diametro, row);
    r.grade = bars.text(BarCol::Calidad, row);
    r.shapeCode = bars.text(BarCol::Figura, row);
    r.cutLength = bars.number(BarCol::Longitud, row);
    for (int k = 1; k <= kSlots; ++k)
        if (!bars.isEmpty(BarCol::slotValor(k), row))
            r.values[k - 1] = bars.number(BarCol::slotValor(k), row);
    return r;
}

} // namespace editor
