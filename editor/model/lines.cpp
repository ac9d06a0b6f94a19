/*
 * Maps the bar grid's 1-based column numbers onto BarLine's text members, so a row can move
 * between a list of cell texts and the struct. field resolves a column to its member, and cell,
 * setCell, cells and fromCells all go through it. tipoOf gives each line kind its Tipo code.
 */
#include "editor/model/lines.h"

namespace editor {

QString tipoOf(LineKind kind) {
    switch (kind) {
    // Bars breaks out to the return after the switch and gets "FI", as does any value outside the
    // enum.
    case LineKind::Stock: return QStringLiteral("PS");
    case LineKind::Mesh: return QStringLiteral("MA");
    case LineKind::Bars: break;
    }
    return QStringLiteral("FI");
}

namespace {

// The text member behind a column; nullptr for a column out of range.
template <typename Line> auto* field(Line& line, int column) {
    using Ptr = decltype(&line.marca);
    // Ptr is QString* or const QString* depending on whether Line is const, so cell and setCell
    // share this one switch.
    switch (column) {
    case BarCol::Marca: return Ptr(&line.marca);
    case BarCol::MarcaL: return Ptr(&line.marcaL);
    case BarCol::Diametro: return Ptr(&line.diametro);
    case BarCol::Longitud: return Ptr(&line.longitud);
    case BarCol::NFigura: return Ptr(&line.nFigura);
    case BarCol::Cantidad: return Ptr(&line.cantidad);
    case BarCol::Total: return Ptr(&line.total);
    case BarCol::Calidad: return Ptr(&line.calidad);
    case BarCol::Figura: return Ptr(&line.figura);
    case BarCol::PesoU: return Ptr(&line.pesoU);
    case BarCol::PesoT: return Ptr(&line.pesoT);
    case BarCol::Suma: return Ptr(&line.suma);
    case BarCol::Imagen: return Ptr(&line.imagen);
    case BarCol::Letra16: return Ptr(&line.letra16);
    case BarCol::Clase: return Ptr(&line.clase);
    case BarCol::Codigo: return Ptr(&line.codigo);
    case BarCol::Fabricacion: return Ptr(&line.fabricacion);
    case BarCol::Transporte: return Ptr(&line.transporte);
    default: break;
    }
    // Columns 14 to 58 are the fifteen slots, three columns each; columns below 1 or above 63 end
    // here as nullptr.
    if (column < BarCol::FirstSlot || column >= BarCol::Letra16) return Ptr(nullptr);
    // E.g. column 20: (20 - 14) / 3 = 2 picks dims[2], the third slot, and (20 - 14) % 3 = 0 picks
    // its letter.
    auto& slot = line.dims[size_t((column - BarCol::FirstSlot) / 3)];
    switch ((column - BarCol::FirstSlot) % 3) {
    case 0: return Ptr(&slot.letra);
    case 1: return Ptr(&slot.tipo);
    default: return Ptr(&slot.valor);
    }
}

} // namespace

BarLine BarLine::fromCells(const QStringList& cells) {
    BarLine line;
    // Stops at the shorter of 63 and the list: extra cells are ignored, and columns past the
    // list's end keep their default empty text.
    for (int c = 1; c <= BarCol::Count && c <= cells.size(); ++c) line.setCell(c, cells[c - 1]);
    return line;
}

QStringList BarLine::cells() const {
    QStringList out;
    out.reserve(BarCol::Count);
    for (int c = 1; c <= BarCol::Count; ++c) out << cell(c);
    return out;
}

QString BarLine::cell(int column) const {
    const QString* p = field(*this, column);
    // A column out of range reads as an empty string; setCell ignores it in the same way.
    return p ? *p : QString();
}

void BarLine::setCell(int column, const QString& text) {
    if (QString* p = field(*this, column)) *p = text;
}

} // namespace editor
