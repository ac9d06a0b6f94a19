/*
 * Turns values typed in the mesh grid into refusal messages that begin with the field's name,
 * where an empty QString means the value stands. valueRefusal judges one typed text against its
 * column's own rule: whole counts of at least 1, whole centimetre sizes within the welding-line
 * limits, diameters the wire table weighs, spacings at least the minimum, and overhangs that are
 * not negative. The other functions judge values that depend on each other: a sheet's size for
 * transport, a direction's overhangs against its span, and a wire count against span and spacing
 * through countFits.
 */
#include "meshes/rules.h"

#include "meshes/columns.h"
#include "meshes/limits.h"
#include "meshes/wirelayout.h"
#include "store/numbers.h"

#include <cmath>

namespace meshes {

namespace {

using namespace SpecialCol;

QString cm(double v) { return store::formatNumber(v) + QStringLiteral(" cm"); }

// An exact comparison with floor: 3 passes and 3.5 is refused, so a typed count or size must parse
// to an exact whole value.
bool whole(double v) { return v == std::floor(v); }

} // namespace

QString valueRefusal(int col, const QString& text, const WireSizes& wires) {
    // Blank or whitespace-only text returns before any parsing, so clearing a cell is never
    // refused.
    if (text.trimmed().isEmpty()) return {};
    const QString field = capitalFieldName(col);
    if (!store::hasLeadingNumber(text)) return field + QStringLiteral(" debe ser un número.");
    const double v = store::leadingNumber(text);
    // A leading number that parses to infinity or NaN gets the same message as text with no number
    // at all.
    if (!std::isfinite(v)) return field + QStringLiteral(" debe ser un número.");
    switch (col) {
    case Cantidad:
    case NumGrafLong:
    case NumGrafTrans:
        if (v < 1 || !whole(v))
            return field + QStringLiteral(" debe ser un número entero mayor que 0.");
        return {};
    case DimLong:
    case DimTrans: {
        if (v <= 0 || !whole(v))
            return field + QStringLiteral(" debe ser un número entero de centímetros mayor que 0.");
        // Length is checked only against kMaxLength and width only against kMaxWidth; a value
        // equal to its limit stands.
        if (col == DimLong && v > kMaxLength)
            return field + QStringLiteral(" no puede ser mayor a ") + cm(kMaxLength) +
                   QStringLiteral(": las mallas más largas no salen de la línea de soldadura ni "
                                  "caben en los camiones.");
        if (col == DimTrans && v > kMaxWidth)
            return field + QStringLiteral(" no puede ser mayor a ") + cm(kMaxWidth) +
                   QStringLiteral(": es el ancho de la línea de soldadura.");
        return {};
    }
    case GrafilLong:
    case GrafilTrans:
        // Any diameter that kgPerMetre gives nothing for is refused; the list of offered diameters
        // is added only when the table has entries.
        if (!wires.kgPerMetre(v))
            return field + QStringLiteral(" de ") + store::formatNumber(v) +
                   QStringLiteral(
                       " mm no está en la tabla de diámetros: no tiene peso por metro.") +
                   (wires.empty() ? QString()
                                  : QStringLiteral(" Diámetros en mm: ") + wires.offered() +
                                        QStringLiteral("."));
        return {};
    case SepLong:
    case SepTrans:
        // Zero and negative spacings get their own message first, so the minimum is quoted only
        // for positive values below it.
        if (v <= 0) return field + QStringLiteral(" debe ser mayor que 0.");
        if (v < kMinSpacing)
            return field + QStringLiteral(" no puede ser menor a ") + cm(kMinSpacing) +
                   QStringLiteral(": alambres más cercanos no se pueden soldar.");
        return {};
    case PeloLongSup:
    case PeloLongInf:
    case PeloTransSup:
    case PeloTransInf:
        if (v < 0) return field + QStringLiteral(" no puede ser negativo.");
        return {};
    }
    // Columns not named in the switch have no rule of their own and always stand.
    return {};
}

QString sizeRefusal(double length, double width) {
    // transportRefusal yields an optional text; it is trimmed and closed with a full stop.
    if (const auto refusal = transportRefusal(length, width)) return refusal->trimmed() + '.';
    return {};
}

QString overhangRefusal(int typedCol, int spanCol, int firstCol, double span, double first,
                        double second) {
    // A sum equal to the span still fits: a span of 235 with overhangs of 100 and 135 stands.
    if (first + second <= span) return {};
    // Only PeloLongSup names the longitudinal pair; any other first column is called transverse.
    const QString pelos = QStringLiteral("los pelos ") +
                          (firstCol == PeloLongSup ? QStringLiteral("longitudinales")
                                                   : QStringLiteral("transversales")) +
                          QStringLiteral(" (") + store::formatNumber(first) +
                          QStringLiteral(" + ") + cm(second) + QStringLiteral(")");
    // Typing the span blames the span as too short; typing an overhang blames that overhang as not
    // fitting.
    if (typedCol == spanCol)
        return capitalFieldName(spanCol) + QStringLiteral(" de ") + cm(span) +
               QStringLiteral(" es más corto que ") + pelos + QStringLiteral(".");
    return capitalFieldName(typedCol) + QStringLiteral(" no cabe: ") + pelos +
           QStringLiteral(" son más largos que ") + fieldName(spanCol) +
           QStringLiteral(" de la malla (") + cm(span) + QStringLiteral(").");
}

QString countRefusal(int countCol, int count, double span, double spacing) {
    if (countFits(span, spacing, count)) return {};
    // Uses the same 1e-9 slack as countFits. For a span of 235 and a spacing of 15: floor(15.67) +
    // 1 = 16 wires at most.
    const int most = int(std::floor(span / spacing + 1e-9)) + 1;
    // Longitudinal wires lie across the width, so their span is DimTrans; transverse wires lie
    // along DimLong.
    const bool longitudinal = countCol == NumGrafLong;
    return QStringLiteral("No caben %1 alambres %2 separados %3 en %4 de la malla (%5): caben "
                          "como máximo %6.")
        .arg(count)
        .arg(longitudinal ? QStringLiteral("longitudinales") : QStringLiteral("transversales"))
        .arg(cm(spacing), fieldName(longitudinal ? DimTrans : DimLong), cm(span))
        .arg(most);
}

} // namespace meshes
