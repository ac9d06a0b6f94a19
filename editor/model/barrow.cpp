/*
 * Converts a bar grid line's text cells into the typed values that bar-row computations use: a
 * BarRow, the filled dimension slots and the three problem flags. setFlags writes the flags back
 * to the line. barRowOf and dimensionsOf read slot values through cellNumber, so a blank cell
 * stays no value while filled text goes through store::leadingNumber. gradeOfSize and classOfSize
 * pick a grade and a class from whether a size names millimetres.
 */
#include "editor/model/barrow.h"

#include "store/numbers.h"

namespace editor {

namespace {
// Maps a rule type to its flag member: 1, 2 and 3 give codigo, fabricacion and transporte. Any
// other type gives nullptr, which raise and clear treat as nothing to change.
QString* flagOf(ProblemFlags& f, int type) {
    switch (type) {
    case 1: return &f.codigo;
    case 2: return &f.fabricacion;
    case 3: return &f.transporte;
    default: return nullptr;
    }
}
} // namespace

void ProblemFlags::raise(int type) {
    // The flag holds the type's own number as text, e.g. raise(3) sets transporte to "3".
    if (QString* flag = flagOf(*this, type)) *flag = QString::number(type);
}

void ProblemFlags::clear(int type) {
    if (QString* flag = flagOf(*this, type)) flag->clear();
}

namespace {
std::optional<double> cellNumber(const QString& text) {
    // Blank or all-space text is no value, so an empty slot stays distinct from one typed with a
    // number.
    if (text.trimmed().isEmpty()) return std::nullopt;
    return store::leadingNumber(text);
}
} // namespace

BarRow barRowOf(const BarLine& line) {
    BarRow row;
    row.barMark = line.marcaL;
    row.size = line.diametro;
    row.grade = line.calidad;
    row.shapeCode = line.figura;
    // Unlike the slot values, the cut length goes straight to leadingNumber, whether blank or not.
    row.cutLength = store::leadingNumber(line.longitud);
    for (int k = 0; k < kDimensionSlots; ++k)
        row.values[size_t(k)] = cellNumber(line.dims[size_t(k)].valor);
    return row;
}

std::vector<Dimension> dimensionsOf(const BarLine& line) {
    std::vector<Dimension> out;
    for (const DimensionSlot& s : line.dims)
        if (!s.letra.isEmpty()) out.push_back({s.letra, s.tipo, cellNumber(s.valor)});
    return out;
}

ProblemFlags flagsOf(const BarLine& line) {
    return {line.codigo, line.fabricacion, line.transporte};
}

void setFlags(BarLine& line, const ProblemFlags& flags) {
    line.codigo = flags.codigo;
    line.fabricacion = flags.fabricacion;
    line.transporte = flags.transporte;
}

QString gradeOfSize(const QString& size) {
    // Any "mm" in the size, in either case (e.g. "8MM"), selects wire; anything else counts as a
    // bar.
    return size.contains(QLatin1String("mm"), Qt::CaseInsensitive) ? QStringLiteral("A485")
                                                                   : QStringLiteral("W60");
}

QString classOfSize(const QString& size) {
    return size.contains(QLatin1String("mm"), Qt::CaseInsensitive) ? QStringLiteral("G")
                                                                   : QStringLiteral("A");
}

} // namespace editor
