/*
 * Holds the grid caption and the message name of each shown column in one table, indexed by column
 * number minus one. Lookups are checked against the shown range.
 */
#include "meshes/columns.h"

#include <cassert>

namespace meshes {

namespace {

// A caption contains "\n" to split it into two header lines; name is the phrase used inside
// messages.
struct Field {
    const char* caption;
    const char* name;
};

// Indexed by column - 1.
constexpr Field kFields[] = {
    {"Cantidad", "la cantidad de mallas"},
    {"Largo\n(cm)", "el largo"},
    {"Ancho\n(cm)", "el ancho"},
    {"Ø Long.\n(mm)", "el diámetro longitudinal"},
    {"Sep. Long.\n(cm)", "la separación longitudinal"},
    {"Ø Trans.\n(mm)", "el diámetro transversal"},
    {"Sep. Trans.\n(cm)", "la separación transversal"},
    {"Pelo Long.\nSup. (cm)", "el pelo longitudinal superior"},
    {"Pelo Long.\nInf. (cm)", "el pelo longitudinal inferior"},
    {"Pelo Trans.\nSup. (cm)", "el pelo transversal superior"},
    {"Pelo Trans.\nInf. (cm)", "el pelo transversal inferior"},
    {"Nº Alambres\nLong.", "el número de alambres longitudinales"},
    {"Nº Alambres\nTrans.", "el número de alambres transversales"},
    {"kg/m\nLong.", "el peso por metro longitudinal"},
    {"kg/m\nTrans.", "el peso por metro transversal"},
    {"Peso Unid.\nLong. (kg)", "el peso longitudinal de una malla"},
    {"Peso Unid.\nTrans. (kg)", "el peso transversal de una malla"},
    {"Peso Malla\n(kg)", "el peso de una malla"},
    {"Peso Total\nLong. (kg)", "el peso longitudinal total"},
    {"Peso Total\nTrans. (kg)", "el peso transversal total"},
    {"Peso Total\n(kg)", "el peso total"},
    {"Área Malla\n(m²)", "el área de una malla"},
    {"Área Total\n(m²)", "el área total"},
    {"Cuantía Long.\n(mm²/m)", "la cuantía longitudinal"},
    {"Cuantía Trans.\n(mm²/m)", "la cuantía transversal"},
};
// The table must have exactly LastShown entries, so a shown column added in columns.h without a
// row here does not compile.
static_assert(std::size(kFields) == SpecialCol::LastShown);

const Field& field(int col) {
    // Hidden columns 26 to 31 have no entry; the assert stops them only in debug builds.
    assert(col >= 1 && col <= SpecialCol::LastShown);
    return kFields[col - 1];
}

} // namespace

// The texts hold Ø, º and ², so they are decoded as UTF-8.
QString columnCaption(int col) { return QString::fromUtf8(field(col).caption); }

QString fieldName(int col) { return QString::fromUtf8(field(col).name); }

QString capitalFieldName(int col) {
    QString name = fieldName(col);
    // Only the first character changes: "el ancho" becomes "El ancho". Every name in the table is
    // non-empty.
    name[0] = name[0].toUpper();
    return name;
}

} // namespace meshes
